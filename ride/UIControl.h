#pragma once
// The ride's heads-up display: the close-call and coin scores with their "+N" pop-up, the
// nitrous effect the bicycle switches, the needle state, and at the end of the ride the final
// score, the best distance and the coin award paid into the wallet. The single instance of the
// ride is UIControl::Static.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace ride {

class UIControl : public engine::Component {
 public:
  static inline engine::Ref<UIControl> Static;

  engine::ObjectRef pauseMenu, pauseController, pauseButton;
  engine::ObjectRef coinIngameCointainer, distanceInGameContainer, NitrousUiParent;
  engine::ObjectRef TutorialParent;
  engine::ObjectRef NitrousParticle;  // switched by the bicycle
  engine::ObjectRef incrementScore;   // the "+N" pop-up; its text is on it or a child
  engine::ObjectRef Loading, GameEndMenu;
  engine::Ref<engine::Text> ScoreText, coinScore;
  engine::Ref<engine::Text> finalScoreText, coinsAward, bestDistance;

  int neddleIndex = 0;      // 0 normal, 1 braking; written by the bicycle
  int totalScore = 0;       // close-call points of this ride
  int totalCoinScore = 0;   // coin scores of this ride

  void onEnable() override;
  void onDisable() override;

  // Close-call points by "SelectedBus": 0 → 10, 1 → 20, 2 → 40, anything else → 15.
  static int closeCallPoints(int selectedBus);

  void SetScore(int unused);
  void SetCoinScore(int unused);
  void gameOverStatus();
  void onGameEnd();
  void RestartClick();

  static void reflect(engine::Reflector<UIControl>& r);

 private:
  void popUp(const std::string& text);
  void playScoreTick();
  engine::Event<>::Token endToken_ = 0;
};

}  // namespace ride
