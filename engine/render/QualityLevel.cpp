#include "engine/render/QualityLevel.h"

namespace engine {
namespace {

// Cheapest first. The scale and the lamps cost most on a software or phone GPU: every pixel
// pays for both, so the lower levels give them up before the scenery. No level samples the
// nearest texel: the ride's small 3D labels break up under it. A software renderer shades every
// vertex on the main thread, so the lower levels also stop drawing far parts; their fog turns
// the edge into haze. The cheapest level keeps the sky's colours but not its picture: the
// clouds' look-up costs every sky pixel several times the colours' own.
constexpr std::array<QualitySettings, kQualityLevelCount> kLevels{{
    {.renderScale = 0.5f,
     .particleDensity = 0.25f,
     .sceneryDensity = 0.5f,
     .fog = false,
     .lampCount = 0,
     .drawDistance = 90.0f,
     .skyPicture = false,
     .textureFiltering = TextureFiltering::Bilinear},
    {.renderScale = 0.6f,
     .particleDensity = 0.4f,
     .sceneryDensity = 0.5f,
     .fog = true,
     .lampCount = 2,
     .drawDistance = 130.0f,
     .textureFiltering = TextureFiltering::Bilinear},
    {.renderScale = 0.75f,
     .particleDensity = 0.6f,
     .sceneryDensity = 0.75f,
     .fog = true,
     .lampCount = 2,
     .drawDistance = 200.0f,
     .textureFiltering = TextureFiltering::Bilinear},
    {.renderScale = 0.85f,
     .particleDensity = 0.8f,
     .sceneryDensity = 1.0f,
     .fog = true,
     .lampCount = 4,
     .drawDistance = 350.0f,
     .textureFiltering = TextureFiltering::Trilinear},
    {.renderScale = 1.0f,
     .particleDensity = 1.0f,
     .sceneryDensity = 1.0f,
     .fog = true,
     .lampCount = 6,
     .drawDistance = 500.0f,
     .textureFiltering = TextureFiltering::Trilinear},
    {.renderScale = 1.0f,
     .particleDensity = 1.0f,
     .sceneryDensity = 1.0f,
     .fog = true,
     .lampCount = 8,
     .drawDistance = 0.0f,
     .textureFiltering = TextureFiltering::Trilinear},
}};

constexpr std::array<std::string_view, kQualityLevelCount> kNames{"Simple",    "Light",    "Balanced",
                                                                  "Beautiful", "Detailed", "Fantastic"};

}  // namespace

std::optional<QualitySettings> qualityLevel(int level) {
  if (level < 0 || level >= kQualityLevelCount) return std::nullopt;
  return kLevels[static_cast<std::size_t>(level)];
}

std::string_view qualityLevelName(int level) {
  if (level < 0 || level >= kQualityLevelCount) return {};
  return kNames[static_cast<std::size_t>(level)];
}

}  // namespace engine
