#pragma once
// Scrolls two textures of one material of its renderer while the renderer is on.

#include <string>

#include "engine/core/Component.h"

namespace ride {

class uvscro : public engine::Component {
 public:
  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1.0f, 0.0f};
  engine::Vec2 uvAnimationRate2{1.0f, 0.0f};
  std::string textureName = "_MainTex";
  std::string textureName2 = "_MainTex";
  engine::Vec2 uvOffset{0.0f};
  engine::Vec2 uvOffset2{0.0f};

  void lateUpdate() override;
  static void reflect(engine::Reflector<uvscro>& r);
};

}  // namespace ride
