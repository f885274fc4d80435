/*
 * Takes the sky's starting angle once, then advances it every frame and writes it to the sky in
 * use.
 */
#include "cockpit/SkyboxRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace cockpit {

void SkyboxRotation::reflect(engine::Reflector<SkyboxRotation>& r) {
  r.field("RotationSpeed", &SkyboxRotation::RotationSpeed)
      .field("StartingRotation", &SkyboxRotation::StartingRotation);
}

// Looked up at each call and not kept, so a replaced sky is never written to by mistake.
engine::Material* SkyboxRotation::sky() const {
  auto* render = engine().system<engine::RenderSystem>();
  engine::RenderSettings* settings = render ? render->sceneSettings() : nullptr;
  return settings ? settings->skybox.get() : nullptr;
}

void SkyboxRotation::start() {
  if (engine::Material* m = sky()) StartingRotation = m->getFloat(engine::Material::kRotation);
}

void SkyboxRotation::update() {
  // The angle lives in this field, so a new sky continues from it and not from its own rotation.
  StartingRotation += RotationSpeed * time().deltaTime;
  if (engine::Material* m = sky()) m->setFloat(engine::Material::kRotation, StartingRotation);
}

}  // namespace cockpit
