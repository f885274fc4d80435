/*
 * Turns moments of play into calls on the ad layer that `intance` points to. A moment asks the
 * placement for its ad, then shows the cross-promotion icon if the settings have one for it;
 * several moments also count a rating event, before or after the ad depending on the moment.
 * Banner and video calls go directly to the placement, and link buttons take their address from
 * the layer's brand or settings and end in the browser. The layer sets and clears the pointer
 * itself, so code here tests it before use and must not keep it.
 */
#include "ads/AdInitializer.h"

#include <fmt/format.h>

#include "ads/AdLayer.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SettingsStore.h"

namespace ads {

// There is no default label, so a compiler can point out an enumerator that was forgotten here.
// The return after the switch answers for a value outside the enumerators.
const char* momentName(AdvertisementEventType moment) {
  switch (moment) {
    case AdvertisementEventType::Default: return "Default";
    case AdvertisementEventType::GameStart: return "GameStart";
    case AdvertisementEventType::PlayButtonPress: return "PlayButtonPress";
    case AdvertisementEventType::SelectionScene: return "SelectionScene";
    case AdvertisementEventType::GameplayStart: return "GameplayStart";
    case AdvertisementEventType::GamePause: return "GamePause";
    case AdvertisementEventType::GameComplete: return "GameComplete";
    case AdvertisementEventType::GameFail: return "GameFail";
    case AdvertisementEventType::GameplayHome: return "GameplayHome";
    case AdvertisementEventType::MainMenuExitDialogue: return "MainMenuExitDialogue";
    case AdvertisementEventType::GameplayExitDialogue: return "GameplayExitDialogue";
  }
  return "Default";
}

// The log line comes before the pointer test, so the moment can be seen in the log even when no
// layer is installed. The layer's clock goes along so the placement can judge the delay between
// ads.
void AdInitializer::ShowAdWithEventType(AdvertisementEventType moment) {
  engine::Log::info("Ad moment {}", momentName(moment));
  if (intance != nullptr) intance->placement().ShowAdWithEventType(moment, intance->clock());
}

bool AdInitializer::TestExistanceIconAdAtAdEvent(AdvertisementEventType moment) {
  return intance != nullptr && intance->settings().TestExistanceIconAdAtAdEvent(moment);
}

// The test is already false without a layer, which is why the pointer can be used here with no
// check of its own.
void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType moment) {
  if (TestExistanceIconAdAtAdEvent(moment)) intance->ShowIconAd();
}

void AdInitializer::LogFlurryEvent(const std::string& name) {
  engine::Log::info("Trying to Log Flurry Event {}", name);
}

void AdInitializer::StoreSceneEntred() { LogFlurryEvent("Store Scene"); }

// The layer may open the rating request within this call. Its result, whether the request was due,
// is dropped because the moment carries on the same way in both cases.
void AdInitializer::ratingEvent(const char* eventName) {
  engine::Log::info("Rating event {}", eventName);
  if (intance != nullptr) intance->ratingEvent(eventName);
}

void AdInitializer::ShowBannerView() {
  engine::Log::info("Banner shown");
  if (intance != nullptr) intance->placement().ShowBannerView();
}
void AdInitializer::HideBannerView() {
  engine::Log::info("Banner hidden");
  if (intance != nullptr) intance->placement().HideBannerView();
}

bool AdInitializer::CanShowVexaAdIncentivized() {
  return intance != nullptr && intance->placement().CanShowVexaAdIncentivized();
}
void AdInitializer::ShowVexaAdIncentivizedGetCoins() {
  if (intance != nullptr) intance->placement().ShowVexaAdIncentivizedGetCoins();
}
// A caller may be waiting for the answer, so without a layer the callback is told false at once
// instead of being dropped. It is tested first because calling an empty `std::function` throws.
void AdInitializer::ShowVexaAdIncentivized(std::function<void(bool)> onVideoPlayed) {
  if (intance != nullptr)
    intance->placement().ShowVexaAdIncentivized(std::move(onVideoPlayed));
  else if (onVideoPlayed)
    onVideoPlayed(false);
}
void AdInitializer::PurchaseCoinsVideoPlay() {
  if (intance != nullptr) intance->placement().PurchaseCoinsVideoPlay();
}

// Goes straight to the placement, so unlike `HideBannerView` it writes no "Banner hidden" line.
void AdInitializer::StartGamePlay() {
  if (intance != nullptr) intance->placement().HideBannerView();
}

void AdInitializer::openLink(const std::string& address) {
  if (intance == nullptr) {
    engine::Log::warning("No ad layer to open {}", address);
    return;
  }
  engine::Browser::open(intance->engine(), address);
}

// The pointer has to be tested before `openLink` is called, because the address argument is itself
// read from the layer. Without a layer the link buttons therefore do nothing and log nothing. The
// brand is read at the press, so details fetched during start-up are used once they have arrived.
void AdInitializer::MoreAppsButtonPress() {
  if (intance != nullptr) openLink(intance->SelectedBrand.MoreAppURL_Android);
}
void AdInitializer::FBButtonClick() {
  if (intance != nullptr) openLink(intance->SelectedBrand.FB_URL);
}
void AdInitializer::TwitterButtonClick() {
  if (intance != nullptr) openLink(intance->SelectedBrand.Twitter_URL);
}
void AdInitializer::GPlusButtonClick() {
  if (intance != nullptr) openLink(intance->SelectedBrand.GPlus_URL);
}
void AdInitializer::PrivacyPolicyButtonPress() {
  if (intance == nullptr) return;
  const std::string& address = intance->settings().dialogues.PrivacyDialogueURL;
  engine::Log::info("Opening URL {}", address);
  openLink(address);
}
void AdInitializer::RateUsButtonPress() {
  if (intance == nullptr) return;
  // The package name is checked, so the address holds only safe characters.
  openLink(std::string(kStoreDetailsAddress) + intance->settings().safePackageName());
}

// Each moment's steps in their order: the ad, the rating event it counts, the icon.
void AdInitializer::ShowGameStartedAdd() {
  engine::Log::info("Game start");
  ShowAdWithEventType(AdvertisementEventType::GameStart);
  ShowIconAdWithEventType(AdvertisementEventType::GameStart);
}

// The ad is asked for before the rating event is counted, so a rating request that falls due here
// opens after the ad call.
void AdInitializer::ShowStartButtonPressAdd() {
  ShowAdWithEventType(AdvertisementEventType::PlayButtonPress);
  ratingEvent("StartButtonPress");
  ShowIconAdWithEventType(AdvertisementEventType::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
  ShowAdWithEventType(AdvertisementEventType::SelectionScene);
  ShowIconAdWithEventType(AdvertisementEventType::SelectionScene);
}

// The level is read through the layer's engine, so it is 0 when there is no layer. With level 3
// selected, the log reads "Trying to Log Flurry Event GamePlay Start 3".
void AdInitializer::ShowGamePlayStartAdd() {
  ratingEvent("GameStart");
  const int level =
      intance != nullptr
          ? engine::SettingsService::of(intance->engine()).getInt(core::StoreKeys::SelectedLevel)
          : 0;
  LogFlurryEvent(fmt::format("GamePlay Start {}", level));
  ShowAdWithEventType(AdvertisementEventType::GameplayStart);
  ShowIconAdWithEventType(AdvertisementEventType::GameplayStart);
}

void AdInitializer::ShowGamePausedAdd() {
  ShowAdWithEventType(AdvertisementEventType::GamePause);
  ShowIconAdWithEventType(AdvertisementEventType::GamePause);
}

// Here the rating event is counted first, so a request that is due opens before the ad is asked
// for. `ShowGameFaillScreenAdd` keeps the same order.
void AdInitializer::ShowGameCompleteScreenAdd() {
  ratingEvent("GameComplete");
  ShowAdWithEventType(AdvertisementEventType::GameComplete);
  ShowIconAdWithEventType(AdvertisementEventType::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
  ratingEvent("GameFail");
  ShowAdWithEventType(AdvertisementEventType::GameFail);
  ShowIconAdWithEventType(AdvertisementEventType::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
  ShowAdWithEventType(AdvertisementEventType::GameplayHome);
  ShowIconAdWithEventType(AdvertisementEventType::GameplayHome);
}

// Both exit moments ask for the ad first and count their rating event afterwards, the reverse of
// the complete and fail screens.
void AdInitializer::ShowMainMenuExitDialogueAdd() {
  ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
  ratingEvent("MainMenuExit");
  ShowIconAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
  ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
  ratingEvent("GameplayExit");
  ShowIconAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

}  // namespace ads
