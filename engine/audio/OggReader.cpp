/*
 * Decodes a whole Ogg Vorbis file from memory in one stb_vorbis call and copies the result into a
 * clip, checking the input size before decoding and the frames, channels and rate after.
 */
#include "engine/audio/OggReader.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY  // the implementation is in libstb
#include <stb_vorbis.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<AudioClip> readOgg(std::span<const std::uint8_t> bytes, std::string_view name) {
  // The decoder takes its length as an int, so a larger size would be mangled by the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::error("Sound clip \"{}\" is not a usable OGG file: too large", name);
    return std::nullopt;
  }
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  // stb_vorbis hands back memory from malloc.
  std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  // Zero frames counts as failure too, so a returned clip always holds samples.
  if (frames <= 0 || !decoded) {
    Log::error("Sound clip \"{}\" is not a usable OGG file: it could not be decoded", name);
    return std::nullopt;
  }
  if (channels != 1 && channels != 2) {
    Log::error("Sound clip \"{}\" is not a usable OGG file: {} channels (mono or stereo only)", name,
               channels);
    return std::nullopt;
  }
  if (rate <= 0) {
    Log::error("Sound clip \"{}\" is not a usable OGG file: sample rate {}", name, rate);
    return std::nullopt;
  }
  AudioClip clip;
  clip.name = std::string(name);
  clip.sampleRate = rate;
  clip.channels = channels;
  // The frame count is per channel: 1000 stereo frames are 2000 samples. They are copied because
  // the decoder's buffer is freed on return.
  clip.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
  return clip;
}

}  // namespace engine
