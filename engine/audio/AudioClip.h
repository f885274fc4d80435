#pragma once
// A sound clip: decoded 16-bit samples in memory, shared by every source that plays it.
// Clips come from WAV or OGG bytes in the assets folder, or from ClipSynth.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct AudioClip {
  std::string name;
  int sampleRate = 44100;             // frames per second
  int channels = 1;                   // 1 mono (placed in the world), 2 stereo (music)
  std::vector<std::int16_t> samples;  // interleaved by channel

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const {  // seconds
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

using ClipHandle = std::shared_ptr<const AudioClip>;

// Decodes WAV (RIFF, PCM 8 or 16 bit) or OGG Vorbis bytes, told apart by their first bytes.
// Anything else, or a damaged file, logs an error naming `name` and gives nothing.
std::optional<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, std::string_view name);

// A clip of the packed assets, e.g. "sounds/coin.wav"; null (logged) when absent or unreadable.
ClipHandle loadClip(const Resources& resources, std::string_view name);

}  // namespace engine
