#pragma once
// A scene's look: distance fog, ambient light and the sky. One of these sits on an object of
// each scene that wants them; it leaves with its scene. The weather switches fog and the sky
// here (fog densities of 0.015 and 0.005 for fog and rain). Without one, a scene has no fog,
// a soft grey ambient light and cameras that clear to the sky show their background colour.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSystem;

class RenderSettings : public Component {
 public:
  RenderSettings() = default;
  ~RenderSettings() override;

  bool fog = false;
  Color fogColor = Color::bytes(128, 128, 128);
  float fogDensity = 0.01f;  // per metre; exponential-squared: visibility exp(-(density × distance)²)
  Color ambientLight = Color::bytes(54, 58, 66);
  std::shared_ptr<Material> skybox;  // a material of shading Sky; null: background colour

  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<RenderSettings>& r);

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
