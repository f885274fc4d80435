#pragma once
// Sits on the "+N" pop-up and hides it; the pop-up's own animation or a control calls it.

#include "engine/core/Component.h"

namespace ride {

class IncrementScoreHandler : public engine::Component {
 public:
  void HideIncScore();
  static void reflect(engine::Reflector<IncrementScoreHandler>& r);
};

}  // namespace ride
