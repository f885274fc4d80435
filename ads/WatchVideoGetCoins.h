#pragma once
// A control that offers a rewarded video for coins: shown only while the video network has a
// video ready, and pressing it plays the video (1000 coins when watched to the end).

#include "engine/core/Component.h"

namespace ads {

class WatchVideoGetCoins : public engine::Component {
 public:
  engine::ObjectRef UI;  // the control shown while a video is ready
  bool CanShow = false;

  void lateUpdate() override;
  void WatchVideoAndGetCoins();
  static void reflect(engine::Reflector<WatchVideoGetCoins>& r);
};

}  // namespace ads
