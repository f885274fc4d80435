#pragma once
// The main menu's own buttons: the store and products screens (each told to come back here),
// the start button's ad, the links (the maker's page, rating, privacy policy, social pages) and
// the rate-us prompt, shown on the 2nd, 4th, 7th, 10th, ... main-menu start of a launch.

#include <string>

#include "engine/core/Component.h"

namespace menus {

class MainMenuButtons : public engine::Component {
 public:
  engine::ObjectRef RateusDialogue;  // looked up by the name "RateUsDialogue" when not set
  // The links' addresses: configuration of the scene (web addresses only are opened).
  std::string MoreAppsAddress;
  std::string RateUsAddress;
  std::string PrivacyPolicyAddress;
  std::string FacebookAddress;
  std::string TwitterAddress;
  std::string GPlusAddress;

  void start() override;

  void StartButtonPressed();
  void StoreButtonPressed();
  void ProductsPurchaseButtonPressed();
  void CloseRateUs();
  void ShowGameCompleteAd();
  void MoreAppsButtonClick();
  void RateUsButtonClick();
  void PrivacyPolicyButtonPress();
  void MoreAppsCBButtonClick();
  void FBButtonClick();
  void TwitterButtonClick();
  void GPlusButtonClick();
  void OpenUrl(std::string str);

  // Whether the prompt shows on the main-menu start with this count of earlier starts.
  static bool rateUsDue(int earlierStarts);

  static void reflect(engine::Reflector<MainMenuButtons>& r);
};

}  // namespace menus
