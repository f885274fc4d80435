#pragma once
// A volume that counts one coin score when the bicycle leaves it, once.

#include "engine/core/Component.h"

namespace ride {

class CoinScore : public engine::Component {
 public:
  void onTriggerExit(engine::Collider& other) override;

 private:
  bool counted_ = false;
};

}  // namespace ride
