/*
 * Adds a light to the engine's RenderSystem when it is enabled, if there is one; disabling and
 * destruction both take it out again, unless system_ is null.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light::~Light() {
  if (system_) system_->remove(*this);
}

void Light::reflect(Reflector<Light>& r) {
  r.field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle);
}

void Light::onEnable() {
  if (auto* s = engine().system<RenderSystem>()) s->add(*this);
}

void Light::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace engine
