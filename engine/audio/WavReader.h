#pragma once
// Reads a RIFF WAVE file: PCM, 8 or 16 bits, mono or stereo. Malformed or unsupported files
// log an error with the clip's name and give nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

std::optional<AudioClip> readWav(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace engine
