/*
 * Hides its own object showSeconds after each enabling, through a delayed call by name.
 */
#include "ride/IncrementScoreHandler.h"

#include "engine/core/Object.h"

namespace ride {

void IncrementScoreHandler::reflect(engine::Reflector<IncrementScoreHandler>& r) {
  r.field("showSeconds", &IncrementScoreHandler::showSeconds)
      .operation("HideIncScore", &IncrementScoreHandler::HideIncScore);
}

void IncrementScoreHandler::onEnable() {
  // Shown again: its showing time starts afresh.
  cancelInvoke("HideIncScore");
  // Zero or a negative time schedules nothing, so the pop-up stays until something else hides it.
  if (showSeconds > 0.0f) invoke("HideIncScore", showSeconds);
}

void IncrementScoreHandler::HideIncScore() { object().setActive(false); }

}  // namespace ride
