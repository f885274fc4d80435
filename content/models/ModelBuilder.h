#pragma once
// Puts a model together from the engine's primitive meshes: each piece is placed and painted,
// and pieces of the same paint become one part of one mesh, so a whole car body draws with one
// call per paint. A finished model is a mesh and its materials, ready for a MeshRenderer.

#include <memory>
#include <string>
#include <vector>

#include "content/models/Palette.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

struct Model {
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<std::shared_ptr<engine::Material>> materials;  // one per part of the mesh
  bool empty() const { return !mesh || mesh->indices.empty(); }
};

// Placement of a piece: move, turn (Euler degrees, z then x then y) and scale.
engine::Mat4 place(const engine::Vec3& position, const engine::Vec3& eulerDegrees = engine::Vec3(0.0f),
                   const engine::Vec3& scale = engine::Vec3(1.0f));
// Places a y-axis primitive of unit height so that it runs from `a` to `b`.
engine::Mat4 span(const engine::Vec3& a, const engine::Vec3& b);

class ModelBuilder {
 public:
  explicit ModelBuilder(Palette& palette) : palette_(&palette) {}

  Palette& palette() const { return *palette_; }

  ModelBuilder& add(const engine::Mesh& shape, const engine::Mat4& placement,
                    const std::shared_ptr<engine::Material>& material);
  ModelBuilder& add(const engine::Mesh& shape, const engine::Mat4& placement, engine::Color paint) {
    return add(shape, placement, palette_->paint(paint));
  }
  // Shortcuts for the pieces models are mostly made of. Sizes in metres.
  ModelBuilder& box(const engine::Vec3& centre, const engine::Vec3& size, engine::Color paint,
                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
  ModelBuilder& box(const engine::Vec3& centre, const engine::Vec3& size,
                    const std::shared_ptr<engine::Material>& material,
                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
  // A round tube from a to b (frames, poles, arms).
  ModelBuilder& rod(const engine::Vec3& a, const engine::Vec3& b, float radius, engine::Color paint,
                    int segments = 6);
  // A box from a to b, `thickness` square (flat-shaded struts, spokes).
  ModelBuilder& bar(const engine::Vec3& a, const engine::Vec3& b, float thickness, engine::Color paint);

  bool empty() const { return pieces_ == 0; }
  Model finish(std::string name);

 private:
  Palette* palette_;
  engine::Mesh mesh_;
  std::vector<std::shared_ptr<engine::Material>> materials_;
  int pieces_ = 0;
};

// Adds a renderer drawing `model` to `object`; null when the model is empty.
engine::MeshRenderer* attachModel(engine::Object& object, const Model& model);

}  // namespace content
