#include "content/models/StuntPark.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "content/models/Roadside.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;

namespace {

// One solid block: a box collider with its painted model, turned by `euler` (degrees).
Object& block(engine::World& world, ArtKit& kit, engine::Transform& parent, const std::string& name,
              Vec3 centre, Vec3 size, Color paint, Vec3 euler = Vec3(0)) {
  Object& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(centre);
  o.transform().setLocalEulerAngles(euler);
  o.addComponent<engine::BoxCollider>()->setSize(size);
  const std::string key =
      fmt::format("Park/Block/{:.2f}x{:.2f}x{:.2f}/{}", size.x, size.y, size.z, colorKey(paint));
  attachModel(o, kit.model(key, [&](ModelBuilder& b) { b.box(Vec3(0), size, paint); }));
  return o;
}

// A slope from the ground up to `height` over `run` metres along +z (or down, when `down`),
// starting at `at`; returns the z where it ends.
float slope(engine::World& world, ArtKit& kit, engine::Transform& parent, const std::string& name, Vec3 at,
            float width, float height, float run, Color paint, bool down = false) {
  constexpr float kThick = 0.3f;
  const float length = std::sqrt(height * height + run * run);
  const float angle = glm::degrees(std::atan2(height, run));
  // The top face runs from (at.z, at.y [+height when down]) to (at.z + run, ...); the box sits below it.
  const float nx = std::sin(glm::radians(angle)), ny = std::cos(glm::radians(angle));
  const Vec3 mid = at + Vec3(0, height * 0.5f, run * 0.5f);
  const Vec3 centre = mid - Vec3(0, ny * kThick * 0.5f, (down ? 1.0f : -1.0f) * nx * kThick * 0.5f);
  block(world, kit, parent, name, centre, {width, kThick, length}, paint, {down ? angle : -angle, 0, 0});
  return at.z + run;
}

// Up, a deck and down again: a ramp of `height`.
void ramp(engine::World& world, ArtKit& kit, engine::Transform& parent, const std::string& name, Vec3 at,
          float height, float run, float deck, Color paint) {
  const float width = 3.0f;
  float z = slope(world, kit, parent, name + "Up", at, width, height, run, paint);
  block(world, kit, parent, name + "Deck", {at.x, height * 0.5f, z + deck * 0.5f}, {width, height, deck},
        colors::concrete);
  slope(world, kit, parent, name + "Down", {at.x, 0.0f, z + deck}, width, height, run * 1.3f, paint, true);
}

void halfPipe(engine::World& world, ArtKit& kit, engine::Transform& parent, Vec3 centre, float length) {
  constexpr float kRadius = 4.0f;
  constexpr int kSteps = 7;
  const float flat = 3.0f;
  block(world, kit, parent, "PipeFloor", centre + Vec3(0, -0.15f, 0), {flat, 0.3f, length}, colors::concrete);
  for (int side : {-1, 1}) {
    for (int i = 0; i < kSteps; ++i) {
      const float a0 = glm::radians(90.0f * static_cast<float>(i) / kSteps);
      const float a1 = glm::radians(90.0f * static_cast<float>(i + 1) / kSteps);
      const float am = 0.5f * (a0 + a1);
      const float chord = 2.0f * kRadius * std::sin(0.5f * (a1 - a0)) + 0.05f;
      // The wall's surface at angle am from the bottom, its box 0.15 m behind it.
      const Vec3 surface(side * (flat * 0.5f + kRadius * std::sin(am)), kRadius - kRadius * std::cos(am), 0);
      const Vec3 inward(-side * std::sin(am), std::cos(am), 0);
      block(world, kit, parent, fmt::format("PipeWall{}{}", side < 0 ? 'L' : 'R', i),
            centre + surface - inward * 0.15f, {chord, 0.3f, length}, i % 2 ? colors::blue : colors::teal,
            {0, 0, side * glm::degrees(am)});
    }
    block(world, kit, parent, side < 0 ? "PipeDeckL" : "PipeDeckR",
          centre + Vec3(side * (flat * 0.5f + kRadius + 1.0f), kRadius - 0.15f, 0), {2.0f, 0.3f, length},
          colors::concrete);
  }
}

void dress(engine::World& world, ArtKit& kit, engine::Transform& parent) {
  const struct {
    PropKind kind;
    Vec3 at;
  } props[] = {{PropKind::RoundTree, {-14, 0, -18}}, {PropKind::PoplarTree, {14, 0, -20}},
               {PropKind::RoundTree, {-45, 0, 20}},  {PropKind::Pine, {45, 0, -10}},
               {PropKind::Bush, {6, 0, -16}},        {PropKind::Bush, {-6, 0, -16}},
               {PropKind::RoundTree, {20, 0, 70}},   {PropKind::PoplarTree, {-20, 0, 75}},
               {PropKind::Rock, {30, 0, 10}},        {PropKind::Pine, {-40, 0, -25}},
               {PropKind::StreetLamp, {-12, 0, -8}}, {PropKind::StreetLamp, {4, 0, 30}}};
  int i = 0;
  for (const auto& p : props) {
    Object& o = buildProp(world, kit, p.kind, &parent, i++);
    o.transform().setLocalPosition(p.at);
  }
}

}  // namespace

Object& buildStuntPark(engine::World& world, ArtKit& kit) {
  Object& park = world.createObject("StuntPark");
  engine::Transform& p = park.transform();

  Object& ground = world.createObject("Ground", &p);
  ground.transform().setLocalPosition({0, -0.5f, 20});
  attachModel(ground, kit.model("Park/Ground", [](ModelBuilder& b) {
    b.box(Vec3(0), {160, 1.0f, 160}, colors::grass);
  }));
  // The ground's collider is an endless plane at the grass's top: a body resting on it keeps its
  // contacts, where on a box 160 m across a lying ragdoll's kept dropping out and twitching.
  Object& plane = world.createObject("GroundPlane", &ground.transform());
  plane.transform().setLocalPosition({0, 0.5f, 0});
  plane.addComponent<engine::PlaneCollider>();
  // The riding area is drawn a hair above the grass; the ground's collider carries both.
  Object& pad = world.createObject("RidingArea", &p);
  pad.transform().setLocalPosition({0, 0.005f, 20});
  attachModel(pad, kit.model("Park/RidingArea", [](ModelBuilder& b) {
    b.box(Vec3(0), {70, 0.01f, 90}, colors::pavement);
    for (float x : {-2.0f, 2.0f}) b.box({x, 0.006f, 0}, {0.12f, 0.01f, 90}, colors::white);  // the test lane
  }));

  // Left of the lane: ramps of three heights and a kicker.
  ramp(world, kit, p, "RampLow", {-8, 0, 0}, 0.4f, 3.0f, 2.0f, colors::yellow);
  ramp(world, kit, p, "RampMid", {-8, 0, 16}, 0.9f, 4.0f, 3.0f, colors::orange);
  ramp(world, kit, p, "RampHigh", {-8, 0, 34}, 1.6f, 6.0f, 4.0f, colors::red);
  slope(world, kit, p, "Kicker", {-14, 0, 8}, 2.0f, 0.8f, 1.4f, colors::purple);

  // Right of the lane: bumps, the narrow plank and the loose plank.
  for (int i = 0; i < 6; ++i)
    block(world, kit, p, fmt::format("Bump{}", i), {8, -0.15f, 4.0f + 2.5f * static_cast<float>(i)},
          {3.0f, 0.3f, 0.5f}, colors::rock, {45, 0, 0});
  block(world, kit, p, "Plank", {8, 0.15f, 26}, {0.3f, 0.3f, 8.0f}, colors::wood);
  Object& loose = block(world, kit, p, "LoosePlank", {14, 0.06f, 20}, {1.4f, 0.12f, 4.0f}, colors::wood);
  loose.addComponent<engine::RigidBody>()->setMass(25.0f);

  // A log across the lane, low enough to hop: a box collider under the round model.
  Object& log = world.createObject("Log", &p);
  log.transform().setLocalPosition({0, kLogHeight * 0.5f, kLogZ});
  log.addComponent<engine::BoxCollider>()->setSize({3.0f, kLogHeight, kLogHeight});
  attachModel(log, kit.model("Park/Log", [](ModelBuilder& b) {
    b.add(engine::meshes::cylinder(kLogHeight * 0.5f, 3.0f, 12), place(Vec3(0), Vec3(0, 0, 90)),
          colors::bark);
    for (float x : {-1.5f, 1.5f})
      b.add(engine::meshes::cylinder(kLogHeight * 0.42f, 0.01f, 12), place({x, 0, 0}, Vec3(0, 0, 90)),
            colors::wood);
  }));

  halfPipe(world, kit, p, {-30, 0, 10}, 24.0f);

  // The hill: up a gentle slope, across the top, and the long downhill back towards the start.
  slope(world, kit, p, "HillUp", {28, 0, -30}, 4.0f, 3.0f, 12.0f, colors::leafDark);
  block(world, kit, p, "HillTop", {28, 1.5f, -14}, {4.0f, 3.0f, 8.0f}, colors::leafDark);
  slope(world, kit, p, "Downhill", {28, 0, -10}, 4.0f, 3.0f, 40.0f, colors::leaf, true);

  // Things to crash into.
  const struct {
    Vec3 at, size;
    Color paint;
  } crates[] = {{{-3, 0.4f, 60}, {0.8f, 0.8f, 0.8f}, colors::wood},
                {{3, 0.4f, 62}, {0.8f, 0.8f, 0.8f}, colors::wood},
                {{0, 0.6f, 70}, {6.0f, 1.2f, 0.4f}, colors::brick},
                {{16, 0.5f, 40}, {1.0f, 1.0f, 1.0f}, colors::blue},
                {{-18, 0.5f, 30}, {1.0f, 1.0f, 1.0f}, colors::red}};
  int i = 0;
  for (const auto& c : crates) block(world, kit, p, fmt::format("Obstacle{}", i++), c.at, c.size, c.paint);
  dress(world, kit, p);
  return park;
}

}  // namespace content
