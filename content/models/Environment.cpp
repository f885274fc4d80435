/*
 * Fills in three environment descriptions as plain data and turns one of them into objects in a
 * world. A look goes to buildEnvironment for fog, ambient light, sky, sun and backdrop, and
 * separately to dressRoadBlock for the props beside one stretch of road. dressRoadBlock decides
 * how many props there are and where they stand along z, while buildRoadsideProp picks the kind,
 * the sideways distance and the turn from the numbers it is handed. Nothing here keeps state
 * between calls, so a block depends on its arguments alone.
 */
#include "content/models/Environment.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;

// Fields left unset keep the defaults of EnvironmentLook, here the sun's colour, strength and
// angle and the ambient light.
EnvironmentLook cityLook() {
  EnvironmentLook e;
  e.name = "City";
  e.kind = EnvironmentKind::City;
  // Designated initialisers must follow the order in which the struct declares its fields, so a
  // new entry has to go in its declared place.
  e.road = {.name = "CityRoad",
            .asphalt = Color::bytes(62, 64, 70),
            .verge = VergeKind::Sidewalk,
            .vergeColor = colors::pavement,
            .outerColor = Color::bytes(140, 140, 136)};
  e.sky = {.sky = Color::bytes(70, 140, 230),
           .horizon = Color::bytes(200, 222, 240),
           .ground = Color::bytes(130, 130, 130)};
  e.fogColor = Color::bytes(196, 214, 232);
  e.hazeDensity = 0.003f;
  e.tunnelHill = colors::grass;
  e.backdrop = {.mountain = Color::bytes(100, 120, 155),
                .snowCaps = false,
                .mountains = 10,
                .distance = 520.0f,
                .height = 150.0f};
  // Weights are relative and need not add up to 1: they total 8.5 here, so a building comes up 5 /
  // 8.5, about 59% of the time. Zero jitter keeps the lamps in a straight row.
  e.roadside = {
      {.kind = PropKind::Building, .weight = 5.0f, .setback = 13.0f, .jitter = 1.5f, .variants = 5},
      {.kind = PropKind::StreetLamp, .weight = 2.0f, .setback = 0.8f, .jitter = 0.0f},
      {.kind = PropKind::RoundTree, .weight = 1.5f, .setback = 3.0f, .jitter = 0.3f},
  };
  e.roadsideSpacing = 14.0f;
  return e;
}

EnvironmentLook countrysideLook() {
  EnvironmentLook e;
  e.name = "Countryside";
  e.kind = EnvironmentKind::Countryside;
  e.road = {.name = "CountryRoad",
            .asphalt = Color::bytes(84, 84, 88),
            .edgeLines = colors::yellow,
            .kerb = colors::white,
            .verge = VergeKind::Grass,
            .vergeColor = Color::bytes(150, 140, 110),
            .outerColor = colors::grass};
  e.sky = {.sky = Color::bytes(60, 150, 240),
           .horizon = Color::bytes(215, 235, 250),
           .ground = Color::bytes(100, 150, 80)};
  e.fogColor = Color::bytes(210, 230, 245);
  e.hazeDensity = 0.0025f;
  e.sunColor = Color::bytes(255, 240, 210);
  e.ambient = Color::bytes(120, 130, 130);
  e.tunnelHill = colors::grass;
  e.backdrop = {.mountain = Color::bytes(70, 125, 85),
                .snowCaps = false,
                .mountains = 16,
                .distance = 420.0f,
                .height = 120.0f};
  // With setback 8 and jitter 4 the round trees stand 4 to 12 m from the kerb, while the fences
  // stay at exactly 3.4 m so that they line up.
  e.roadside = {
      {.kind = PropKind::RoundTree, .weight = 4.0f, .setback = 8.0f, .jitter = 4.0f},
      {.kind = PropKind::PoplarTree, .weight = 2.0f, .setback = 5.0f, .jitter = 1.0f},
      {.kind = PropKind::Bush, .weight = 2.0f, .setback = 4.0f, .jitter = 1.5f},
      {.kind = PropKind::Fence, .weight = 1.5f, .setback = 3.4f, .jitter = 0.0f},
      {.kind = PropKind::Rock, .weight = 0.8f, .setback = 9.0f, .jitter = 4.0f, .variants = 3},
  };
  e.roadsideSpacing = 8.0f;
  return e;
}

EnvironmentLook snowyMountainLook() {
  EnvironmentLook e;
  e.name = "SnowyMountain";
  e.kind = EnvironmentKind::SnowyMountain;
  e.road = {.name = "MountainRoad",
            .asphalt = Color::bytes(74, 76, 84),
            .kerb = colors::white,
            .verge = VergeKind::Snow,
            .vergeColor = colors::snow,
            .outerColor = Color::bytes(235, 240, 250),
            .snowDust = 0.6f};
  e.sky = {.sky = Color::bytes(90, 140, 215),
           .horizon = Color::bytes(222, 232, 245),
           .ground = Color::bytes(220, 226, 236)};
  e.fogColor = Color::bytes(220, 228, 240);
  e.hazeDensity = 0.0025f;
  e.sunColor = Color::bytes(240, 245, 255);
  e.sunIntensity = 0.95f;
  e.ambient = Color::bytes(140, 148, 170);
  e.tunnelHill = Color::bytes(235, 240, 250);
  e.backdrop = {.mountain = Color::bytes(85, 100, 140),
                .snowCaps = true,
                .mountains = 14,
                .distance = 450.0f,
                .height = 200.0f};
  // The weights total 7.8, which makes the snowman a rare sight at 0.3 / 7.8, about 4% of the
  // props.
  e.roadside = {
      {.kind = PropKind::SnowyPine, .weight = 5.0f, .setback = 7.0f, .jitter = 4.0f},
      {.kind = PropKind::Pine, .weight = 1.0f, .setback = 10.0f, .jitter = 4.0f},
      {.kind = PropKind::SnowyRock, .weight = 1.5f, .setback = 6.0f, .jitter = 3.0f, .variants = 3},
      {.kind = PropKind::Snowman, .weight = 0.3f, .setback = 4.0f, .jitter = 0.5f},
  };
  e.roadsideSpacing = 9.0f;
  e.snowAllowed = true;
  return e;
}

std::vector<EnvironmentLook> environmentLooks() {
  // The position in this list is the environment index, so a new look belongs at the end to leave
  // 0 to 2 as they are.
  return {cityLook(), countrysideLook(), snowyMountainLook()};
}

// Makes a new material on every call rather than taking a shared one from the palette, so changing
// one sky's colours leaves the others alone.
std::shared_ptr<engine::Material> makeSkyMaterial(const SkyLook& look) {
  // The gradient carries the colours; the material's own colour tints all of it, so it stays white.
  auto sky = std::make_shared<engine::Material>(engine::Color::white(), engine::Shading::Sky);
  sky->name = "Sky";
  sky->setColor("_SkyColor", look.sky);
  sky->setColor("_HorizonColor", look.horizon);
  sky->setColor("_GroundColor", look.ground);
  return sky;
}

EnvironmentModel buildEnvironment(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                                  engine::Transform* parent) {
  EnvironmentModel m;
  m.root = &world.createObject(look.name, parent);
  auto* settings = m.root->addComponent<engine::RenderSettings>();
  // A density of zero or less switches fog off altogether.
  settings->fog = look.hazeDensity > 0.0f;
  settings->fogColor = look.fogColor;
  settings->fogDensity = look.hazeDensity;
  settings->ambientLight = look.ambient;
  settings->skybox = makeSkyMaterial(look.sky);
  // The sun and the backdrop hang under the root, so they move with it.
  m.sun = &world.createObject("Sun", &m.root->transform());
  m.sun->transform().setLocalEulerAngles(look.sunEuler);
  auto* sun = m.sun->addComponent<engine::Light>(engine::LightType::Directional);
  sun->color = look.sunColor;
  sun->intensity = look.sunIntensity;
  m.backdrop = &buildBackdrop(world, kit, look.backdrop, &m.root->transform());
  return m;
}

Object& buildRoadsideProp(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                          const RoadLayout& layout, int side, float pick, float jitter, int variant,
                          engine::Transform* parent) {
  // Side 0 counts as right, because only negative values go left.
  const float s = side < 0 ? -1.0f : 1.0f;
  float total = 0.0f;
  for (const auto& item : look.roadside) total += std::max(item.weight, 0.0f);
  const RoadsideItem fallback{};
  // An empty list falls back to a default RoadsideItem, a round tree, so chosen is never null.
  const RoadsideItem* chosen = look.roadside.empty() ? &fallback : &look.roadside.back();
  float acc = 0.0f;
  for (const auto& item : look.roadside) {
    acc += std::max(item.weight, 0.0f);
    // Walks the running sum until it reaches the scaled pick. In the city a pick of 0.7 gives
    // 5.95: the building's 5 falls short, the lamp's 7 reaches it, so a lamp is built.
    if (std::clamp(pick, 0.0f, 1.0f) * total <= acc) {
      chosen = &item;
      break;
    }
  }
  // The remainder brings a large draw into the item's own range, so 13 with 5 variants becomes 3;
  // the max prevents a division by zero.
  Object& prop = buildProp(world, kit, chosen->kind, parent, variant % std::max(chosen->variants, 1));
  const float kerb = layout.width() * 0.5f + 0.3f;
  // Maps jitter from 0..1 to -1..1 before scaling. A building with jitter 0.25 stands at 13 + 1.5
  // * -0.5 = 12.25 m.
  const float setback = chosen->setback + chosen->jitter * (2.0f * std::clamp(jitter, 0.0f, 1.0f) - 1.0f);
  prop.transform().setLocalPosition(Vec3(s * (kerb + setback), 0.0f, 0.0f));
  // Street lamps reach over the road; buildings and the rest turn a little for variety.
  float turn = 0.0f;
  // Buildings and fences keep a turn of 0. The other props reuse the jitter draw as their angle,
  // so 0.25 means 90 degrees and also fixes the setback.
  if (chosen->kind == PropKind::StreetLamp)
    turn = s > 0 ? 180.0f : 0.0f;
  else if (chosen->kind != PropKind::Building && chosen->kind != PropKind::Fence)
    turn = 360.0f * jitter;
  prop.transform().setLocalEulerAngles(Vec3(0, turn, 0));
  return prop;
}

Object& dressRoadBlock(engine::World& world, ArtKit& kit, const EnvironmentLook& look,
                       const RoadLayout& layout, std::uint32_t seed, engine::Transform* parent) {
  Object& root = world.createObject("Roadside", parent);
  // A small generator of its own: dressing a block must not move the ride's random draws.
  std::uint32_t state = seed * 2654435761u + 12345u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly, so the result lies in 0..1 and never
    // reaches 1.
    return static_cast<float>(state >> 8u) / static_cast<float>(1u << 24u);
  };
  // The floor of 1 m makes z advance by at least 0.75 m a step, so the loop below ends even for a
  // spacing of zero.
  const float spacing = std::max(look.roadsideSpacing, 1.0f);
  for (int side : {-1, 1}) {
    // Starts within the first half spacing, then steps 0.75 to 1.25 spacings: 10.5 to 17.5 m in
    // the city. Both sides draw from one sequence, so a change on the left also alters the right.
    for (float z = spacing * 0.5f * next(); z < layout.length; z += spacing * (0.75f + 0.5f * next())) {
      // The draws are taken in separate declarations to fix their order; as arguments of one call
      // their order would be unspecified and the layout could differ between compilers.
      const float pick = next(), jitter = next();
      Object& prop = buildRoadsideProp(world, kit, look, layout, side, pick, jitter,
                                       static_cast<int>(next() * 16.0f), &root.transform());
      // The prop comes back at z = 0 with its sideways place set, so z is added to that position
      // instead of replacing it.
      prop.transform().setLocalPosition(prop.transform().localPosition() + Vec3(0, 0, z));
    }
  }
  return root;
}

}  // namespace content
