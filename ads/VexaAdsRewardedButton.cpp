/*
 * Draws one button whose caption follows the readiness of the rewarded video, asked anew on each
 * GUI pass, and passes a press on to AdInitializer.
 */
#include "ads/VexaAdsRewardedButton.h"

#include "ads/AdInitializer.h"
#include "engine/core/Log.h"
#include "engine/ui/Gui.h"

namespace ads {

void VexaAdsRewardedButton::reflect(engine::Reflector<VexaAdsRewardedButton>& r) {
  r.field("zoneId", &VexaAdsRewardedButton::zoneId)
      .field("rewardQty", &VexaAdsRewardedButton::rewardQty)
      .operation("Press", &VexaAdsRewardedButton::Press);
}

void VexaAdsRewardedButton::onGUI() {
  engine::Gui* gui = engine::Gui::of(*this);
  if (gui == nullptr) return;
  const bool ready = AdInitializer::CanShowVexaAdIncentivized();
  // The button is drawn in both states, but a press counts only when ready.
  if (gui->button({10, 10, 250, 200}, ready ? "Show Ad" : "Waiting...") && ready) Press();
}

void VexaAdsRewardedButton::Press() {
  AdInitializer::ShowVexaAdIncentivized([](bool watched) {
    if (watched) engine::Log::info("Incentivize User");
  });
}

}  // namespace ads
