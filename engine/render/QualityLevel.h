#pragma once
// The graphics quality levels: six sets of render settings from the cheapest (0, for slow
// phones) to the full scene (5). A level is a plain value; the render system applies one at
// once (RenderSystem::setQuality), and the parts that place scenery read its density.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class TextureFiltering {
  Point,      // the nearest texel: cheapest, blocky up close
  Bilinear,   // smooth, no mipmaps: shimmers in the distance
  Trilinear,  // smooth between mipmap sizes too
};

struct QualitySettings {
  float renderScale = 1.0f;      // 3D scene drawn at this fraction of the window's size, 0.25..1
  float particleDensity = 1.0f;  // share of each effect's particles emitted (rain, snow), 0..1
  float sceneryDensity = 1.0f;   // share of the roadside scenery placed, 0..1
  bool fog = true;               // distance fog drawn where the scene has some
  int lampCount = 8;             // lamps lighting each camera's view, 0..Light::kMaxLamps
  // Metres from the camera beyond which parts are not drawn (far scenery and traffic), with a
  // haze that fades them out by then even where `fog` is off; 0 draws out to the far plane.
  float drawDistance = 0.0f;
  // The sky's own picture (its turning clouds) laid over its colours; off, the sky shows its
  // colours alone, which every uncovered pixel then pays a fraction of the cost for.
  bool skyPicture = true;
  TextureFiltering textureFiltering = TextureFiltering::Trilinear;
};

inline constexpr int kQualityLevelCount = 6;
inline constexpr int kHighestQualityLevel = kQualityLevelCount - 1;

// The settings of level 0..5; nothing for another number.
std::optional<QualitySettings> qualityLevel(int level);
// The name the quality drop-down shows for a level ("Simple", ..., "Fantastic").
std::string_view qualityLevelName(int level);

}  // namespace engine
