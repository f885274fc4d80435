#pragma once
// A water trigger volume that tells a swimmer it touches it: on enter it sends `enterMessage`
// and on exit `exitMessage` to the object of the rigid body that entered ("the upper water"
// and "the surface" of a tank each have one).

#include <string>

#include "engine/core/Component.h"

namespace tools {

class WaterVolume : public engine::Component {
 public:
  std::string enterMessage;
  std::string exitMessage;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Reflector<WaterVolume>& r);
};

}  // namespace tools
