/*
 * Slows the game when the dialogue is made, wires its three answers and passes each to the ad
 * layer's rating rules together with Type. Type starts as None and is not set here, so the
 * dialogue's creator has to set it before a press: with None, "not now" and "remind me later"
 * change no stored state.
 */
#include "ads/RatingDialogueHandler.h"

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace ads {

void RatingDialogueHandler::reflect(engine::Reflector<RatingDialogueHandler>& r) {
  r.field("RateButton", &RatingDialogueHandler::RateButton)
      .field("NotNowButton", &RatingDialogueHandler::NotNowButton)
      .field("RemindMeLatterButton", &RatingDialogueHandler::RemindMeLatterButton)
      .operation("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed)
      .operation("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed)
      .operation("RemindMeLatterButtonPressed", &RatingDialogueHandler::RemindMeLatterButtonPressed)
      .operation("DoneRating", &RatingDialogueHandler::DoneRating);
}

void RatingDialogueHandler::awake() {
  time().timeScale = kOpenTimeScale;
  const engine::Ref<RatingDialogueHandler> self(this);
  // The listener captures self and answer by value because it runs long after awake() has
  // returned.
  const auto wire = [&](engine::Ref<engine::Button>& button, void (RatingDialogueHandler::*answer)()) {
    if (button)
      button->onClick.addListener([self, answer] {
        if (self) (self.get()->*answer)();
      });
  };
  wire(RateButton, &RatingDialogueHandler::RateButtonPressed);
  wire(NotNowButton, &RatingDialogueHandler::NotNowButtonPressed);
  wire(RemindMeLatterButton, &RatingDialogueHandler::RemindMeLatterButtonPressed);
}

// Covers a dialogue that goes away unanswered, which would otherwise leave the game at a tenth of
// its speed. closed_ limits this to one run.
void RatingDialogueHandler::onDestroy() {
  if (closed_) return;
  closed_ = true;
  engine::Log::info("Script was destroyed");
  time().timeScale = 1.0f;
}

void RatingDialogueHandler::DoneRating() {
  time().timeScale = 1.0f;
  world().destroy(object());
}

void RatingDialogueHandler::RateButtonPressed() {
  AdInitializer::RateUsButtonPress();
  DoneRating();
  // Without an ad layer the dialogue still closes, but the answer is not recorded.
  if (AdLayer* layer = AdInitializer::intance) layer->rating().RateButtonPressed(Type);
}

void RatingDialogueHandler::NotNowButtonPressed() {
  DoneRating();
  if (AdLayer* layer = AdInitializer::intance) layer->rating().NotNowButtonPressed(Type);
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
  if (AdLayer* layer = AdInitializer::intance)
    layer->rating().RemindMeLatterButtonPressed(Type, std::chrono::system_clock::now());
  DoneRating();
}

}  // namespace ads
