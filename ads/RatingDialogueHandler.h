#pragma once
// The rating request on screen. While it is up the game runs at a tenth of its speed; any
// answer (or the dialogue going away with its scene) gives the game its full speed back. The
// answers are kept by the rating rules: "rate" opens the store page and ends event-based
// requests for good, "not now" ends the reminder of the request's kind, "remind me later"
// starts the longer wait.

#include "ads/RatingSystem.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace ads {

class RatingDialogueHandler : public engine::Component {
 public:
  static constexpr float kOpenTimeScale = 0.1f;

  RatingDialogueType Type = RatingDialogueType::None;
  // The dialogue wires its own buttons when it is made (a copy's bindings are its own).
  engine::Ref<engine::Button> RateButton;
  engine::Ref<engine::Button> NotNowButton;
  engine::Ref<engine::Button> RemindMeLatterButton;

  void awake() override;
  void onDestroy() override;

  void RateButtonPressed();
  void NotNowButtonPressed();
  void RemindMeLatterButtonPressed();
  void DoneRating();

  static void reflect(engine::Reflector<RatingDialogueHandler>& r);

 private:
  bool closed_ = false;
};

}  // namespace ads
