#include "ride/scrollUv.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace ride {

void scrollUv::reflect(engine::Reflector<scrollUv>& r) {
  r.field("mat", &scrollUv::mat)
      .field("uvAnimationRate", &scrollUv::uvAnimationRate)
      .field("textureName", &scrollUv::textureName)
      .field("uvOffset", &scrollUv::uvOffset);
}

void scrollUv::start() {
  if (mat) return;
  if (auto* renderer = object().getComponent<engine::MeshRenderer>()) {
    renderer->material(0);  // this renderer's own copy, so other roads do not scroll with it
    mat = renderer->sharedMaterial(0);
  }
}

void scrollUv::lateUpdate() {
  uvOffset += uvAnimationRate * time().deltaTime;
  if (mat) mat->setTextureOffset(textureName, uvOffset);
}

}  // namespace ride
