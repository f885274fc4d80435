/*
 * Builds the pickup objects from simple meshes and works out where a group's coins go. Each pickup
 * builder creates an object under `parent` and attaches a named model, whose pieces a lambda adds.
 * The layout functions touch no world: they return positions in the group's space, stepping along
 * z by `spacing`, and differ in how x or y varies on the way. buildCoinGroup joins the two,
 * standing one coin at each position it is given.
 */
#include "content/models/Pickups.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Object;
using engine::Vec3;
namespace meshes = engine::meshes;

engine::Object& buildCoin(engine::World& world, ArtKit& kit, engine::Transform* parent) {
  Object& o = world.createObject("Coin", parent);
  attachModel(o, kit.model("Pickup/Coin", [](ModelBuilder& b) {
    const Vec3 facing(90, 0, 0);  // the cylinder's axis along z
    b.add(meshes::cylinder(kCoinRadius, 0.07f, 18), place(Vec3(0), facing), colors::gold);
    // Disc 0.07, rim 0.09 and star 0.1 m thick: each stands proud of the one before, so their
    // faces don't share a plane and flicker.
    b.add(meshes::ring(kCoinRadius * 0.72f, kCoinRadius * 0.84f, 0.09f, 18), place(Vec3(0), facing),
          colors::goldDark);
    // A raised five-pointed star, standing out on both faces.
    std::vector<engine::Vec2> star;
    for (int i = 0; i < 10; ++i) {
      // Ten corners 36° apart, starting at 90° so that a point is on top. Even ones lie 0.192 m
      // out, odd ones 0.08 m, which makes the notches.
      const float a = glm::pi<float>() * (0.5f + 0.2f * static_cast<float>(i));
      const float r = (i % 2 == 0 ? 0.6f : 0.25f) * kCoinRadius;
      star.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    b.add(meshes::extrude(star, 0.1f), place(Vec3(0)), colors::goldDark);
  }));
  return o;
}

engine::Object& buildMagnet(engine::World& world, ArtKit& kit, engine::Transform* parent) {
  Object& o = world.createObject("Magnet", parent);
  attachModel(o, kit.model("Pickup/Magnet", [](ModelBuilder& b) {
    // A horseshoe: the bend as five blocks round a half circle, then two straight legs up.
    const float r = 0.22f, t = 0.14f;
    for (int i = 0; i < 5; ++i) {
      const float a0 = glm::pi<float>() * (1.0f + static_cast<float>(i) / 5.0f);
      const float a1 = glm::pi<float>() * (1.0f + static_cast<float>(i + 1) / 5.0f);
      const Vec3 p0(std::cos(a0) * r, std::sin(a0) * r, 0), p1(std::cos(a1) * r, std::sin(a1) * r, 0);
      // The box is stretched before `span` lays it along the chord, so a 0.136 m chord carries a
      // 0.17 m block and the gaps on the outside of the bend close up.
      b.add(meshes::box(Vec3(t, 1.0f, t)),
            span(p0, p1) * glm::scale(engine::Mat4(1.0f), Vec3(1.0f, 1.25f, 1.0f)), colors::red);
    }
    for (float s : {-1.0f, 1.0f}) {
      b.box(Vec3(s * r, 0.1f, 0), Vec3(t, 0.2f, t), colors::red);
      b.box(Vec3(s * r, 0.27f, 0), Vec3(t + 0.01f, 0.14f, t + 0.01f), colors::chrome);
    }
    // Sparks between the poles.
    auto spark = b.palette().glow(colors::yellow);
    b.box(Vec3(0, 0.36f, 0), Vec3(0.05f, 0.05f, 0.05f), spark, Vec3(0, 0, 45));
    b.box(Vec3(-0.08f, 0.42f, 0), Vec3(0.04f, 0.04f, 0.04f), spark, Vec3(0, 0, 45));
    b.box(Vec3(0.09f, 0.44f, 0), Vec3(0.035f, 0.035f, 0.035f), spark, Vec3(0, 0, 45));
  }));
  return o;
}

engine::Object& buildNitrousCan(engine::World& world, ArtKit& kit, engine::Transform* parent) {
  Object& o = world.createObject("InstantNitrous", parent);
  attachModel(o, kit.model("Pickup/Nitrous", [](ModelBuilder& b) {
    b.add(meshes::cylinder(0.16f, 0.5f, 14), place(Vec3(0, -0.05f, 0)), colors::blue);
    b.add(meshes::sphere(0.16f, 14, 6), place(Vec3(0, 0.2f, 0), Vec3(0), Vec3(1.0f, 0.6f, 1.0f)),
          colors::blue);
    b.add(meshes::cylinder(0.05f, 0.1f, 10), place(Vec3(0, 0.3f, 0)), colors::chrome);
    b.add(meshes::cylinder(0.07f, 0.05f, 10), place(Vec3(0, 0.36f, 0)), colors::red);
    // White label band with an orange flash, readable from any side.
    b.add(meshes::cylinder(0.165f, 0.16f, 14), place(Vec3(0, -0.04f, 0)), colors::white);
    b.add(meshes::cylinder(0.168f, 0.05f, 14), place(Vec3(0, -0.04f, 0)), colors::orange);
    b.add(meshes::cylinder(0.165f, 0.04f, 14), place(Vec3(0, -0.28f, 0)), colors::navy);
  }));
  return o;
}

std::vector<Vec3> coinLine(int count, float spacing) {
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) out.emplace_back(0.0f, kCoinHeight, spacing * static_cast<float>(i));
  return out;
}

std::vector<Vec3> coinZigzag(int count, float spacing, float halfWidth, int perSide) {
  std::vector<Vec3> out;
  // Zero would make the period 0 and the remainder below a division by zero.
  perSide = std::max(perSide, 1);
  for (int i = 0; i < count; ++i) {
    // A triangle wave: -halfWidth .. +halfWidth and back, `perSide` steps each way.
    const int period = 2 * perSide;
    // The shift of half a side starts the weave near the middle, not at its edge. With perSide 3
    // and halfWidth 1.5 the phases 1, 2, 3, 4, 5, 0 give x = -0.5, 0.5, 1.5, 0.5, -0.5, -1.5.
    const int phase = (i + perSide / 2) % period;
    const float u = phase <= perSide ? static_cast<float>(phase) / static_cast<float>(perSide)
                                     : static_cast<float>(period - phase) / static_cast<float>(perSide);
    out.emplace_back(halfWidth * (2.0f * u - 1.0f), kCoinHeight, spacing * static_cast<float>(i));
  }
  return out;
}

std::vector<Vec3> coinArc(int count, float spacing, float rise) {
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    // A lone coin has no span to divide by and goes to the top of the arc. Five coins with rise
    // 1.5 stand at 0.9, 1.96, 2.4, 1.96 and 0.9 m.
    const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    out.emplace_back(0.0f, kCoinHeight + rise * std::sin(glm::pi<float>() * u),
                     spacing * static_cast<float>(i));
  }
  return out;
}

std::vector<Vec3> coinSwerve(int count, float spacing, float sideways) {
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // Flat at both ends, so the line leaves and joins its lanes without a kink. Five coins going 3
    // m sideways stand at x = 0, 0.47, 1.5, 2.53 and 3; a lone one stays at 0.
    const float eased = u * u * (3.0f - 2.0f * u);
    out.emplace_back(sideways * eased, kCoinHeight, spacing * static_cast<float>(i));
  }
  return out;
}

CoinGroupModel buildCoinGroup(engine::World& world, ArtKit& kit, std::span<const Vec3> positions,
                              engine::Transform* parent) {
  CoinGroupModel g;
  g.root = &world.createObject("CoinGroup", parent);
  for (const Vec3& p : positions) {
    Object& coin = buildCoin(world, kit, &g.root->transform());
    // Coins keep the order of `positions`, so coins[i] stands at positions[i]; an empty span gives
    // a bare root.
    coin.transform().setLocalPosition(p);
    g.coins.push_back(&coin);
  }
  return g;
}

}  // namespace content
