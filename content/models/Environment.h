#pragma once
// The three places the ride goes: a city, the countryside and a snowy mountain road. Each look
// names its road, roadside scenery, sky colours, haze and sunlight. The garage's environment
// index follows environmentLooks(): 0 city, 1 countryside, 2 snowy mountain road (the one on
// which snow can be chosen).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/models/ArtKit.h"
#include "content/models/Road.h"
#include "content/models/Roadside.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace content {

enum class EnvironmentKind { City, Countryside, SnowyMountain };

struct SkyLook {
  engine::Color sky = engine::Color::bytes(80, 150, 235);       // "_SkyColor", overhead
  engine::Color horizon = engine::Color::bytes(200, 228, 250);  // "_HorizonColor"
  engine::Color ground = engine::Color::bytes(120, 130, 120);   // "_GroundColor", below the horizon
};

// One kind of prop on the roadside, drawn by weight.
struct RoadsideItem {
  PropKind kind = PropKind::RoundTree;
  float weight = 1.0f;   // relative chance
  float setback = 4.0f;  // metres from the kerb to the prop's centre
  float jitter = 2.0f;   // ± metres added to the setback
  int variants = 1;      // how many versions of the prop to draw from
};

struct EnvironmentLook {
  std::string name = "City";
  EnvironmentKind kind = EnvironmentKind::City;
  RoadLook road;
  SkyLook sky;
  engine::Color fogColor = engine::Color::bytes(200, 225, 245);  // the horizon's haze
  float hazeDensity = 0.004f;                                    // per metre, exponential squared
  engine::Color sunColor = engine::Color::bytes(255, 245, 225);
  float sunIntensity = 1.0f;
  engine::Vec3 sunEuler{45.0f, 15.0f, 0.0f};  // degrees: from behind the rider, high
  engine::Color ambient = engine::Color::bytes(135, 140, 155);
  engine::Color tunnelHill = colors::grass;
  BackdropLook backdrop;
  std::vector<RoadsideItem> roadside;
  float roadsideSpacing = 12.0f;  // metres between props along one side
  bool snowAllowed = false;       // the garage may offer snow here
};

EnvironmentLook cityLook();
EnvironmentLook countrysideLook();
EnvironmentLook snowyMountainLook();
std::vector<EnvironmentLook> environmentLooks();

// A sky material ("Sky" shading) with the look's three colours.
std::shared_ptr<engine::Material> makeSkyMaterial(const SkyLook& look);

struct EnvironmentModel {
  engine::Object* root = nullptr;      // named after the look
  engine::Object* sun = nullptr;       // "Sun": the directional light
  engine::Object* backdrop = nullptr;  // mountains and clouds: keep it level with the bicycle in z
};
// The look's sun, haze, ambient light and sky (a RenderSettings on the root), and the backdrop.
EnvironmentModel buildEnvironment(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                                  engine::Transform* parent = nullptr);

// One roadside prop on `side` (−1 left, +1 right) of the road, at z = 0 of `parent`.
// `pick` (0..1) chooses the kind by weight, `jitter` (0..1) its setback, `variant` its version;
// callers pass draws from the ride's random source.
engine::Object& buildRoadsideProp(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                                  const RoadLayout& layout, int side, float pick, float jitter, int variant,
                                  engine::Transform* parent = nullptr);

// Props along both sides of a road block (z = 0 .. layout.length), the same for the same seed.
engine::Object& dressRoadBlock(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                               const RoadLayout& layout, std::uint32_t seed,
                               engine::Transform* parent = nullptr);

}  // namespace content
