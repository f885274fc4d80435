#pragma once
// A developer's check of the ad settings in force: which network the settings would choose for
// one moment (`AtEvent`, the level-complete moment unless the scene sets another), and a fetch of
// any address through the web client, with log lines before and after it.

#include <string>

#include "ads/AdvertisementTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace ads {

class AdvertisementHandler;

class AdvertisementSettingsReadTest : public engine::Component {
 public:
  AdvertisementHandler* Handler = nullptr;  // the run's settings, taken at start
  AdvertisementEventType AtEvent = AdvertisementEventType::GameComplete;
  AdvertisementType AdShowingThisTime = AdvertisementType::NONE;
  std::string url;

  void start() override;
  void TestAdToShowAtSelectedEvent();
  // Logs "Get File", then the sequence logs "File Data 1", fetches `url` and logs "File Data 2".
  engine::Sequence GetOnlineFileDataButtonClick();
  static void reflect(engine::Reflector<AdvertisementSettingsReadTest>& r);
};

}  // namespace ads
