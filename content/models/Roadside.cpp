/*
 * Builds the scenery beside and behind the road as low-poly models put together from spheres,
 * cones, cylinders and boxes. The drawing helpers add painted pieces to a ModelBuilder, with y = 0
 * as the ground. The public functions create an object in the world, make up a string key and
 * attach the model the kit gives for that key. Since equal keys mean a shared model, whatever
 * changes a shape or colour has to show in the key. Variety comes from hash01 on fixed seeds,
 * never from state kept between calls.
 */
#include "content/models/Roadside.h"

#include <cmath>
#include <cstdint>

#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec3;
namespace meshes = engine::meshes;

namespace {

// A small repeatable hash for the art's variety (window lights, rock shapes): the same model
// every run, and no draw from the game's random source.
float hash01(std::uint32_t n) {
  // Unsigned arithmetic wraps by definition, so the overflow in these two steps is part of the
  // mixing. For n = 0 the products vanish and the last constant alone gives about 0.64.
  n = (n << 13u) ^ n;
  n = n * (n * n * 15731u + 789221u) + 1376312589u;
  // The mask keeps 31 bits, so the result runs from 0 to 1 with both ends possible.
  return static_cast<float>(n & 0x7fffffffu) / static_cast<float>(0x7fffffff);
}

// The trunk is centred at half its height so that it stands on y = 0. Its top at 2.6 m ends inside
// the main crown, which starts at 1.9 m, so no gap shows.
void roundTree(ModelBuilder& b) {
  b.add(meshes::cylinder(0.22f, 2.6f, 7), place(Vec3(0, 1.3f, 0)), colors::bark);
  b.add(meshes::sphere(1.7f, 8, 5), place(Vec3(0, 3.6f, 0)), colors::leaf);
  b.add(meshes::sphere(1.2f, 8, 5), place(Vec3(0.9f, 3.1f, 0.3f)), colors::leafDark);
  b.add(meshes::sphere(1.1f, 8, 5), place(Vec3(-0.7f, 4.4f, -0.4f)), colors::leaf);
}

void poplarTree(ModelBuilder& b) {
  b.add(meshes::cylinder(0.18f, 1.6f, 6), place(Vec3(0, 0.8f, 0)), colors::bark);
  // Stretching a 1 m sphere three times in y gives a crown from 1 m to 7 m, which swallows the top
  // of the 1.6 m trunk.
  b.add(meshes::sphere(1.0f, 8, 6), place(Vec3(0, 4.0f, 0), Vec3(0), Vec3(1.0f, 3.0f, 1.0f)),
        colors::leafDark);
}

void pine(ModelBuilder& b, bool snowy) {
  b.add(meshes::cylinder(0.2f, 1.4f, 6), place(Vec3(0, 0.7f, 0)), colors::bark);
  const float radii[] = {1.9f, 1.5f, 1.05f};
  for (int i = 0; i < 3; ++i) {
    // Tiers are 2.2 m high but only 1.3 m apart, so each one overlaps the next by 0.9 m: the first
    // spans 0.7 to 2.9 m, the second starts at 2.0 m.
    const float y = 1.8f + 1.3f * static_cast<float>(i);
    // Each tier is turned 20 degrees further so the seven-sided edges don't line up. A snow cone
    // must use the same turn, and is a little wider than the tier at its own base (0.62 of the
    // radius against 0.59), or the green would cover it.
    b.add(meshes::cone(radii[i], 2.2f, 7), place(Vec3(0, y, 0), Vec3(0, 20.0f * static_cast<float>(i), 0)),
          colors::pine);
    // Snow lies on the upper half of each tier.
    if (snowy)
      b.add(meshes::cone(radii[i] * 0.62f, 2.2f * 0.6f, 7),
            place(Vec3(0, y + 2.2f * 0.2f + 0.03f, 0), Vec3(0, 20.0f * static_cast<float>(i), 0)),
            colors::snow);
  }
}

// Both spheres reach about 15 cm below the ground, which hides their rounded undersides.
void bush(ModelBuilder& b) {
  b.add(meshes::sphere(0.8f, 7, 4), place(Vec3(0, 0.5f, 0), Vec3(0), Vec3(1.3f, 0.8f, 1.0f)),
        colors::leafDark);
  b.add(meshes::sphere(0.6f, 7, 4), place(Vec3(0.6f, 0.45f, 0.2f)), colors::leaf);
}

void rock(ModelBuilder& b, int variant, bool snowy) {
  // Spaces the seeds of neighbouring variants 17 apart: variants 0, 1 and 2 start from 3, 20 and
  // 37. The variant decides the shape only through this seed, so a rock and its snowy twin have
  // the same stones.
  const auto v = static_cast<std::uint32_t>(variant * 17 + 3);
  for (std::uint32_t i = 0; i < 3; ++i) {
    const float s = 0.9f + 0.8f * hash01(v + i * 7u);
    const Vec3 size(s * 1.4f, s * (0.7f + 0.4f * hash01(v + i * 11u)), s * 1.1f);
    // The offset is scaled by i, so the first stone sits on the root and the third may lie up to
    // 0.8 m aside in x. A centre at 0.35 of the height, not half, sinks the stone into the ground.
    const Vec3 at(0.8f * (hash01(v + i * 13u) - 0.5f) * static_cast<float>(i), size.y * 0.35f,
                  0.7f * (hash01(v + i * 19u) - 0.5f) * static_cast<float>(i));
    // Tilts stay small, at most 10 degrees about x and 12.5 about z, while the turn about y is
    // free.
    const Vec3 turn(20.0f * (hash01(v + i * 23u) - 0.5f), 360.0f * hash01(v + i * 29u),
                    25.0f * (hash01(v + i * 31u) - 0.5f));
    b.box(at, size, colors::rock, turn);
    // The snow slab is centred on the stone's top, so half its thickness shows. It takes the same
    // turn to follow the tilted face.
    if (snowy) b.box(at + Vec3(0, size.y * 0.5f, 0), size * Vec3(0.9f, 0.18f, 0.9f), colors::snow, turn);
  }
}

void streetLamp(ModelBuilder& b) {
  b.add(meshes::cylinder(0.12f, 0.5f, 8), place(Vec3(0, 0.25f, 0)), colors::darkMetal);
  b.rod(Vec3(0), Vec3(0, 6.5f, 0), 0.07f, colors::darkMetal, 8);
  b.rod(Vec3(0, 6.3f, 0), Vec3(1.4f, 6.75f, 0), 0.05f, colors::darkMetal, 6);
  // The head spans x = 1.3 to 2.0 m, so it covers the arm's end at 1.4 m.
  b.box(Vec3(1.65f, 6.72f, 0), Vec3(0.7f, 0.14f, 0.3f), colors::darkMetal);
  // The glowing lens hangs directly under the head: its top and the head's underside meet at 6.65
  // m.
  b.box(Vec3(1.65f, 6.63f, 0), Vec3(0.56f, 0.04f, 0.22f), b.palette().glow(colors::windowLit));
}

void snowman(ModelBuilder& b) {
  b.add(meshes::sphere(0.55f, 10, 6), place(Vec3(0, 0.5f, 0)), colors::snow);
  b.add(meshes::sphere(0.4f, 10, 6), place(Vec3(0, 1.25f, 0)), colors::snow);
  b.add(meshes::sphere(0.28f, 10, 6), place(Vec3(0, 1.8f, 0)), colors::snow);
  // Turning the cone by -90 degrees about x points its tip to -z, the side the eyes are on. Its
  // base is sunk 5 cm into the head.
  b.add(meshes::cone(0.05f, 0.3f, 6), place(Vec3(0, 1.8f, -0.38f), Vec3(-90, 0, 0)), colors::orange);
  b.add(meshes::cylinder(0.2f, 0.3f, 10), place(Vec3(0, 2.15f, 0)), colors::tyre);
  b.add(meshes::cylinder(0.3f, 0.03f, 10), place(Vec3(0, 2.0f, 0)), colors::tyre);
  b.add(meshes::ring(0.22f, 0.3f, 0.1f, 10), place(Vec3(0, 1.55f, 0)), colors::red);
  for (float x : {-0.1f, 0.1f}) b.box(Vec3(x, 1.88f, -0.26f), Vec3(0.05f), colors::tyre);
}

void building(ModelBuilder& b, const BuildingLook& look) {
  const float floorHeight = 3.0f;
  // Three metres a floor plus 0.6 m of wall above the top one: four floors make 12.6 m.
  const float h = floorHeight * static_cast<float>(look.floors) + 0.6f;
  const float hw = look.width * 0.5f, hd = look.depth * 0.5f;
  b.box(Vec3(0, h * 0.5f, 0), Vec3(look.width, h, look.depth), look.wall);
  // Parapet and a box on the roof.
  b.box(Vec3(0, h + 0.2f, 0), Vec3(look.width + 0.3f, 0.4f, look.depth + 0.3f), colors::concrete);
  // The box starts 0.2 m above the wall's top, inside the 0.4 m parapet slab, so no gap shows
  // beneath it.
  b.box(Vec3(hw * 0.3f, h + 0.9f, -hd * 0.2f), Vec3(look.width * 0.25f, 1.4f, look.depth * 0.25f),
        look.accent);
  Palette& p = b.palette();
  auto lit = p.glow(colors::windowLit);
  auto glass = p.paint(colors::glass);
  // Windows on every side, one per 2.5 m bay and floor; a few are lit.
  std::uint32_t n = static_cast<std::uint32_t>(look.floors * 131 + static_cast<int>(look.width * 7.0f));
  const struct {
    Vec3 normal;
    float span;
  } sides[] = {
      {{0, 0, 1}, look.width}, {{0, 0, -1}, look.width}, {{1, 0, 0}, look.depth}, {{-1, 0, 0}, look.depth}};
  for (const auto& s : sides) {
    // Rounding down makes bays at least 2.5 m wide on sides that long: 12 m gives 4 bays of 3 m.
    // The minimum of one keeps a very narrow side from dividing by zero below.
    const int bays = std::max(1, static_cast<int>(s.span / 2.5f));
    const float step = s.span / static_cast<float>(bays);
    const Vec3 along = s.normal.z != 0 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
    const float out = (s.normal.z != 0 ? hd : hw) + 0.03f;
    // The panes are flat, 6 cm proud of the wall: a box's back and edges would cost five times
    // the triangles on every building of the street for sides no one sees.
    auto pane = [&](const Vec3& centre, float width, float height,
                    const std::shared_ptr<engine::Material>& m) {
      // Adds 3 cm to the 3 cm already in `out`, which makes up the 6 cm.
      const Vec3 front = centre + s.normal * 0.03f;
      // A plane lies flat facing up, so it's tipped about x for the front and back and about z for
      // the other two sides. Tipping about z stands the plane's x axis upright, which is why
      // height and width change places there.
      if (s.normal.z != 0)
        b.add(meshes::plane(width, height), place(front, Vec3(90.0f * s.normal.z, 0, 0)), m);
      else
        b.add(meshes::plane(height, width), place(front, Vec3(0, 0, -90.0f * s.normal.x)), m);
    };
    // Starts at 1 because the ground floor has the shop front; a one-floor building gets no
    // windows from this loop.
    for (int f = 1; f < look.floors; ++f) {
      for (int i = 0; i < bays; ++i) {
        // Centres of the bays measured from the middle of the side: a 12 m side gives -4.5, -1.5,
        // 1.5 and 4.5.
        const float u = -s.span * 0.5f + step * (static_cast<float>(i) + 0.5f);
        const Vec3 c = s.normal * out + along * u + Vec3(0, floorHeight * (static_cast<float>(f) + 0.5f), 0);
        // n keeps counting across floors and sides, so each pane draws its own hash. Roughly three
        // in ten come out lit.
        pane(c, step * 0.55f, 1.5f, hash01(++n) < 0.3f ? lit : glass);
      }
    }
    // Shop front on the ground floor with an awning.
    pane(s.normal * out + Vec3(0, 1.3f, 0), s.span * 0.7f, 2.0f, glass);
    // The awning is 1 m deep and centred half a metre out, so its inner edge meets the wall. The
    // 12 degree turn takes its sign from the side's normal, so that the outer edge drops on all
    // four sides.
    const Vec3 awning = s.normal * (out + 0.5f) + Vec3(0, 2.7f, 0);
    b.box(awning, s.normal.z != 0 ? Vec3(s.span * 0.75f, 0.12f, 1.0f) : Vec3(1.0f, 0.12f, s.span * 0.75f),
          look.accent, s.normal.z != 0 ? Vec3(12.0f * s.normal.z, 0, 0) : Vec3(0, 0, -12.0f * s.normal.x));
  }
}

void fence(ModelBuilder& b, float length, Color paint) {
  // At least two posts, so the division below never meets zero. A 10 m fence gets 6 posts 2 m
  // apart; a 5 m one gets 3 posts 2.5 m apart, the last exactly at the end.
  const int posts = std::max(2, static_cast<int>(length / 2.0f) + 1);
  const float step = length / static_cast<float>(posts - 1);
  for (int i = 0; i < posts; ++i)
    b.box(Vec3(0, 0.55f, step * static_cast<float>(i)), Vec3(0.12f, 1.1f, 0.12f), paint);
  for (float y : {0.45f, 0.9f}) b.box(Vec3(0, y, length * 0.5f), Vec3(0.06f, 0.12f, length), paint);
}

void mountains(ModelBuilder& b, const BackdropLook& look) {
  for (int i = 0; i < look.mountains; ++i) {
    // Peaks are 37 seeds apart and use six each, so no two share a random value.
    const auto n = static_cast<std::uint32_t>(i * 37 + 11);
    // The shift is at most half a sector, so peaks stay in order round the circle and can't land
    // on the same bearing.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f * hash01(n)) /
                        static_cast<float>(look.mountains);
    const float h = look.height * (0.55f + 0.45f * hash01(n + 1u));
    const float r = h * (1.1f + 0.5f * hash01(n + 2u));
    const float d = look.distance + 150.0f * hash01(n + 3u);
    const Vec3 foot(std::sin(angle) * d, 0, std::cos(angle) * d);
    const float turn = 360.0f * hash01(n + 4u);
    const Color tint = lerp(look.mountain, colors::white, 0.12f * hash01(n + 5u));
    // Sunk 2 m so the foot shows no edge above the ground; the peak ends at h - 2.
    b.add(meshes::cone(r, h, 6), place(foot + Vec3(0, h * 0.5f - 2.0f, 0), Vec3(0, turn, 0)), tint);
    // The cap ends half a metre above the peak and is slightly wider than the mountain at the
    // cap's base. With the same turn, its six faces lie over the mountain's own.
    if (look.snowCaps)
      b.add(meshes::cone(r * 0.34f, h * 0.32f, 6),
            place(foot + Vec3(0, h - 2.0f - h * 0.16f + 0.5f, 0), Vec3(0, turn, 0), Vec3(1.03f, 1.0f, 1.03f)),
            colors::snow);
  }
}

void clouds(ModelBuilder& b, const BackdropLook& look) {
  auto paint = b.palette().glow(Color::bytes(250, 252, 255));
  for (int i = 0; i < 10; ++i) {
    const auto n = static_cast<std::uint32_t>(i * 53 + 7);
    // Unlike the mountains, a cloud may fall anywhere in its tenth of the circle, so the spacing
    // is looser.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + hash01(n)) / 10.0f;
    // Between 0.7 and 1.0 of the distance, so no cloud's centre is farther out than a mountain's.
    const float d = look.distance * (0.7f + 0.3f * hash01(n + 1u));
    const Vec3 c(std::sin(angle) * d, look.height * (0.9f + 0.4f * hash01(n + 2u)), std::cos(angle) * d);
    const float s = 25.0f + 20.0f * hash01(n + 3u);
    b.add(meshes::sphere(s, 8, 4), place(c, Vec3(0), Vec3(1.6f, 0.45f, 1.0f)), paint);
    b.add(meshes::sphere(s * 0.7f, 8, 4),
          place(c + Vec3(s * 0.9f, s * 0.15f, 0), Vec3(0), Vec3(1.4f, 0.55f, 1.0f)), paint);
    b.add(meshes::sphere(s * 0.6f, 8, 4),
          place(c + Vec3(-s * 0.9f, -s * 0.05f, 0), Vec3(0), Vec3(1.4f, 0.5f, 1.0f)), paint);
  }
}

// The name serves both as the object's name and as part of the model key in buildProp, so two
// kinds must not share one.
const char* propName(PropKind kind) {
  switch (kind) {
    case PropKind::RoundTree: return "RoundTree";
    case PropKind::PoplarTree: return "PoplarTree";
    case PropKind::Pine: return "Pine";
    case PropKind::SnowyPine: return "SnowyPine";
    case PropKind::Bush: return "Bush";
    case PropKind::Rock: return "Rock";
    case PropKind::SnowyRock: return "SnowyRock";
    case PropKind::Building: return "Building";
    case PropKind::StreetLamp: return "StreetLamp";
    case PropKind::Fence: return "Fence";
    case PropKind::Snowman: return "Snowman";
  }
  return "Prop";
}

// buildProp wraps its variant by this count, so variant 4 gives shape 1.
constexpr int kRockVariants = 3;

}  // namespace

// Variants pick a look by position, so reordering the list changes which building a given variant
// shows. It must not be empty, as callers take a remainder by its size.
std::vector<BuildingLook> buildingLooks() {
  return {
      {.floors = 6, .width = 12.0f, .depth = 12.0f, .wall = colors::cream, .accent = colors::red},
      {.floors = 4, .width = 10.0f, .depth = 10.0f, .wall = colors::brick, .accent = colors::teal},
      {.floors = 10,
       .width = 14.0f,
       .depth = 14.0f,
       .wall = Color::bytes(150, 170, 190),
       .accent = colors::blue},
      {.floors = 3, .width = 9.0f, .depth = 9.0f, .wall = colors::mint, .accent = colors::orange},
      {.floors = 7, .width = 11.0f, .depth = 12.0f, .wall = colors::pink, .accent = colors::purple},
  };
}

float propFootprint(PropKind kind, int variant) {
  switch (kind) {
    case PropKind::RoundTree: return 4.0f;
    case PropKind::PoplarTree: return 2.5f;
    case PropKind::Pine:
    case PropKind::SnowyPine: return 4.0f;
    case PropKind::Bush: return 2.0f;
    case PropKind::Rock:
    case PropKind::SnowyRock: return 3.0f;
    case PropKind::Building: {
      // The list is returned by value, so it needs this local to keep the look alive while it is
      // read. For variants from 0 up the wrap matches buildProp's: 7 gives the third look, 14 m
      // deep.
      const auto looks = buildingLooks();
      const auto& l = looks[static_cast<std::size_t>(variant) % looks.size()];
      return l.depth;
    }
    case PropKind::StreetLamp: return 0.5f;
    // Has to match the length buildProp passes to buildFence.
    case PropKind::Fence: return 10.0f;
    case PropKind::Snowman: return 1.2f;
  }
  return 1.0f;
}

Object& buildBuilding(engine::World& world, ArtKit& kit, const BuildingLook& look,
                      engine::Transform* parent) {
  Object& o = world.createObject("Building", parent);
  // Sizes go in as whole tenths of a metre, so widths of 10.0 and 10.04 both read 100 and mean the
  // same model.
  const std::string key = "Prop/Building/" + std::to_string(look.floors) + "/" +
                          std::to_string(static_cast<int>(look.width * 10)) + "/" +
                          std::to_string(static_cast<int>(look.depth * 10)) + "/" + colorKey(look.wall) +
                          colorKey(look.accent);
  attachModel(o, kit.model(key, [&](ModelBuilder& b) { building(b, look); }));
  return o;
}

Object& buildFence(engine::World& world, ArtKit& kit, float length, Color paint, engine::Transform* parent) {
  Object& o = world.createObject("Fence", parent);
  const std::string key =
      "Prop/Fence/" + std::to_string(static_cast<int>(length * 10)) + "/" + colorKey(paint);
  attachModel(o, kit.model(key, [&](ModelBuilder& b) { fence(b, length, paint); }));
  return o;
}

Object& buildProp(engine::World& world, ArtKit& kit, PropKind kind, engine::Transform* parent, int variant) {
  // Folds negative variants to positive, so the remainders below can't be negative.
  if (variant < 0) variant = -variant;
  switch (kind) {
    // Buildings and fences leave here because their own functions create the object and key; going
    // on would make a second object.
    case PropKind::Building: {
      const auto looks = buildingLooks();
      return buildBuilding(world, kit, looks[static_cast<std::size_t>(variant) % looks.size()], parent);
    }
    case PropKind::Fence: return buildFence(world, kit, 10.0f, colors::wood, parent);
    default: break;
  }
  Object& o = world.createObject(propName(kind), parent);
  const int v = variant % kRockVariants;
  const std::string key = std::string("Prop/") + propName(kind) + "/" + std::to_string(v);
  attachModel(o, kit.model(key, [&](ModelBuilder& b) {
    switch (kind) {
      case PropKind::RoundTree: roundTree(b); break;
      case PropKind::PoplarTree: poplarTree(b); break;
      case PropKind::Pine: pine(b, false); break;
      case PropKind::SnowyPine: pine(b, true); break;
      case PropKind::Bush: bush(b); break;
      case PropKind::Rock: rock(b, v, false); break;
      case PropKind::SnowyRock: rock(b, v, true); break;
      case PropKind::StreetLamp: streetLamp(b); break;
      case PropKind::Snowman: snowman(b); break;
      default: break;
    }
  }));
  return o;
}

Object& buildBackdrop(engine::World& world, ArtKit& kit, const BackdropLook& look,
                      engine::Transform* parent) {
  Object& o = world.createObject("Backdrop", parent);
  // With the default look this ends in "/snow/14/600/220". Clouds are left out because the
  // mountain model is the same with or without them.
  const std::string key = "Backdrop/" + colorKey(look.mountain) + (look.snowCaps ? "/snow" : "") + "/" +
                          std::to_string(look.mountains) + "/" +
                          std::to_string(static_cast<int>(look.distance)) + "/" +
                          std::to_string(static_cast<int>(look.height));
  attachModel(o, kit.model(key, [&](ModelBuilder& b) { mountains(b, look); }));
  if (look.clouds) {
    // A child of the backdrop, so that the clouds move with the mountains when the root is moved.
    Object& sky = world.createObject("Clouds", &o.transform());
    attachModel(sky, kit.model(key + "/Clouds", [&](ModelBuilder& b) { clouds(b, look); }));
  }
  return o;
}

}  // namespace content
