/*
 * Builds the aquarium's fish and tank from stretched balls, cones and boxes, and the animation set
 * that moves the hunting fish. Each model function gives the kit a name and a recipe and returns
 * the kit's model. The hunting fish's tail and jaw are models of their own because the clips turn
 * them separately, under the names "Tail" and "Jaw". The tank's slab and frame follow the size
 * constants, but sand dunes, rocks and plants stand at fixed positions and must be moved by hand
 * if the tank changes size.
 */
#include "content/models/AquariumArt.h"

#include "engine/render/MeshBuilder.h"

namespace content {
namespace {

namespace meshes = engine::meshes;
using engine::Color;
using engine::Vec3;

constexpr Color kScales = Color::bytes(70, 120, 150);
constexpr Color kBelly = Color::bytes(205, 215, 210);
constexpr Color kFin = Color::bytes(45, 80, 110);
constexpr Color kEye = Color::bytes(20, 20, 24);
constexpr Color kTeeth = Color::bytes(245, 245, 240);
constexpr Color kSand = Color::bytes(196, 164, 112);
constexpr Color kRock = Color::bytes(110, 108, 104);
constexpr Color kDarkRock = Color::bytes(80, 78, 76);
constexpr Color kWeed = Color::bytes(50, 150, 70);
constexpr Color kDarkWeed = Color::bytes(30, 110, 60);
constexpr Color kCabinet = Color::bytes(60, 40, 30);
constexpr Color kBackWall = Color::bytes(20, 70, 110);
constexpr Color kFrame = Color::bytes(24, 24, 28);

}  // namespace

const Model& hunterFishBody(ArtKit& kit) {
  return kit.model("AquariumHunterBody", [](ModelBuilder& b) {
    const auto body = meshes::sphere(0.5f, 18, 10);
    // One ball serves for back and belly. The pale copy is smaller and sits 0.12 lower, so it
    // comes through the surface only low on the flanks.
    b.add(body, place({0, 0, 0}, {0, 0, 0}, {1.6f, 0.7f, 0.55f}), kScales);
    b.add(body, place({0.05f, -0.12f, 0}, {0, 0, 0}, {1.4f, 0.45f, 0.5f}), kBelly);
    // Dorsal fin, side fins and the eyes.
    b.add(meshes::cone(0.18f, 0.45f, 8), place({-0.05f, 0.32f, 0}, {0, 0, 15}, {1.6f, 1.0f, 0.25f}), kFin);
    // The sign mirrors both the position and the tilt, so one recipe gives the left and the right
    // side.
    for (float side : {-1.0f, 1.0f}) {
      b.add(meshes::cone(0.12f, 0.35f, 8),
            place({0.15f, -0.18f, side * 0.25f}, {side * 70, 0, 30}, {1.0f, 1.0f, 0.3f}), kFin);
      // The body's half sizes are 0.8, 0.35 and 0.275, which puts the eye's centre just at its
      // surface, so about half of the ball shows.
      b.add(meshes::sphere(0.06f, 8, 6), place({0.55f, 0.08f, side * 0.2f}), kEye);
    }
  });
}

const Model& hunterFishTail(ArtKit& kit) {
  return kit.model("AquariumHunterTail", [](ModelBuilder& b) {
    // The origin is the joint, so the tail lies mostly towards negative x. This ball still reaches
    // 0.13 past the joint, which keeps a gap from opening as the tail swings.
    b.add(meshes::sphere(0.2f, 10, 6), place({-0.15f, 0, 0}, {0, 0, 0}, {1.4f, 0.9f, 0.6f}), kScales);
    b.add(meshes::cone(0.3f, 0.4f, 10), place({-0.45f, 0, 0}, {0, 0, 90}, {1.0f, 1.0f, 0.25f}), kFin);
  });
}

const Model& hunterFishJaw(ArtKit& kit) {
  return kit.model("AquariumHunterJaw", [](ModelBuilder& b) {
    // Runs from x -0.15 to 0.45, so most of the jaw lies in front of the hinge at the origin and
    // swings with it.
    b.add(meshes::sphere(0.25f, 12, 6), place({0.15f, -0.03f, 0}, {0, 0, 0}, {1.2f, 0.35f, 0.85f}), kBelly);
    for (float z : {-0.1f, 0.0f, 0.1f})
      b.add(meshes::cone(0.025f, 0.07f, 4), place({0.3f, 0.05f, z}), kTeeth);
  });
}

// A single rigid piece, since no clip here moves its parts.
const Model& preyFish(ArtKit& kit) {
  return kit.model("AquariumPrey", [](ModelBuilder& b) {
    b.add(meshes::sphere(0.15f, 10, 6), place({0, 0, 0}, {0, 0, 0}, {1.6f, 1.0f, 0.5f}), colors::yellow);
    b.add(meshes::cone(0.1f, 0.15f, 6), place({-0.28f, 0, 0}, {0, 0, 90}, {1.0f, 1.0f, 0.3f}),
          colors::orange);
    for (float side : {-1.0f, 1.0f})
      b.add(meshes::sphere(0.025f, 6, 4), place({0.14f, 0.04f, side * 0.06f}), kEye);
  });
}

const Model& tankFloor(ArtKit& kit) {
  return kit.model("AquariumFloor", [](ModelBuilder& b) {
    // The slab spans y 0 to 0.3. The plant clumps start at 0.3 and the rocks reach below it, so a
    // change of this height must be carried over to both.
    b.box({0, 0.15f, 0}, {2 * kTankHalfWidth, 0.3f, 2 * kTankHalfDepth}, kSand);
    // Sand dunes and rocks along the back, clear water in front for the fish.
    b.add(meshes::sphere(1.0f, 16, 8), place({-3.5f, 0.2f, 1.4f}, {0, 0, 0}, {2.2f, 0.5f, 1.2f}), kSand);
    b.add(meshes::sphere(1.0f, 16, 8), place({3.0f, 0.2f, 1.6f}, {0, 0, 0}, {2.6f, 0.45f, 1.0f}), kSand);
    const struct {
      Vec3 at;
      Vec3 size;
      Color paint;
    } rocks[] = {{{-4.3f, 0.6f, 1.5f}, {1.3f, 1.0f, 0.9f}, kRock},
                 {{-3.4f, 0.45f, 1.9f}, {0.8f, 0.7f, 0.6f}, kDarkRock},
                 {{1.5f, 0.55f, 1.8f}, {1.1f, 0.9f, 0.8f}, kDarkRock},
                 {{4.6f, 0.8f, 1.4f}, {1.4f, 1.5f, 1.0f}, kRock},
                 {{0.2f, 0.35f, 0.9f}, {0.5f, 0.35f, 0.4f}, kRock}};
    // The ball is 1 across before scaling, so size is the rock's full extent: the first one, 1.0
    // high around y 0.6, starts at 0.1 and is sunk 0.2 into the sand.
    for (const auto& r : rocks) b.add(meshes::sphere(0.5f, 10, 6), place(r.at, {0, 20, 0}, r.size), r.paint);
    // Water plants: tall blades in clumps.
    const Vec3 clumps[] = {
        {-5.2f, 0.3f, 1.8f}, {-2.2f, 0.3f, 2.0f}, {0.8f, 0.3f, 2.1f}, {3.8f, 0.3f, 2.0f}, {5.3f, 0.3f, 1.2f}};
    int n = 0;
    for (const Vec3& c : clumps) {
      for (int i = 0; i < 5; ++i, ++n) {
        // For i from 0 to 4 the remainder runs 0, 2, 4, 1, 3, giving blades of 1.6, 2.6, 3.6, 2.1
        // and 3.1. The tallest ends near 3.9, below kWaterLevel.
        const float height = 1.6f + 0.5f * static_cast<float>((n * 7) % 5);
        // Half the height lifts the blade so that its foot, not its middle, stands at the clump's
        // level.
        const Vec3 at = c + Vec3(0.25f * static_cast<float>(i - 2), height / 2.0f,
                                 0.1f * static_cast<float>((i * 3) % 3));
        // The tilt goes from -12 to 12 degrees across the clump, with the middle blade upright.
        b.add(meshes::cone(0.12f, height, 6),
              place(at, {0, 0, 6.0f * static_cast<float>(i - 2)}, {1.0f, 1.0f, 0.4f}),
              i % 2 ? kWeed : kDarkWeed);
      }
    }
  });
}

const Model& tankFrame(ArtKit& kit) {
  return kit.model("AquariumFrame", [](ModelBuilder& b) {
    const float w = 2 * kTankHalfWidth, d = 2 * kTankHalfDepth;
    // Its top lies at y 0, where the tank begins, and it stands out 0.3 on every side.
    b.box({0, -0.8f, 0}, {w + 0.6f, 1.6f, d + 0.6f}, kCabinet);
    // Shifted back by half its thickness, so its inner face lies exactly at kTankHalfDepth and
    // takes no room from the water.
    b.box({0, kTankHeight / 2.0f, kTankHalfDepth + 0.05f}, {w, kTankHeight, 0.1f}, kBackWall);
    // The glass's black edges: the four uprights, the rims and the lid.
    for (float x : {-kTankHalfWidth, kTankHalfWidth})
      for (float z : {-kTankHalfDepth, kTankHalfDepth})
        b.box({x, kTankHeight / 2.0f, z}, {0.12f, kTankHeight, 0.12f}, kFrame);
    for (float y : {0.0f, kTankHeight}) {
      b.box({0, y, -kTankHalfDepth}, {w, 0.12f, 0.12f}, kFrame);
      b.box({0, y, kTankHalfDepth}, {w, 0.12f, 0.12f}, kFrame);
      b.box({-kTankHalfWidth, y, 0}, {0.12f, 0.12f, d}, kFrame);
      b.box({kTankHalfWidth, y, 0}, {0.12f, 0.12f, d}, kFrame);
    }
    // Covers z -0.7 to 2.5 only, leaving the front 1.8 of the top open.
    b.box({0, kTankHeight + 0.15f, 0.9f}, {w, 0.2f, d - 1.8f}, kFrame);
  });
}

// One bool drives both transitions: on blends from Swim to Attack in 0.1 seconds, off blends back
// in 0.2.
std::shared_ptr<const engine::AnimatorController> hunterFishAnimations() {
  using engine::AnimatedChannel;
  using engine::AnimationCurve;
  auto swim = std::make_shared<engine::AnimationClip>(
      engine::AnimationClip{.name = "Swim", .wrapMode = engine::WrapMode::Loop});
  // First and last keys are equal, so the loop closes without a jump; the attack's curves do the
  // same.
  swim->add("Tail", AnimatedChannel::RotationY, AnimationCurve::smooth({{0, -20}, {0.5f, 20}, {1, -20}}));
  // Holds the jaw shut, giving the blend back from Attack an angle to return to.
  swim->add("Jaw", AnimatedChannel::RotationZ, AnimationCurve::constant(0.0f, 1.0f));
  auto attack = std::make_shared<engine::AnimationClip>(
      engine::AnimationClip{.name = "Attack", .wrapMode = engine::WrapMode::Loop});
  // Opens to 35 degrees at 0.2 seconds and shuts at 0.4, which makes two and a half bites a
  // second.
  attack->add("Jaw", AnimatedChannel::RotationZ, AnimationCurve::smooth({{0, 0}, {0.2f, -35}, {0.4f, 0}}));
  attack->add("Tail", AnimatedChannel::RotationY,
              AnimationCurve::smooth({{0, -35}, {0.2f, 35}, {0.4f, -35}}));

  return std::make_shared<engine::AnimatorController>(engine::AnimatorController{
      .name = "HunterFish",
      .parameters = {{.name = "Attack", .type = engine::AnimatorParameterType::Bool}},
      .layers = {
          {.name = "Base",
           .states = {{.name = "Swim",
                       .motions = {{swim}},
                       .transitions = {{.to = "Attack", .conditions = {{"Attack"}}, .duration = 0.1f}}},
                      {.name = "Attack",
                       .motions = {{attack}},
                       .transitions = {{.to = "Swim",
                                        .conditions = {{"Attack", engine::ConditionMode::IfNot}},
                                        .duration = 0.2f}}}}}}});
}

}  // namespace content
