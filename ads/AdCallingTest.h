#pragma once
// The ad test screen's direct calls: every moment, every network and the banners by operation
// name, so a developer's button or a message reaches each path of the ad layer by hand.
// `AdCallingTestJS` makes the same eight moment calls through the scripts' bridge instead.

#include "engine/core/Component.h"

namespace ads {

class AdCallingTest : public engine::Component {
 public:
  void ShowGameStartedAdd();
  void ShowStartButtonPressAdd();
  void ShowSelectionScreenEntredAd();
  void ShowGamePlayStartAdd();
  void ShowGamePausedAdd();
  void ShowGameCompleteScreenAdd();
  void ShowGameFaillScreenAdd();
  void ShowBackToMainMenuScreenAdd();
  void ShowExitButtonMainMenuAd();
  void ShowExitButtonGameplayAd();
  void ShowAdmobIntestetial();
  void ShowVexaAds();
  void ShowChartboost();
  void ShowVungleAd();
  void ShowAppLovin();
  void ShowAdColony();
  void ShowBanner();
  void HideBanner();
  void ShowApplovinBanner();
  static void reflect(engine::Reflector<AdCallingTest>& r);
};

class AdCallingTestJS : public engine::Component {
 public:
  void ShowGameStartedAdd();
  void ShowStartButtonPressAdd();
  void ShowSelectionScreenEntredAd();
  void ShowGamePlayStartAdd();
  void ShowGamePausedAdd();
  void ShowGameCompleteScreenAdd();
  void ShowGameFaillScreenAdd();
  void ShowBackToMainMenuScreenAdd();
  static void reflect(engine::Reflector<AdCallingTestJS>& r);
};

}  // namespace ads
