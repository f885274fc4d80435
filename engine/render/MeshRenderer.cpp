/*
 * Registers a mesh renderer with the render and visibility systems while it is enabled, and caches
 * its world matrix and bounds. For each camera the render system calls worldMatrix(), then
 * worldBounds(), and keeps a pointer to the matrix until the pass is drawn. It sets system_ on add
 * and clears it on remove, so a null system_ means there is nothing to unregister there.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visibility.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
  if (mat) materials.push_back(std::move(mat));
}

// A copy shares the mesh and materials; it makes its own material copies when asked.

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
  r.field("mesh", &MeshRenderer::mesh).field("materials", &MeshRenderer::materials);
}

MeshRenderer::~MeshRenderer() {
  if (system_) system_->remove(*this);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(int index) const {
  if (index < 0 || index >= static_cast<int>(materials.size())) return nullptr;
  return materials[static_cast<std::size_t>(index)];
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m, int index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  // Growing leaves null gaps: index 3 set in a list of one leaves 1 and 2 null, and drawing skips
  // those parts.
  if (materials.size() <= i) materials.resize(i + 1);
  materials[i] = std::move(m);
  // The new material may be shared, so the next material() call must copy it again rather than
  // change it for others.
  if (ownCopy_.size() > i) ownCopy_[i] = false;
}

Material* MeshRenderer::material(int index) {
  if (index < 0 || index >= static_cast<int>(materials.size()) || !materials[static_cast<std::size_t>(index)])
    return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (ownCopy_.size() <= i) ownCopy_.resize(materials.size(), false);
  if (!ownCopy_[i]) {
    materials[i] = std::make_shared<Material>(*materials[i]);
    ownCopy_[i] = true;
  }
  return materials[i].get();
}

const Mat4& MeshRenderer::worldMatrix() const {
  const Transform& t = transform();
  const auto v = t.version();
  const std::uint64_t mv = mesh ? mesh->version() : 0;
  // A moved transform, a swapped mesh or an edited mesh each make both cached values stale, so
  // they refresh together.
  if (v != seenVersion_ || mesh.get() != seenMesh_ || mv != seenMeshVersion_) {
    world_ = t.localToWorld();
    worldBounds_ = mesh ? mesh->bounds().transformed(world_) : Bounds{t.position(), Vec3(0.0f)};
    seenVersion_ = v;
    seenMesh_ = mesh.get();
    seenMeshVersion_ = mv;
  }
  return world_;
}

Bounds MeshRenderer::worldBounds() const {
  // Called only to refresh worldBounds_ before it is returned.
  worldMatrix();
  return worldBounds_;
}

void MeshRenderer::onEnable() {
  if (auto* s = engine().system<RenderSystem>()) s->add(*this);
  if (auto* vis = engine().system<Visibility>()) {
    vis->addRenderer(*this, [this](Bounds& out) {
      if (!mesh) return false;
      out = worldBounds();
      return true;
    });
  }
}

void MeshRenderer::onDisable() {
  if (system_) system_->remove(*this);
  if (auto* vis = engine().system<Visibility>()) vis->removeRenderer(*this);
}

bool MeshRenderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const auto* vis = engine().system<Visibility>();
  return vis && vis->isVisible(*this);
}

}  // namespace engine
