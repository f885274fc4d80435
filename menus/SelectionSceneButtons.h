#pragma once
// The level-selection screen: it shows the button layout the gameplay settings name, opens the
// levels up to "UnlockedLevelsCount" (at least the first) and locks the rest, remembers the
// level the player picks and starts it with Next. Back, Store and Products leave the screen
// through the loading scene.
//
// Reads "TotalLevels" and "UnlockedLevelsCount"; writes "UnlockedLevelsCount" (1 on the first
// visit), "SelectedLevel", "StoreBackScene" and "ProductBackScene".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace menus {

class SelectionSceneButtons : public engine::Component {
 public:
  int sLevelNo = 0;                                        // the level picked, from 0
  int TotalLevels = 10;                                    // levels of the game
  engine::ObjectRef LevelButtonsParent;                    // the layout shown; its children are the levels
  std::vector<engine::ObjectRef> LevelButtons;             // the level buttons in order
  int UnlockedLevelsCount = 0;                             // levels open to play
  std::vector<engine::ObjectRef> LevelButtonStyleParents;  // alternative button layouts
  int SelectedLevelButtonStyle = 0;                        // which of them is shown
  bool NotUsed = false;                                    // no layout is set: the screen does nothing

  void start() override;

  void LevelDidSelected(int no);
  void NextButtonPressed();
  void BackButtonPress();
  void StoreButtonPressed();
  void ProductsPurchaseButtonPressed();

  static void reflect(engine::Reflector<SelectionSceneButtons>& r);

 private:
  // The layout of SelectedLevelButtonStyle shown and every other one hidden; false (logged)
  // when that layout does not exist.
  bool showChosenLayout();
  void collectButtons();
  void applyLocks();
};

}  // namespace menus
