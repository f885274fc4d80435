#pragma once
// The moments and banner calls as operations of the ad layer's kept object, so that a scene's
// buttons or a script can reach them by message name ("ShowGamePausedAddNonStatic"). Each only
// calls the class-wide operation of `AdInitializer` it is named after.
//
// `AdInitializerJS` is the scripts' bridge on the same object: its class-wide operations send
// the message of the same name followed by "NonStatic" to the object it remembered at start.

#include <string>
#include <string_view>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ads {

class AdMessages : public engine::Component {
 public:
  void ShowGameStartedAddNonStatic();
  void ShowStartButtonPressAddNonStatic();
  void ShowSelectionScreenEntredAdNonStatic();
  void ShowGamePlayStartAddNonStatic();
  void ShowGamePausedAddNonStatic();
  void ShowGameCompleteScreenAddNonStatic();
  void ShowGameFaillScreenAddNonStatic();
  void ShowBackToMainMenuScreenAddNonStatic();
  void ShowBannerViewNonStatic();
  void HideBannerViewNonStatic();
  static void reflect(engine::Reflector<AdMessages>& r);
};

class AdInitializerJS : public engine::Component {
 public:
  static inline engine::ObjectRef adObject;  // the object remembered at start
  static inline const engine::ClassWideState classWide{
      "AdInitializerJS",
      {{"adObject", [] { return std::string(adObject ? "set" : "none"); }, [] { adObject = nullptr; }}}};

  void start() override;

  static void ShowStartButtonPressAdd();
  static void ShowGamePlayStartAdd();
  static void ShowGamePausedAdd();
  static void ShowGameCompleteScreenAdd();
  static void ShowGameFaillScreenAdd();
  static void ShowBackToMainMenuScreenAdd();
  static void ShowSelectionScreenEntredAd();
  static void ShowGameStartedAdd();

 private:
  // Sends `operation` + "NonStatic"; logged when the bridge has no object yet.
  static void send(std::string_view operation);
};

}  // namespace ads
