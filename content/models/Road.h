#pragma once
// The road the bicycle rides: blocks of straight road with lanes, kerbs and verges, and tunnels
// over it. A block's root sits on the road's centre line at its start; the block runs from
// z = 0 to z = length. The road's surface is a generated asphalt texture with the lane
// markings painted in, repeating every few metres along the block.

#include <memory>
#include <string>

#include "content/models/ArtKit.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace content {

struct RoadLayout {
  int lanes = 4;           // one-way lanes, all traffic drives towards +z
  float laneWidth = 3.0f;  // metres
  float length = 200.0f;   // metres of one block
  float shoulder = 0.6f;   // metres of asphalt outside the edge lines, each side

  float width() const { return static_cast<float>(lanes) * laneWidth + 2.0f * shoulder; }  // kerb to kerb
  // Centre of lane `lane` (0 = leftmost) across the road, metres from the centre line.
  float laneCentre(int lane) const {
    return (static_cast<float>(lane) + 0.5f - 0.5f * static_cast<float>(lanes)) * laneWidth;
  }
};

enum class VergeKind { Sidewalk, Grass, Snow };

struct RoadLook {
  std::string name = "CityRoad";
  engine::Color asphalt = engine::Color::bytes(66, 68, 74);
  engine::Color lines = colors::white;
  engine::Color edgeLines = colors::white;
  engine::Color kerb = colors::kerb;
  VergeKind verge = VergeKind::Sidewalk;
  engine::Color vergeColor = colors::pavement;  // sidewalk paving, grass or snow
  engine::Color outerColor = colors::grass;     // the ground beyond the verge
  float snowDust = 0.0f;                        // 0..1: snow blown onto the road's edges
};

// The road's picture for `layout`'s lanes: 256 pixels across the road, 512 along
// `kRoadTextureMetres`; dashed lane lines, solid edge lines, asphalt grain.
inline constexpr float kRoadTextureMetres = 12.0f;
std::shared_ptr<engine::Texture> makeRoadTexture(const RoadLook& look, const RoadLayout& layout);

struct RoadBlockModel {
  engine::Object* root = nullptr;
  engine::Object* surface = nullptr;  // the asphalt; its material's "_MainTex" carries the markings
  float length = 0.0f;                // metres along z
  float width = 0.0f;                 // metres, kerb to kerb
  float totalWidth = 0.0f;            // metres, with verges and the ground beyond
};

RoadBlockModel buildRoadBlock(engine::World& world, ArtKit& kit, const RoadLook& look,
                              const RoadLayout& layout, engine::Transform* parent = nullptr);

struct TunnelModel {
  engine::Object* root = nullptr;  // on the centre line at the tunnel's mouth; runs to z = length
  engine::Vec3 size{0.0f};         // metres: width, height, length of the whole piece
  float innerHeight = 0.0f;        // metres of headroom under the roof
};

// A tunnel `length` metres long over a road of `layout`, under a hill of `hill` colour.
TunnelModel buildTunnel(engine::World& world, ArtKit& kit, const RoadLayout& layout, float length,
                        engine::Color hill, engine::Transform* parent = nullptr);

}  // namespace content
