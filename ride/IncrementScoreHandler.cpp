#include "ride/IncrementScoreHandler.h"

#include "engine/core/Object.h"

namespace ride {

void IncrementScoreHandler::reflect(engine::Reflector<IncrementScoreHandler>& r) {
  r.operation("HideIncScore", &IncrementScoreHandler::HideIncScore);
}

void IncrementScoreHandler::HideIncScore() { object().setActive(false); }

}  // namespace ride
