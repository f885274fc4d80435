/*
 * Parses WAV bytes into a 16-bit clip in two stages. The chunk walk only records the format and a
 * view of the sample data, so the two chunks may come in either order. The checks and the
 * conversion run after the walk, and each failure leaves through reject, which logs the reason.
 */
#include "engine/audio/WavReader.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;  // beyond any recording; a larger value is a damaged header

// Reads little-endian without a bounds check; callers must have made sure that the bytes exist.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

// Returns nullopt so that a caller can log and leave in one statement.
std::nullopt_t reject(std::string_view name, std::string_view why) {
  Log::error("Sound clip \"{}\" is not a usable WAV file: {}", name, why);
  return std::nullopt;
}

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

}  // namespace

std::optional<AudioClip> readWav(std::span<const std::uint8_t> bytes, std::string_view name) {
  // The size field at offset 4 is not consulted; chunk sizes are checked against the real byte
  // count instead.
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
    return reject(name, "no RIFF WAVE header");

  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  // Chunks follow the header; unknown ones (LIST, fact, cue ...) are skipped.
  std::size_t at = 12;
  // A chunk header takes 8 bytes; fewer left over at the end are ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = u32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared with the bytes remaining rather than by adding to the offset, so a huge size cannot
    // wrap. The loop condition keeps the subtraction from going below zero.
    if (size > bytes.size() - body) return reject(name, "a chunk runs past the end of the file");
    if (tagIs(bytes, at, "fmt ")) {
      // The fields read below reach up to byte 15 of the body.
      if (size < 16) return reject(name, "format chunk too short");
      std::uint16_t tag = u16(bytes, body);
      Format f{u16(bytes, body + 2), u32(bytes, body + 4), u16(bytes, body + 12), u16(bytes, body + 14)};
      // An extensible chunk shorter than 40 bytes keeps its outer code and is rejected as not PCM.
      if (tag == kFormatExtensible && size >= 40) tag = u16(bytes, body + 24);  // the sub-format's code
      if (tag != kFormatPcm) return reject(name, "not PCM (format " + std::to_string(tag) + ")");
      format = f;
    } else if (tagIs(bytes, at, "data")) {
      // A view into the caller's bytes, not a copy; if there are several data chunks, the last one
      // counts.
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // A body at 20 with size 5 puts the next chunk at 26.
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }

  if (!format) return reject(name, "no format chunk");
  if (!haveData) return reject(name, "no data chunk");
  const Format& f = *format;
  if (f.channels != 1 && f.channels != 2)
    return reject(name, std::to_string(f.channels) + " channels (mono or stereo only)");
  if (f.bits != 8 && f.bits != 16)
    return reject(name, std::to_string(f.bits) + "-bit samples (8 or 16 only)");
  if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
    return reject(name, "sample rate " + std::to_string(f.sampleRate));
  const std::size_t frameBytes = static_cast<std::size_t>(f.channels) * (f.bits / 8u);
  // 16-bit stereo must state 4 bytes per frame; any other value means that the header contradicts
  // itself.
  if (f.blockAlign != frameBytes) return reject(name, "block size does not match the format");
  // 10 bytes of 4-byte frames give 2 frames.
  const std::size_t frames = data.size() / frameBytes;  // a trailing partial frame is dropped
  if (frames == 0) return reject(name, "no samples");

  AudioClip clip;
  clip.name = std::string(name);
  clip.sampleRate = static_cast<int>(f.sampleRate);
  clip.channels = f.channels;
  clip.samples.resize(frames * f.channels);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    if (f.bits == 8) {
      // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      clip.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
      // The cast reinterprets the bits as signed, so 0xFFFF becomes -1.
      clip.samples[i] = static_cast<std::int16_t>(u16(data, i * 2));
    }
  }
  return clip;
}

}  // namespace engine
