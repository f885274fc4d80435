/*
 * Builds the road's geometry and paints its surface. A road block takes a texture painted pixel by
 * pixel from a table of column kinds, noise and snow cover, lays it on one plane, and adds
 * mirrored kerbs, verges and outer ground. A tunnel is sized from the same layout, so its walls
 * clear the kerbs. Models and materials are requested from the kit under string keys, which have
 * to tell apart everything that changes the result.
 */
#include "content/models/Road.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace meshes = engine::meshes;

namespace {

constexpr int kTextureWidth = 256;
constexpr int kTextureHeight = 512;

// Scrambles the bits with shifts and odd multipliers, so neighbouring inputs give unrelated
// outputs. Unsigned overflow wraps, which the mixing depends on.
std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16u;
  x *= 0x7feb352du;
  x ^= x >> 15u;
  x *= 0x846ca68bu;
  x ^= x >> 16u;
  return x;
}

// A repeatable random value from 0 to 1 for a pixel: the low byte of the hash over 255. The same
// coordinates give the same value, so the picture comes out alike on each run.
float grain(int x, int y) {
  return static_cast<float>(
             mix(static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) &
             0xffu) /
         255.0f;
}

// Smooth noise 0..1 with features `cell` pixels wide, from a grid of random values that
// wraps across the texture, so the road repeats without a seam.
class SmoothNoise {
 public:
  // The cell size has to divide both 256 and 512, or the last pixels would fall outside the grid.
  // A cell of 8 gives 32 by 64 values, a cell of 64 gives 4 by 8.
  SmoothNoise(int cell, std::uint32_t seed)
      : cell_(cell),
        cellsX_(kTextureWidth / cell),
        cellsY_(kTextureHeight / cell),
        grid_(static_cast<std::size_t>(cellsX_ * cellsY_)) {
    for (int j = 0; j < cellsY_; ++j)
      for (int i = 0; i < cellsX_; ++i)
        grid_[static_cast<std::size_t>(j * cellsX_ + i)] = grain(i * 7 + static_cast<int>(seed), j * 13);
    for (int k = 0; k < cell; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(cell);
      // The smoothstep curve, tabulated once per pixel offset: it is flat at both ends, so no
      // creases show at the cell borders. A quarter of the way in, the weight is 0.156 rather than
      // 0.25.
      ease_.push_back(f * f * (3.0f - 2.0f * f));
    }
  }
  // Blends the four grid values around the pixel, first across and then along. x and y must lie
  // inside the texture, since only the neighbour's index wraps.
  float at(int x, int y) const {
    const int cx = x / cell_, cy = y / cell_;
    const int nx = (cx + 1) % cellsX_, ny = (cy + 1) % cellsY_;
    const float sx = ease_[static_cast<std::size_t>(x % cell_)],
                sy = ease_[static_cast<std::size_t>(y % cell_)];
    const float* g = grid_.data();
    const float a = g[cy * cellsX_ + cx], b = g[cy * cellsX_ + nx], c = g[ny * cellsX_ + cx],
                d = g[ny * cellsX_ + nx];
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
  }

 private:
  int cell_, cellsX_, cellsY_;
  std::vector<float> grid_;
  std::vector<float> ease_;
};

std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>((v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v) * 255.0f + 0.5f);
}

// Lengths go in as whole centimetres. The look's colours and snow dust are not in the key, so
// looks that differ need different names.
std::string layoutKey(const RoadLook& look, const RoadLayout& layout) {
  return look.name + "/" + std::to_string(layout.lanes) + "x" +
         std::to_string(static_cast<int>(layout.laneWidth * 100)) + "/" +
         std::to_string(static_cast<int>(layout.shoulder * 100));
}

}  // namespace

std::shared_ptr<engine::Texture> makeRoadTexture(const RoadLook& look, const RoadLayout& layout) {
  const float width = layout.width();
  // With the default layout the road is 13.2 m wide, about 19.4 pixels per metre across; along it
  // there are 42.7, so the two directions need their own scale.
  const float pxPerMetreX = static_cast<float>(kTextureWidth) / width;
  const float pxPerMetreY = static_cast<float>(kTextureHeight) / kRoadTextureMetres;
  const float lineHalf = 0.08f * pxPerMetreX;             // lines 16 cm wide
  const int dash = static_cast<int>(4.0f * pxPerMetreY);  // 4 m painted, 8 m gap

  // What each column of the road is: asphalt, a darker tyre track, an edge line or a lane line;
  // and how much snow the verge blows onto it.
  enum Kind : std::uint8_t { kAsphalt, kTrack, kEdge, kDash };
  std::vector<Kind> kind(kTextureWidth, kAsphalt);
  std::vector<float> snow(kTextureWidth, 0.0f);
  for (int x = 0; x < kTextureWidth; ++x) {
    const float fx = static_cast<float>(x) + 0.5f;
    const float metres = fx / pxPerMetreX - layout.shoulder;
    // Position within the lane, 0 to 1. Adding four lane widths keeps the value positive on the
    // left shoulder, where fmod would otherwise return a negative remainder.
    const float inLane = std::fmod(metres + layout.laneWidth * 4.0f, layout.laneWidth) / layout.laneWidth;
    // Two wheel tracks per lane: for a 3 m lane they are centred 0.84 m and 2.16 m in, each 0.48 m
    // wide.
    if (metres > 0.0f && metres < layout.laneWidth * static_cast<float>(layout.lanes) &&
        (std::fabs(inLane - 0.28f) < 0.08f || std::fabs(inLane - 0.72f) < 0.08f))
      kind[static_cast<std::size_t>(x)] = kTrack;
    // Lines are assigned after the tracks, so paint wins wherever both claim a column.
    if (std::fabs(fx - layout.shoulder * pxPerMetreX) <= lineHalf ||
        std::fabs(fx - (width - layout.shoulder) * pxPerMetreX) <= lineHalf)
      kind[static_cast<std::size_t>(x)] = kEdge;
    // Starts at 1 because dividers lie only between lanes: four lanes get three, and a single lane
    // gets none.
    for (int i = 1; i < layout.lanes; ++i)
      if (std::fabs(fx - (layout.shoulder + layout.laneWidth * static_cast<float>(i)) * pxPerMetreX) <=
          lineHalf)
        kind[static_cast<std::size_t>(x)] = kDash;
    const float edge =
        std::min(static_cast<float>(x), static_cast<float>(kTextureWidth - 1 - x)) / pxPerMetreX;
    // Cover fades from full at the kerb to none 1.2 m in. At 0.3 m it is 0.75, which a snowDust of
    // 0.5 brings down to 0.375.
    snow[static_cast<std::size_t>(x)] = std::clamp((1.2f - edge) / 1.2f, 0.0f, 1.0f) * look.snowDust;
  }

  const SmoothNoise patches(8, 3), wear(64, 11);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTextureWidth * kTextureHeight * 4));
  for (int y = 0; y < kTextureHeight; ++y) {
    // Rows are stored top down.
    std::uint8_t* row = rgba.data() + static_cast<std::size_t>((kTextureHeight - 1 - y) * kTextureWidth * 4);
    for (int x = 0; x < kTextureWidth; ++x) {
      const float fine = grain(x, y) - 0.5f;
      const Kind k = kind[static_cast<std::size_t>(x)];
      Color base = look.asphalt;
      float by = 0.0f;
      // Dashes fill the first 170 rows of the 512; in the remaining rows a divider column falls
      // through to plain asphalt.
      if (k == kEdge || (k == kDash && y < dash)) {
        base = k == kEdge ? look.edgeLines : look.lines;
        by = fine * 0.08f;
      } else {
        // Fine grain stays faint (it shimmers in the distance); the broad patches carry the look.
        by = fine * 0.03f + (patches.at(x, y) - 0.5f) * 0.035f + (wear.at(x, y) - 0.5f) * 0.05f -
             (k == kTrack ? 0.025f : 0.0f);
      }
      const float cover = snow[static_cast<std::size_t>(x)];
      // Cover acts as a probability: at 0.375, roughly three in eight spots turn white. Halving
      // the coordinates makes spots of 2 by 2 pixels, and the offset of 977 keeps them from
      // following the fine grain. Snow comes last, so it also hides the markings.
      if (cover > 0.0f && grain(x / 2, y / 2 + 977) < cover) {
        base = colors::snow;
        by = -0.05f * (fine + 0.5f);
      }
      std::uint8_t* p = row + x * 4;
      p[0] = toByte(base.r + by);
      p[1] = toByte(base.g + by);
      p[2] = toByte(base.b + by);
      p[3] = 255;
    }
  }
  auto t = engine::Texture::fromRgbaRows(kTextureWidth, kTextureHeight, rgba,
                                         static_cast<std::size_t>(kTextureWidth * 4),
                                         "Road/" + layoutKey(look, layout));
  if (!t)
    t = std::make_shared<engine::Texture>(kTextureWidth, kTextureHeight,
                                          look.asphalt);  // logged by the engine
  return t;
}

RoadBlockModel buildRoadBlock(engine::World& world, ArtKit& kit, const RoadLook& look,
                              const RoadLayout& layout, engine::Transform* parent) {
  RoadBlockModel m;
  m.length = layout.length;
  m.width = layout.width();
  const float L = layout.length, hw = m.width * 0.5f;
  const float vergeWidth = look.verge == VergeKind::Sidewalk ? 5.0f : 3.0f;
  const float outerWidth = 60.0f;
  // Kerb, verge and outer ground count on both sides: the default sidewalk block comes to 13.2 + 2
  // * 65.3 = 143.8 m.
  m.totalWidth = m.width + 2.0f * (0.3f + vergeWidth + outerWidth);

  m.root = &world.createObject("RoadBlock", parent);
  m.surface = &world.createObject("RoadSurface", &m.root->transform());
  auto material = kit.palette.textured("Road/" + layoutKey(look, layout), [&] {
    auto mat = std::make_shared<engine::Material>(colors::white);
    mat->name = "Road/" + look.name;
    mat->setMainTexture(makeRoadTexture(look, layout));
    return mat;
  });
  auto* surface = m.surface->addComponent<engine::MeshRenderer>();
  surface->mesh =
      kit.model("Road/Surface/" + layoutKey(look, layout) + "/" + std::to_string(static_cast<int>(L)),
                [&](ModelBuilder& b) {
                  // One repeat across and L / 12 along keeps the dashes the same length whatever
                  // the block's length.
                  b.add(meshes::plane(m.width, L, Vec2(1.0f, L / kRoadTextureMetres)),
                        place(Vec3(0, 0, L * 0.5f)), material);
                })
          .mesh;
  // Only the mesh was taken from the model, so the renderer has to be given the material
  // separately.
  surface->materials = {material};

  Object& sides = world.createObject("Verges", &m.root->transform());
  const std::string key =
      "Road/Verges/" + layoutKey(look, layout) + "/" + std::to_string(static_cast<int>(L));
  attachModel(sides, kit.model(key, [&](ModelBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
      // Kerb stones: alternate light and dark every 2 m on the countryside and snow roads.
      const float kerbX = s * (hw + 0.15f);
      if (look.verge == VergeKind::Sidewalk) {
        b.box(Vec3(kerbX, 0.075f, L * 0.5f), Vec3(0.3f, 0.15f, L), look.kerb);
      } else {
        // Stones are centred at 1, 3, 5 m and so on; a 200 m block gets 100 on each side.
        for (int i = 0; i < static_cast<int>(L / 2.0f); ++i)
          b.box(Vec3(kerbX, 0.06f, 1.0f + 2.0f * static_cast<float>(i)), Vec3(0.3f, 0.12f, 2.0f),
                i % 2 == 0 ? look.kerb : (look.verge == VergeKind::Snow ? colors::red : colors::darkMetal));
      }
      // The verge beside the kerb, then the open ground beyond.
      const float vergeX = s * (hw + 0.3f + vergeWidth * 0.5f);
      // Sidewalk paving is level with the top of its 15 cm kerb; grass and snow lie just above the
      // outer ground.
      const float vergeY = look.verge == VergeKind::Sidewalk ? 0.15f : 0.02f;
      b.add(meshes::plane(vergeWidth, L), place(Vec3(vergeX, vergeY, L * 0.5f)), look.vergeColor);
      if (look.verge == VergeKind::Sidewalk) {
        // Paving joints every 2.5 m, flat on the paving: a 6 mm box's sides are never seen, and
        // they cost five times the triangles along every metre of the street.
        for (int i = 0; i < static_cast<int>(L / 2.5f); ++i)
          b.add(meshes::plane(vergeWidth, 0.08f),
                place(Vec3(vergeX, vergeY + 0.006f, 2.5f * static_cast<float>(i))), colors::concrete);
      }
      if (look.verge == VergeKind::Snow) {
        // A low bank of ploughed snow along the kerb.
        b.add(meshes::box(Vec3(1.6f, 0.5f, L)),
              place(Vec3(s * (hw + 1.3f), 0.1f, L * 0.5f), Vec3(0, 0, s * 12.0f)), colors::snow);
      }
      b.add(meshes::plane(outerWidth, L),
            place(Vec3(s * (hw + 0.3f + vergeWidth + outerWidth * 0.5f), 0.0f, L * 0.5f)), look.outerColor);
    }
  }));
  return m;
}

TunnelModel buildTunnel(engine::World& world, ArtKit& kit, const RoadLayout& layout, float length, Color hill,
                        engine::Transform* parent) {
  TunnelModel m;
  const float hw = layout.width() * 0.5f + 1.2f;  // a walkway each side
  const float wallHeight = 5.0f, arch = 2.2f;
  m.innerHeight = wallHeight + arch;
  const float outer = hw + 1.5f;
  const float hillHeight = m.innerHeight + 6.0f;
  // The 40 m is the hill's 20 m slope on each side, so it has to change together with slope below.
  m.size = Vec3(outer * 2.0f + 40.0f, hillHeight, length);
  m.root = &world.createObject("Tunnel", parent);
  // The layout shapes the tunnel only through hw, so that stands in for it here. A height that
  // stops being constant would have to join the key.
  const std::string key = "Tunnel/" + std::to_string(static_cast<int>(hw * 100)) + "/" +
                          std::to_string(static_cast<int>(length)) + "/" + colorKey(hill);
  attachModel(*m.root, kit.model(key, [&](ModelBuilder& b) {
    const float L = length;
    // Walls and the walkways at their feet.
    for (float s : {-1.0f, 1.0f}) {
      b.box(Vec3(s * (hw + 0.4f), wallHeight * 0.5f, L * 0.5f), Vec3(0.8f, wallHeight, L),
            colors::tunnelWall);
      // Fills the 1.2 m added to hw, from the road's edge to the wall.
      b.box(Vec3(s * (hw - 0.6f), 0.2f, L * 0.5f), Vec3(1.2f, 0.4f, L), colors::concrete);
      // Stands 2.5 cm proud of the wall, so the two faces do not coincide and flicker.
      b.box(Vec3(s * (hw - 0.01f), 1.2f, L * 0.5f), Vec3(0.03f, 0.4f, L), colors::orange);  // a painted band
    }
    // The arched roof in five flat pieces.
    const int pieces = 5;
    for (int i = 0; i < pieces; ++i) {
      // The half circle is cut into 36 degree steps, from the right wall over to the left, and
      // flattened to the arch's height.
      const float a0 = glm::pi<float>() * static_cast<float>(i) / pieces;
      const float a1 = glm::pi<float>() * static_cast<float>(i + 1) / pieces;
      const Vec3 p0(std::cos(a0) * (hw + 0.4f), wallHeight + std::sin(a0) * arch, 0);
      const Vec3 p1(std::cos(a1) * (hw + 0.4f), wallHeight + std::sin(a1) * arch, 0);
      const Vec3 mid = (p0 + p1) * 0.5f;
      const float w = glm::length(p1 - p0);
      // The pieces run right to left, so the middle one gets 180 degrees; a box looks the same
      // after a half turn.
      const float tilt = glm::degrees(std::atan2(p1.y - p0.y, p1.x - p0.x));
      // The extra 10 cm of width makes neighbouring pieces overlap and closes the wedge at each
      // joint.
      b.box(Vec3(mid.x, mid.y, L * 0.5f), Vec3(w + 0.1f, 0.6f, L), colors::tunnelWall, Vec3(0, 0, tilt));
    }
    // Two rows of lamps along the ceiling.
    auto lamp = b.palette().glow(colors::windowLit);
    // Lamps are 2 m long, so stopping at L - 1 keeps the last one inside the tube. A 60 m tunnel
    // has ten in each row.
    for (float z = 3.0f; z < L - 1.0f; z += 6.0f)
      for (float s : {-1.0f, 1.0f})
        b.box(Vec3(s * hw * 0.45f, wallHeight + arch * 0.75f, z), Vec3(0.5f, 0.12f, 2.0f), lamp);
    // Portals at both mouths and the hill over the tube.
    for (float z : {0.0f, L}) {
      // Pushes the portal outwards at either end, so its 1 m depth lies beyond the tube rather
      // than in it.
      const float face = z == 0.0f ? -0.5f : 0.5f;
      for (float s : {-1.0f, 1.0f})
        b.box(Vec3(s * (outer + 0.3f), m.innerHeight * 0.5f + 0.5f, z + face),
              Vec3(3.0f, m.innerHeight + 1.0f, 1.0f), colors::concrete);
      // The lintel ends flush with the outer faces of the side posts, and its top is at the height
      // where the hill's cut begins.
      b.box(Vec3(0, m.innerHeight + 0.9f, z + face), Vec3(outer * 2.0f + 3.6f, 1.8f, 1.0f), colors::concrete);
      b.box(Vec3(0, m.innerHeight + 1.85f, z + face * 1.4f), Vec3(outer * 2.0f + 3.8f, 0.2f, 0.5f),
            colors::yellow);
    }
    const float slope = 20.0f;
    // The hill has the tube cut out of it, so the mouths stay open.
    const float cut = m.innerHeight + 1.8f;
    // The outline goes in along the ground, up and over the tube, out to the far foot and back
    // across the hilltop, as a single closed shape. It is 1 m shorter than the tunnel, so the hill
    // does not reach the portals' outer faces.
    b.add(meshes::extrude({{-outer - slope, 0.0f},
                           {-outer, 0.0f},
                           {-outer, cut},
                           {outer, cut},
                           {outer, 0.0f},
                           {outer + slope, 0.0f},
                           {outer + 2.0f, hillHeight},
                           {-outer - 2.0f, hillHeight}},
                          L - 1.0f),
          place(Vec3(0, 0.02f, L * 0.5f)), hill);
  }));
  return m;
}

}  // namespace content
