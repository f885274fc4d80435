#pragma once
// The main menu's way into the stunt park: opens it through the loading scene.

#include <string>

#include "engine/core/Component.h"

namespace bicycle {

class StuntParkEntrance : public engine::Component {
 public:
  static constexpr const char* kSceneName = "StuntPark";
  std::string SceneName = kSceneName;

  void OpenStuntPark();

  static void reflect(engine::Reflector<StuntParkEntrance>& r);
};

}  // namespace bicycle
