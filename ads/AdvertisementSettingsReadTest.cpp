/*
 * Asks the live ad settings which network they would pick for one moment and logs the answer
 * without showing an ad. start borrows the handler from the running ad layer, so it must run
 * before the test can give a result. The fetch is separate and leaves those settings alone.
 */
#include "ads/AdvertisementSettingsReadTest.h"

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/AdSelection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/store/SettingsService.h"

namespace ads {

void AdvertisementSettingsReadTest::reflect(engine::Reflector<AdvertisementSettingsReadTest>& r) {
  r.field("url", &AdvertisementSettingsReadTest::url)
      .operation("TestAdToShowAtSelectedEvent", &AdvertisementSettingsReadTest::TestAdToShowAtSelectedEvent);
}

void AdvertisementSettingsReadTest::start() {
  // Without an ad layer Handler stays null, and the test only logs a warning.
  if (AdLayer* layer = AdInitializer::intance) Handler = &layer->settings();
  AtEvent = AdvertisementEventType::GameComplete;
}

void AdvertisementSettingsReadTest::TestAdToShowAtSelectedEvent() {
  if (Handler == nullptr) {
    engine::Log::warning("No ad settings to test the moment {} against", momentName(AtEvent));
    return;
  }
  // An unconfigured moment reaches the choice as a null event.
  AdShowingThisTime = GetAdTypeToShowAtAdEvent(Handler->GetAdvertisementEventWithType(AtEvent), AtEvent,
                                               engine::SettingsService::of(engine()), engine().random());
  engine::Log::info("At {} the settings show {}", momentName(AtEvent), networkName(AdShowingThisTime));
}

engine::Sequence AdvertisementSettingsReadTest::GetOnlineFileDataButtonClick() {
  engine::Log::info("Get File");
  // The lambda captures nothing and takes the component as a parameter, because a coroutine's
  // captures would vanish with the temporary lambda. The component must still outlive the
  // sequence.
  return [](AdvertisementSettingsReadTest& self) -> engine::Sequence {
    engine::Log::info("File Data 1");
    if (auto* web = self.engine().system<engine::WebClient>()) {
      auto download = web->get(self.url);
      co_await engine::waitForDownload(download);
    } else {
      engine::Log::warning("No web client to fetch {} with", self.url);
    }
    engine::Log::info("File Data 2");
  }(*this);
}

}  // namespace ads
