#pragma once
// Procedural meshes for the game's low-poly models: bicycles, cars, trucks, buses, trees,
// buildings, coins, road and lane markings. Every builder centres its shape on the origin,
// has outward-facing triangles, and gives texture coordinates 0..1 per face (the plane repeats).
// Combine shapes into one model with Mesh::append.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::meshes {

// A box of `size` metres.
Mesh box(const Vec3& size = Vec3(1.0f));
// A flat rectangle in the x-z plane facing up (+y), `width` along x, `length` along z; texture
// coordinates run 0..uvRepeat (a road texture repeats along its length).
Mesh plane(float width, float length, Vec2 uvRepeat = Vec2(1.0f));
// Along the y axis, `height` metres tall, with flat caps.
Mesh cylinder(float radius, float height, int segments = 16);
// Base at y = -height/2, tip at +height/2.
Mesh cone(float radius, float height, int segments = 16);
Mesh sphere(float radius, int segments = 16, int rings = 8);
// A thick washer about the y axis: a hole of `innerRadius`, `height` metres thick (tyres, coin rims).
Mesh ring(float innerRadius, float outerRadius, float height, int segments = 24);
// A side profile in the x-y plane (metres; any winding, no self-crossing) pushed out `depth`
// metres along z, centred: car bodies, bus and truck silhouettes, arrows.
Mesh extrude(const std::vector<Vec2>& outline, float depth);

inline std::shared_ptr<Mesh> shared(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

}  // namespace engine::meshes
