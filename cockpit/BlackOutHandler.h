#pragma once
// Sits on the ride's black-out overlay (the full-screen cover shown on each change of view).
// HideBO takes the overlay away; the overlay's fade calls it when it has faded out.

#include "engine/core/Component.h"

namespace cockpit {

class BlackOutHandler : public engine::Component {
 public:
  void HideBO();

  static void reflect(engine::Reflector<BlackOutHandler>& r);
};

}  // namespace cockpit
