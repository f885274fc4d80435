/*
 * Drives the ad layer by hand through two components whose methods can be called by operation
 * name. `AdCallingTest` sends moments and the plain banner calls to `AdInitializer`, so they run
 * the same steps as in play, while its network calls go straight to the placement and skip the
 * moment's steps. `AdCallingTestJS` takes the longer way through `AdInitializerJS`, which turns
 * each call into a message. Neither class holds state; both depend on an ad layer having been
 * installed, and without one a call ends in log lines.
 */
#include "ads/AdCallingTest.h"

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/AdMessages.h"
#include "engine/core/Log.h"

namespace ads {

namespace {

// A network's full-screen ad shown at once, past the moment's delay and draw.
void showNetwork(AdvertisementType type) {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr) {
    engine::Log::warning("No ad layer to show {} with", networkName(type));
    return;
  }
  // The index lives in the placement and outlasts a single call. Zeroing it before the show makes
  // each manual request begin from the same value, whatever an earlier attempt left there.
  layer->placement().CurrentFailureIndex = 0;
  layer->placement().ShowAdWithAdEventUnconditionally(type);
}

}  // namespace

// The strings are the names callers use, so they are part of the interface: renaming a method does
// not rename its operation, and a method left out of this list cannot be reached by name.
void AdCallingTest::reflect(engine::Reflector<AdCallingTest>& r) {
  r.operation("ShowGameStartedAdd", &AdCallingTest::ShowGameStartedAdd)
      .operation("ShowStartButtonPressAdd", &AdCallingTest::ShowStartButtonPressAdd)
      .operation("ShowSelectionScreenEntredAd", &AdCallingTest::ShowSelectionScreenEntredAd)
      .operation("ShowGamePlayStartAdd", &AdCallingTest::ShowGamePlayStartAdd)
      .operation("ShowGamePausedAdd", &AdCallingTest::ShowGamePausedAdd)
      .operation("ShowGameCompleteScreenAdd", &AdCallingTest::ShowGameCompleteScreenAdd)
      .operation("ShowGameFaillScreenAdd", &AdCallingTest::ShowGameFaillScreenAdd)
      .operation("ShowBackToMainMenuScreenAdd", &AdCallingTest::ShowBackToMainMenuScreenAdd)
      .operation("ShowExitButtonMainMenuAd", &AdCallingTest::ShowExitButtonMainMenuAd)
      .operation("ShowExitButtonGameplayAd", &AdCallingTest::ShowExitButtonGameplayAd)
      .operation("ShowAdmobIntestetial", &AdCallingTest::ShowAdmobIntestetial)
      .operation("ShowVexaAds", &AdCallingTest::ShowVexaAds)
      .operation("ShowChartboost", &AdCallingTest::ShowChartboost)
      .operation("ShowVungleAd", &AdCallingTest::ShowVungleAd)
      .operation("ShowAppLovin", &AdCallingTest::ShowAppLovin)
      .operation("ShowAdColony", &AdCallingTest::ShowAdColony)
      .operation("ShowBanner", &AdCallingTest::ShowBanner)
      .operation("HideBanner", &AdCallingTest::HideBanner)
      .operation("ShowApplovinBanner", &AdCallingTest::ShowApplovinBanner);
}

// The moment calls are the real ones, with their side effects. Pressing the game-complete button,
// for example, also counts a "GameComplete" rating event, so repeated tests can bring up the
// rating request.
void AdCallingTest::ShowGameStartedAdd() { AdInitializer::ShowGameStartedAdd(); }
void AdCallingTest::ShowStartButtonPressAdd() { AdInitializer::ShowStartButtonPressAdd(); }
void AdCallingTest::ShowSelectionScreenEntredAd() { AdInitializer::ShowSelectionScreenEntredAd(); }
void AdCallingTest::ShowGamePlayStartAdd() { AdInitializer::ShowGamePlayStartAdd(); }
void AdCallingTest::ShowGamePausedAdd() { AdInitializer::ShowGamePausedAdd(); }
void AdCallingTest::ShowGameCompleteScreenAdd() { AdInitializer::ShowGameCompleteScreenAdd(); }
void AdCallingTest::ShowGameFaillScreenAdd() { AdInitializer::ShowGameFaillScreenAdd(); }
void AdCallingTest::ShowBackToMainMenuScreenAdd() { AdInitializer::ShowBackToMainMenuScreenAdd(); }
// The two exit calls are named differently on the other side: this one raises the
// `MainMenuExitDialogue` moment and the next one `GameplayExitDialogue`.
void AdCallingTest::ShowExitButtonMainMenuAd() { AdInitializer::ShowMainMenuExitDialogueAdd(); }
void AdCallingTest::ShowExitButtonGameplayAd() { AdInitializer::ShowGameplayExitDialogueAdd(); }
// From here to `ShowAdColony` the calls bypass `AdInitializer`, so no moment is logged, no rating
// event is counted and no icon is shown.
void AdCallingTest::ShowAdmobIntestetial() { showNetwork(AdvertisementType::Admob); }
void AdCallingTest::ShowVexaAds() { showNetwork(AdvertisementType::VexaAd); }
void AdCallingTest::ShowChartboost() { showNetwork(AdvertisementType::Chartboost); }
void AdCallingTest::ShowVungleAd() { showNetwork(AdvertisementType::Vungle); }
void AdCallingTest::ShowAppLovin() { showNetwork(AdvertisementType::AppLovin); }
void AdCallingTest::ShowAdColony() { showNetwork(AdvertisementType::AdColony); }
void AdCallingTest::ShowBanner() { AdInitializer::ShowBannerView(); }
void AdCallingTest::HideBanner() { AdInitializer::HideBannerView(); }

void AdCallingTest::ShowApplovinBanner() {
  engine::Log::info("Trying To Show Applovin Banner Directly");
  AdLayer* layer = AdInitializer::intance;
  // The pointer is null both when no layer is installed and when the placement has no AppLovin
  // client, so the one check below covers both cases.
  AdNetwork* network = layer ? layer->placement().network(AdvertisementType::AppLovin) : nullptr;
  if (network == nullptr) {
    engine::Log::warning("No AppLovin client to show a banner with");
    return;
  }
  // This asks the client itself rather than going through `ShowBannerView`. If the banner fails,
  // the client's notice still reaches `AdLayer::networkNotice`, which then turns to the Admob
  // banner.
  network->setBannerShown(true);  // the top strip, at the left
}

// Only the eight moments are offered here, since the bridge has no operations for single networks,
// banners or the exit dialogues.
void AdCallingTestJS::reflect(engine::Reflector<AdCallingTestJS>& r) {
  r.operation("ShowGameStartedAdd", &AdCallingTestJS::ShowGameStartedAdd)
      .operation("ShowStartButtonPressAdd", &AdCallingTestJS::ShowStartButtonPressAdd)
      .operation("ShowSelectionScreenEntredAd", &AdCallingTestJS::ShowSelectionScreenEntredAd)
      .operation("ShowGamePlayStartAdd", &AdCallingTestJS::ShowGamePlayStartAdd)
      .operation("ShowGamePausedAdd", &AdCallingTestJS::ShowGamePausedAdd)
      .operation("ShowGameCompleteScreenAdd", &AdCallingTestJS::ShowGameCompleteScreenAdd)
      .operation("ShowGameFaillScreenAdd", &AdCallingTestJS::ShowGameFaillScreenAdd)
      .operation("ShowBackToMainMenuScreenAdd", &AdCallingTestJS::ShowBackToMainMenuScreenAdd);
}

// The call travels as a message: `AdInitializerJS` sends "ShowGameStartedAddNonStatic",
// `AdMessages` receives it and calls `AdInitializer::ShowGameStartedAdd`. Until the bridge's
// object has started, these calls only log a warning.
void AdCallingTestJS::ShowGameStartedAdd() { AdInitializerJS::ShowGameStartedAdd(); }
void AdCallingTestJS::ShowStartButtonPressAdd() { AdInitializerJS::ShowStartButtonPressAdd(); }
void AdCallingTestJS::ShowSelectionScreenEntredAd() { AdInitializerJS::ShowSelectionScreenEntredAd(); }
void AdCallingTestJS::ShowGamePlayStartAdd() { AdInitializerJS::ShowGamePlayStartAdd(); }
void AdCallingTestJS::ShowGamePausedAdd() { AdInitializerJS::ShowGamePausedAdd(); }
void AdCallingTestJS::ShowGameCompleteScreenAdd() { AdInitializerJS::ShowGameCompleteScreenAdd(); }
void AdCallingTestJS::ShowGameFaillScreenAdd() { AdInitializerJS::ShowGameFaillScreenAdd(); }
void AdCallingTestJS::ShowBackToMainMenuScreenAdd() { AdInitializerJS::ShowBackToMainMenuScreenAdd(); }

}  // namespace ads
