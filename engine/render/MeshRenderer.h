#pragma once
// Draws a mesh with materials at its object's placement: material i paints submesh i (the last
// material paints any further parts). Switching the renderer off (or hiding its object) stops
// drawing it; the renderer then counts as out of view.
//
// Materials are shared: `sharedMaterial` changes every renderer using it, while `material()`
// gives this renderer its own copy on first use (a button that swaps its own texture).
//
// When a renderer that some camera saw stops being seen by every camera, the components of its
// object get onBecameInvisible (traffic and coins remove themselves that way): renderers and
// cameras register with the engine's Visibility system (engine/physics) when there is one.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderSystem;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat);
  ~MeshRenderer() override;

  static void reflect(Reflector<MeshRenderer>& r);

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;

  std::shared_ptr<Material> sharedMaterial(int index = 0) const;
  void setSharedMaterial(std::shared_ptr<Material> m, int index = 0);
  // This renderer's own copy of material `index`, made on first use; null when there is none.
  Material* material(int index = 0);

  Bounds worldBounds() const;
  // Seen by at least one camera at the last visibility check (false without a Visibility system).
  bool isVisible() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  std::size_t slot_ = 0;       // index in the system's list
  std::vector<bool> ownCopy_;  // which materials are this renderer's own copies
  // World placement, refreshed when the transform's version moves.
  mutable unsigned long long seenVersion_ = ~0ull;
  mutable std::uint64_t seenMeshVersion_ = ~0ull;
  mutable const Mesh* seenMesh_ = nullptr;
  mutable Mat4 world_{1.0f};
  mutable Bounds worldBounds_;
  const Mat4& worldMatrix() const;
};

}  // namespace engine
