/*
 * Advances two texture offsets at their own rates and writes both to one material. The offsets
 * keep growing while the renderer is off, so the textures reappear as if they had scrolled on.
 */
#include "ride/uvscro.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace ride {

void uvscro::reflect(engine::Reflector<uvscro>& r) {
  r.field("textureName", &uvscro::textureName)
      .field("textureName2", &uvscro::textureName2)
      .field("materialIndex", &uvscro::materialIndex)
      .field("uvAnimationRate", &uvscro::uvAnimationRate)
      .field("uvAnimationRate2", &uvscro::uvAnimationRate2)
      .field("uvOffset", &uvscro::uvOffset)
      .field("uvOffset2", &uvscro::uvOffset2);
}

void uvscro::lateUpdate() {
  const float dt = time().deltaTime;
  uvOffset += uvAnimationRate * dt;
  uvOffset2 += uvAnimationRate2 * dt;
  auto* renderer = object().getComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->enabled()) return;
  if (engine::Material* m = renderer->material(materialIndex)) {
    m->setTextureOffset(textureName, uvOffset);
    // When both names are equal, as by default, this write replaces the one before.
    m->setTextureOffset(textureName2, uvOffset2);
  }
}

}  // namespace ride
