#pragma once
// The moments of play that ask the ad layer for an advertisement. The rest of the game calls one
// class-wide operation per moment, at the moment it happens; which network serves it, the delay
// between ads and the failure order come from the advertisement settings. Every moment is logged
// ("Ad moment GameFail") and handed to the run's ad layer (`intance`); without an installed
// layer (a test of one scene) the moment is only logged.

#include <functional>
#include <string>

#include "ads/AdvertisementTypes.h"
#include "engine/core/ClassWideState.h"

namespace ads {

class AdLayer;

class AdInitializer {
 public:
  static inline bool initialized = false;    // the network clients have been started
  static inline AdLayer* intance = nullptr;  // the run's ad layer, while it is installed
  static inline const engine::ClassWideState classWide{
      "AdInitializer", {engine::ClassWideState::field("initialized", initialized)}};

  // One per moment, in the order of play.
  static void ShowGameStartedAdd();
  static void ShowStartButtonPressAdd();
  static void ShowSelectionScreenEntredAd();
  static void ShowGamePlayStartAdd();
  static void ShowGamePausedAdd();
  static void ShowGameCompleteScreenAdd();
  static void ShowGameFaillScreenAdd();
  static void ShowBackToMainMenuScreenAdd();
  static void ShowMainMenuExitDialogueAdd();
  static void ShowGameplayExitDialogueAdd();

  // The moment's ad and its cross-promotion icon.
  static void ShowAdWithEventType(AdvertisementEventType moment);
  static void ShowIconAdWithEventType(AdvertisementEventType moment);
  static bool TestExistanceIconAdAtAdEvent(AdvertisementEventType moment);

  static void ShowBannerView();
  static void HideBannerView();
  static void StartGamePlay();  // the ride has begun: both banners make way
  // Only the event log line for the store screen.
  static void StoreSceneEntred();

  // The rewarded video for coins: 1000 under "TotalCoins" when watched to the end.
  static bool CanShowVexaAdIncentivized();
  static void ShowVexaAdIncentivizedGetCoins();
  // The same video without a reward; `onVideoPlayed` hears whether it was watched to the end
  // (false at once when none is ready).
  static void ShowVexaAdIncentivized(std::function<void(bool)> onVideoPlayed = nullptr);
  static void PurchaseCoinsVideoPlay();

  // The store's details page; the package identifier follows.
  static constexpr const char* kStoreDetailsAddress = "https://play.google.com/store/apps/details?id=";
  // The maker's links, opened in the browser (web addresses only): more apps, the social
  // pages, the privacy page and the game's own store page.
  static void MoreAppsButtonPress();
  static void FBButtonClick();
  static void TwitterButtonClick();
  static void GPlusButtonClick();
  static void PrivacyPolicyButtonPress();
  static void RateUsButtonPress();
  static void ShowCBMoreApps() {}  // the network it belonged to has no client

 private:
  // A rating event the moment counts towards the rating request.
  static void ratingEvent(const char* eventName);
  // The event log line of a moment (no analytics service is called).
  static void LogFlurryEvent(const std::string& name);
  static void openLink(const std::string& address);
};

}  // namespace ads
