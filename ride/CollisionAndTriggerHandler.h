#pragma once
// Runs configured calls when an object with exactly `comparingTag` enters its trigger or
// touches it, at most once per 3 seconds each, optionally only once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationBinding.h"

namespace ride {

class CollisionAndTriggerHandler : public engine::Component {
 public:
  std::string comparingTag = "PlayerCar";
  bool isCollisionToBeCalled = true;
  bool isDestroyAfterCollision = false;
  std::vector<engine::OperationBinding> collisionCallBack;
  bool isTriggerToBeCalled = true;
  bool isDestroyAfterTrigger = false;
  std::vector<engine::OperationBinding> triggerCallBack;

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& contact) override;
  void resetTriggerBool();
  void resetColliderBool();

  static void reflect(engine::Reflector<CollisionAndTriggerHandler>& r);
};

}  // namespace ride
