#pragma once
// Shows an object on the first visit of its scene only, in this run or any later one: the
// scene's name is kept in the settings store once it has been seen.

#include "engine/core/Component.h"

namespace menus {

class FirstTimeSceneLoad : public engine::Component {
 public:
  engine::ObjectRef OnLoad;

  void start() override;

  static void reflect(engine::Reflector<FirstTimeSceneLoad>& r);
};

}  // namespace menus
