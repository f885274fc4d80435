/*
 * Lets ad moments be raised by message name. A script calls a class-wide operation of
 * `AdInitializerJS`, which adds "NonStatic" to the name and sends it to the object remembered at
 * start; `AdMessages`, on that same object, receives it and calls `AdInitializer`. A scene's
 * button can also send to `AdMessages` directly. The two classes are tied together only by these
 * strings, and the bridge works only after its `start` has run.
 */
#include "ads/AdMessages.h"

#include <string>

#include "ads/AdInitializer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace ads {

// The names must match exactly what `send` builds, operation plus "NonStatic". The compiler does
// not check this, so a change on one side needs the same change on the other. The two banner
// operations have no counterpart in the bridge and are reached by message alone.
void AdMessages::reflect(engine::Reflector<AdMessages>& r) {
  r.operation("ShowGameStartedAddNonStatic", &AdMessages::ShowGameStartedAddNonStatic)
      .operation("ShowStartButtonPressAddNonStatic", &AdMessages::ShowStartButtonPressAddNonStatic)
      .operation("ShowSelectionScreenEntredAdNonStatic", &AdMessages::ShowSelectionScreenEntredAdNonStatic)
      .operation("ShowGamePlayStartAddNonStatic", &AdMessages::ShowGamePlayStartAddNonStatic)
      .operation("ShowGamePausedAddNonStatic", &AdMessages::ShowGamePausedAddNonStatic)
      .operation("ShowGameCompleteScreenAddNonStatic", &AdMessages::ShowGameCompleteScreenAddNonStatic)
      .operation("ShowGameFaillScreenAddNonStatic", &AdMessages::ShowGameFaillScreenAddNonStatic)
      .operation("ShowBackToMainMenuScreenAddNonStatic", &AdMessages::ShowBackToMainMenuScreenAddNonStatic)
      .operation("ShowBannerViewNonStatic", &AdMessages::ShowBannerViewNonStatic)
      .operation("HideBannerViewNonStatic", &AdMessages::HideBannerViewNonStatic);
}

void AdMessages::ShowGameStartedAddNonStatic() { AdInitializer::ShowGameStartedAdd(); }
void AdMessages::ShowStartButtonPressAddNonStatic() { AdInitializer::ShowStartButtonPressAdd(); }
void AdMessages::ShowSelectionScreenEntredAdNonStatic() { AdInitializer::ShowSelectionScreenEntredAd(); }
void AdMessages::ShowGamePlayStartAddNonStatic() { AdInitializer::ShowGamePlayStartAdd(); }
void AdMessages::ShowGamePausedAddNonStatic() { AdInitializer::ShowGamePausedAdd(); }
void AdMessages::ShowGameCompleteScreenAddNonStatic() { AdInitializer::ShowGameCompleteScreenAdd(); }
void AdMessages::ShowGameFaillScreenAddNonStatic() { AdInitializer::ShowGameFaillScreenAdd(); }
void AdMessages::ShowBackToMainMenuScreenAddNonStatic() { AdInitializer::ShowBackToMainMenuScreenAdd(); }
void AdMessages::ShowBannerViewNonStatic() { AdInitializer::ShowBannerView(); }
void AdMessages::HideBannerViewNonStatic() { AdInitializer::HideBannerView(); }

// The reference is class-wide, so if another bridge component starts later, its object takes over.
void AdInitializerJS::start() { adObject = &object(); }

// For "ShowGamePausedAdd" the message sent is "ShowGamePausedAddNonStatic". A call made before
// `start` is logged and dropped; it is not kept for later.
void AdInitializerJS::send(std::string_view operation) {
  if (!adObject) {
    engine::Log::warning("The ad bridge has no object yet for {}", operation);
    return;
  }
  adObject->sendMessage(std::string(operation) + "NonStatic");
}

// Each operation passes its own name without the suffix, which `send` adds; including it here
// would double it and match no operation.
void AdInitializerJS::ShowStartButtonPressAdd() { send("ShowStartButtonPressAdd"); }
void AdInitializerJS::ShowGamePlayStartAdd() { send("ShowGamePlayStartAdd"); }
void AdInitializerJS::ShowGamePausedAdd() { send("ShowGamePausedAdd"); }
void AdInitializerJS::ShowGameCompleteScreenAdd() { send("ShowGameCompleteScreenAdd"); }
void AdInitializerJS::ShowGameFaillScreenAdd() { send("ShowGameFaillScreenAdd"); }
void AdInitializerJS::ShowBackToMainMenuScreenAdd() { send("ShowBackToMainMenuScreenAdd"); }
void AdInitializerJS::ShowSelectionScreenEntredAd() { send("ShowSelectionScreenEntredAd"); }
void AdInitializerJS::ShowGameStartedAdd() { send("ShowGameStartedAdd"); }

}  // namespace ads
