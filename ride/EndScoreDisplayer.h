#pragma once
// The end-of-ride counters. When the end-of-ride screen is shown it slides its three buttons out
// of sight, counts the ride's coins up (paying them into the wallet at once), then the distance,
// then shows the best distance with a "new best" badge when this ride beat the best held before
// it, shows what the wallet holds after the ride's payments, and slides the buttons back in; a
// button takes taps only once it has settled.

#include <array>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/WorldText.h"

namespace ride {

class EndScoreDisplayer : public engine::Component {
 public:
  // Raised before the buttons slide in; nothing in the game listens yet.
  static inline engine::Event<> showFullScreenAd;
  static inline const engine::ClassWideState classWide{
      "EndScoreDisplayer", {engine::ClassWideState::field("showFullScreenAd", showFullScreenAd)}};

  engine::Ref<engine::WorldText> coinsText, distancetext, bestDistanceText;
  engine::Ref<engine::WorldText> walletText;  // optional: the wallet once the ride has paid in
  float coins = 0.0f;                         // where the coin count starts
  engine::ObjectRef playAgainButton, mainMenuButton, FbButton;
  engine::ObjectRef NewSticker;                     // the "new best" badge
  std::array<engine::Vec3, 3> originalPositions{};  // the buttons' local places, metres

  static constexpr float kButtonSlide = 40.0f;  // metres the buttons wait aside along their x axes

  void onEnable() override;

  void startDistanceCount();
  void BestDistance();
  void showButtons();

  static void reflect(engine::Reflector<EndScoreDisplayer>& r);

 private:
  float bestBefore_ = 0.0f;  // metres: the stored best when the screen opened
};

}  // namespace ride
