/*
 * Matches the control's visibility to the readiness of the video once per frame, and starts the
 * video on request.
 */
#include "ads/WatchVideoGetCoins.h"

#include "ads/AdInitializer.h"
#include "engine/core/Object.h"

namespace ads {

void WatchVideoGetCoins::reflect(engine::Reflector<WatchVideoGetCoins>& r) {
  r.field("UI", &WatchVideoGetCoins::UI)
      .operation("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
}

void WatchVideoGetCoins::lateUpdate() {
  if (!UI) return;
  CanShow = AdInitializer::CanShowVexaAdIncentivized();
  // setActive() is called only when the state has to change.
  if (UI->activeSelf() != CanShow) UI->setActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() { AdInitializer::ShowVexaAdIncentivizedGetCoins(); }

}  // namespace ads
