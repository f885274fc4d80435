#pragma once
// The cross-promotion icon on screen: downloads each icon of the ad settings in turn, shows it
// for the settings' delay, then the next one, round and round. Pictures are size-limited (bytes
// and pixels, checked before decoding) and a download or picture that fails is logged and
// skipped. Pressing the icon opens the store page of the icon shown, through the browser call
// (web addresses only).

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
}

namespace ads {

class IconAdHandler : public engine::Component {
 public:
  static constexpr std::size_t kMaxIconBytes = 256 * 1024;
  static constexpr int kMaxIconSide = 512;

  engine::Image* icon = nullptr;  // the picture element; the one on this object when unset
  int currentindex = 0;
  float DelayPerAd = 5.0f;
  int currentshowingiconindex = -1;

  void start() override;
  void IconAdDidPressed();
  static void reflect(engine::Reflector<IconAdHandler>& r);

 private:
  engine::Sequence Cycle();
};

}  // namespace ads
