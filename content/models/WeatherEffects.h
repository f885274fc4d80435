#pragma once
// Rain and snow: particle effects that fall inside a box in front of a viewer and move with it,
// one pair in front of the ride's main camera and a smaller pair around the bicycle for the
// handlebar view; and the weather's four skies made to sit with an environment's own look.
// Every effect is built hidden: the weather shows the one it needs.

#include <cstdint>
#include <memory>
#include <string>

#include "content/models/Environment.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace content {

enum class Precipitation { Rain, Snow };

struct PrecipitationArea {
  engine::Vec3 centre{0.0f, 2.0f, 9.0f};  // metres, in the parent's space: where the box sits
  engine::Vec3 size{18.0f, 9.0f, 16.0f};  // metres: the box the drops and flakes are born in
  float density = 1.0f;                   // share of the full rate (1 = the main camera's)
  std::uint32_t seed = 1;                 // each effect its own stream
};

// A hidden object named `name` under `parent` carrying the effect.
engine::Object& buildPrecipitation(engine::World& world, Precipitation kind, const std::string& name,
                                   const PrecipitationArea& area, engine::Transform* parent);

// The skies of one environment's weather: sunny is its own sky; fog and rain bring the
// overhead colour down towards its haze, so far things fade into the horizon; snow is a pale
// overcast. Rain and snow carry cloud masses, so their turning shows; the kit keeps those
// pictures, drawn once per run. The materials are new each time: the sky's turning moves them.
struct WeatherSkies {
  std::shared_ptr<engine::Material> sunny, fog, rain, snow;
};
WeatherSkies weatherSkiesFor(ArtKit& kit, const EnvironmentLook& look,
                             std::shared_ptr<engine::Material> ownSky);

}  // namespace content
