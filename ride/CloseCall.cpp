/*
 * Scores 15 when an object whose tag contains "Player" leaves the volume far enough from where it
 * entered.
 */
#include "ride/CloseCall.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "ride/TagTests.h"
#include "ride/UIControl.h"

namespace ride {

void CloseCall::onTriggerEnter(engine::Collider& other) {
  if (tagContains(other.object(), "Player")) entrancePoint = other.transform().position();
}

void CloseCall::onTriggerExit(engine::Collider& other) {
  if (!tagContains(other.object(), "Player")) return;
  // Measured as a straight line, not along the path: 6 m across and 8 m along gives exactly 10,
  // which does not score.
  const float d = engine::mathf::distance(other.transform().position(), entrancePoint);
  engine::Log::info("other {} this {} distance {}", other.object().name(), object().name(), d);
  if (d > kMinimumDistance && UIControl::Static) UIControl::Static->SetScore(15);
}

}  // namespace ride
