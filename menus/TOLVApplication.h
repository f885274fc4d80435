#pragma once
// The way between scenes through the loading scene, and the run's class-wide menu state.
//
// LoadLevel stores the target under "TOLVSceneToLoadName" and opens the loading scene; the
// loading scene reads the target back at its start (storedTargetScene), so nothing but the
// settings store carries the choice across the load.

#include <string>
#include <string_view>

#include "engine/core/ClassWideState.h"

namespace engine {
class Engine;
}

namespace menus {

class TOLVApplication {
 public:
  static constexpr std::string_view kLoadingScene = "TOLVInGameLoadingAnimated";
  static constexpr std::string_view kMainMenuScene = "MainMenu";

  // Times the main menu's buttons started in this run (counted by the main menu itself).
  static inline int MainMenuDisplayCount = 0;
  static inline const engine::ClassWideState classWide{
      "TOLVApplication", {engine::ClassWideState::field("MainMenuDisplayCount", MainMenuDisplayCount)}};

  // Stores `name` as the scene to open and opens the loading scene (replacing this one).
  static void LoadLevel(engine::Engine& engine, std::string_view name);

  // The scene the loading scene is to open. A stored name that is empty or not in the scene
  // list would leave the player on the loading screen for ever, so it logs an error and gives
  // the main menu instead.
  static std::string storedTargetScene(engine::Engine& engine);
};

}  // namespace menus
