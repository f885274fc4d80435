#pragma once
// The application framework's generic level screens a ride scene can carry: pause, level
// complete (with an optional gift card first) and level failed. The endless ride never reports
// a completed or failed level itself; these run only when a scene binds them.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ride {

class GameplayScreensHandler : public engine::Component {
 public:
  static inline engine::Ref<GameplayScreensHandler> Instance;
  static inline const engine::ClassWideState classWide{"GameplayScreensHandler",
                                                       {engine::ClassWideState::field("Instance", Instance)}};
  static constexpr float kScreenTimeScale = 0.01f;  // the game crawls behind a level screen

  engine::ObjectRef PauseScreen, GCScreen, GFScreen, RandomCardScreen;
  bool GiveCardOnLevelComplete = false;

  void start() override;

  void PauseButtonPressed();
  void ResumeButtonPressed();
  static void LevelDidCompleted();
  void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
  void GiftDidGivenNonStatic();
  void ShowLevelCompleteScreen();
  static void LevelDidFailed();
  void LevelDidFailedNonStatic() { LevelDidFailed(); }
  void RestartButtonPressed();
  void NextLevelButtonPressed();
  void HomeButtonPressed();

  static void reflect(engine::Reflector<GameplayScreensHandler>& r);

 private:
  void levelCompleted();
  void levelFailed();
};

}  // namespace ride
