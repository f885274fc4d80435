#pragma once
// Reads an OGG Vorbis file (decoded by stb_vorbis) into 16-bit samples. A damaged file, or one
// with more than two channels, logs an error with the clip's name and gives nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

std::optional<AudioClip> readOgg(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace engine
