/*
 * Turns the bytes of a sound asset into a clip that sources can share. loadClip reads the bytes by
 * name and hands them to decodeClip, which picks a reader by the first four bytes, whatever
 * extension the name has. A failure is an empty optional from decodeClip and a null handle from
 * loadClip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
  // Keeps the loop from reading past the end of a short or empty file.
  if (bytes.size() < magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i)
    if (bytes[i] != static_cast<std::uint8_t>(magic[i])) return false;
  return true;
}

}  // namespace

std::optional<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, std::string_view name) {
  if (startsWith(bytes, "RIFF")) return readWav(bytes, name);
  if (startsWith(bytes, "OggS")) return readOgg(bytes, name);
  Log::error("Sound clip \"{}\" is neither a WAV nor an OGG file", name);
  return std::nullopt;
}

ClipHandle loadClip(const Resources& resources, std::string_view name) {
  const auto bytes = resources.readBytes(name);
  if (!bytes) {
    Log::error("Sound clip \"{}\" is not in the assets", name);
    return nullptr;
  }
  auto clip = decodeClip(*bytes, name);
  if (!clip) return nullptr;
  return std::make_shared<const AudioClip>(std::move(*clip));
}

}  // namespace engine
