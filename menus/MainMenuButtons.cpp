/*
 * Answers the main menu's buttons and decides at start whether to ask for a rating. Buttons that
 * leave for another scene go through TOLVApplication::LoadLevel, and the store and product screens
 * first get a back scene written to the settings store. Link buttons pass an address field to
 * OpenUrl. The rating prompt depends on a display count kept in TOLVApplication, outside this
 * component.
 */
#include "menus/MainMenuButtons.h"

#include "ads/AdInitializer.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsService.h"
#include "menus/TOLVApplication.h"

namespace menus {

void MainMenuButtons::reflect(engine::Reflector<MainMenuButtons>& r) {
  r.field("RateusDialogue", &MainMenuButtons::RateusDialogue)
      .field("MoreAppsAddress", &MainMenuButtons::MoreAppsAddress)
      .field("RateUsAddress", &MainMenuButtons::RateUsAddress)
      .field("PrivacyPolicyAddress", &MainMenuButtons::PrivacyPolicyAddress)
      .field("FacebookAddress", &MainMenuButtons::FacebookAddress)
      .field("TwitterAddress", &MainMenuButtons::TwitterAddress)
      .field("GPlusAddress", &MainMenuButtons::GPlusAddress)
      .operation("StartButtonPressed", &MainMenuButtons::StartButtonPressed)
      .operation("StoreButtonPressed", &MainMenuButtons::StoreButtonPressed)
      .operation("ProductsPurchaseButtonPressed", &MainMenuButtons::ProductsPurchaseButtonPressed)
      .operation("CloseRateUs", &MainMenuButtons::CloseRateUs)
      .operation("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd)
      .operation("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick)
      .operation("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick)
      .operation("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress)
      .operation("MoreAppsCBButtonClick", &MainMenuButtons::MoreAppsCBButtonClick)
      .operation("FBButtonClick", &MainMenuButtons::FBButtonClick)
      .operation("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick)
      .operation("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick)
      .operation("OpenUrl", &MainMenuButtons::OpenUrl);
}

// True for 1, 3, 6, 9 and so on. The first test is needed because 0 % 3 is also 0 and would
// otherwise make a count of 0 due.
bool MainMenuButtons::rateUsDue(int c) { return c > 0 && (c == 1 || c % 3 == 0); }

void MainMenuButtons::start() {
  // A dialogue assigned in the scene is kept; the search by name is only a fallback and may find
  // nothing, hence the null tests that follow.
  if (!RateusDialogue) RateusDialogue = world().find("RateUsDialogue");
  // Hidden first, so a dialogue left active in the scene appears only when the count calls for it.
  CloseRateUs();
  // A reference, so the increment below changes the shared count itself. The count is tested
  // before it is raised: beginning from 0, successive starts see 0, 1, 2 and 3, and the dialogue
  // shows on the second and the fourth.
  int& c = TOLVApplication::MainMenuDisplayCount;
  if (rateUsDue(c) && RateusDialogue) RateusDialogue->setActive(true);
  c += 1;
}

void MainMenuButtons::StartButtonPressed() {
  ads::AdInitializer::ShowStartButtonPressAdd();
  TOLVApplication::LoadLevel(engine(), "LevelSelection");
}

void MainMenuButtons::StoreButtonPressed() {
  // Written before the scene change, so the value is already in place when the store scene starts.
  engine::SettingsService::of(engine()).setString(core::StoreKeys::StoreBackScene,
                                                  TOLVApplication::kMainMenuScene);
  TOLVApplication::LoadLevel(engine(), "Store");
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
  // Uses a key of its own, so setting this screen's back scene leaves the store's untouched.
  engine::SettingsService::of(engine()).setString(core::StoreKeys::ProductBackScene,
                                                  TOLVApplication::kMainMenuScene);
  TOLVApplication::LoadLevel(engine(), "ProductPurchase");
}

void MainMenuButtons::CloseRateUs() {
  if (RateusDialogue) RateusDialogue->setActive(false);
}

void MainMenuButtons::ShowGameCompleteAd() { ads::AdInitializer::ShowGameCompleteScreenAdd(); }
void MainMenuButtons::MoreAppsButtonClick() { OpenUrl(MoreAppsAddress); }
void MainMenuButtons::RateUsButtonClick() {
  OpenUrl(RateUsAddress);
  // OpenUrl reports no result, so the dialogue closes whether or not the page opened.
  CloseRateUs();
}
void MainMenuButtons::PrivacyPolicyButtonPress() { OpenUrl(PrivacyPolicyAddress); }
void MainMenuButtons::MoreAppsCBButtonClick() { OpenUrl(MoreAppsAddress); }
void MainMenuButtons::FBButtonClick() { OpenUrl(FacebookAddress); }
void MainMenuButtons::TwitterButtonClick() { OpenUrl(TwitterAddress); }
void MainMenuButtons::GPlusButtonClick() { OpenUrl(GPlusAddress); }
// The one place where this component reaches the browser. It is also registered as an operation,
// so a binding can supply an address itself.
void MainMenuButtons::OpenUrl(std::string str) { engine::Browser::open(engine(), str); }

}  // namespace menus
