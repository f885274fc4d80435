#pragma once
// Turns the scene's sky slowly about the vertical: the sky material's "_Rotation" grows by
// RotationSpeed degrees each second of game time, from the value it had at the start. It
// follows whichever sky the scene shows, so a sky the weather puts up keeps turning.

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace cockpit {

class SkyboxRotation : public engine::Component {
 public:
  float RotationSpeed = 1.0f;     // degrees per second
  float StartingRotation = 0.0f;  // degrees: the sky's rotation now

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<SkyboxRotation>& r);

 private:
  engine::Material* sky() const;  // null when the scene shows no sky
};

}  // namespace cockpit
