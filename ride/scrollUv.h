#pragma once
// Scrolls a texture of its renderer's material, after every frame's updates.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace ride {

class scrollUv : public engine::Component {
 public:
  engine::Vec2 uvAnimationRate{1.0f, 0.0f};  // texture units per second
  std::string textureName = "_MainTex";
  std::shared_ptr<engine::Material> mat;  // taken from the renderer when unset
  engine::Vec2 uvOffset{0.0f};

  void start() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<scrollUv>& r);
};

}  // namespace ride
