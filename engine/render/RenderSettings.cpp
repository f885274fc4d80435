/*
 * Registers a scene's look with the render system while enabled; the system reads only the front
 * of its list, so among several the earliest registered still present applies.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

RenderSettings::~RenderSettings() {
  // Does nothing if onDisable has already unregistered it.
  if (system_) system_->remove(*this);
}

void RenderSettings::reflect(Reflector<RenderSettings>& r) {
  r.field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogDensity", &RenderSettings::fogDensity)
      .field("ambientLight", &RenderSettings::ambientLight)
      .field("skybox", &RenderSettings::skybox);
}

void RenderSettings::onEnable() {
  if (auto* s = engine().system<RenderSystem>()) s->add(*this);
}

void RenderSettings::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace engine
