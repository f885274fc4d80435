/*
 * Turns keys and axes into the shared input record. `update` handles the back key first, then
 * decides whether the keys own the record this frame, and if so overwrites all its driving fields
 * at once.
 */
#include "bicycle/keyboardControls.h"

#include <algorithm>

#include "bicycle/controlHub.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "menus/TOLVApplication.h"

namespace bicycle {

// The step is per call, not per second: 0 reaches 1 in about ten frames, and letting go drops it
// to 0 at once. With both keys held the steps cancel, except at 1, where the cap makes the result
// 0.9.
float stepMassShift(float value, bool more, bool less) {
  if (!more && !less) return 0.0f;
  if (more) value = std::min(value + keyboardControls::kShiftStep, 1.0f);
  if (less) value = std::max(value - keyboardControls::kShiftStep, -1.0f);
  return value;
}

void keyboardControls::reflect(engine::Reflector<keyboardControls>& r) {
  r.field("BackSceneName", &keyboardControls::BackSceneName);
}

void keyboardControls::awake() { outsideControls = controlHub::find(world(), "keyboardControls"); }

void keyboardControls::update() {
  const engine::Input& in = input();
  using engine::Key;
  if (in.backPressed()) {
    engine::Log::info("Back to \"{}\" from the stunt park", BackSceneName);
    menus::TOLVApplication::LoadLevel(engine(), BackSceneName);
    return;
  }
  controlHub* hub = outsideControls;
  if (!hub) return;
  // Idle keys leave the record to the other sources (touch controls on a desktop); the frame
  // after the last key is let go still writes, so everything the keys set returns to 0.
  bool active = in.getAxis("Vertical") != 0.0f || in.getAxis("Horizontal") != 0.0f || in.getKeyDown(Key::C);
  for (Key k : {Key::Num2, Key::F, Key::V, Key::E, Key::Q, Key::X, Key::R, Key::RightShift})
    active |= in.getKey(k);
  // C counts only in the frame it goes down, so the extra write in the next frame also sets
  // `reverse` back to false.
  const bool write = active || wasActive_;
  wasActive_ = active;
  if (!write) return;
  const bool manual = in.getKey(Key::Num2);
  if (!manual) {
    const float axis = in.getAxis("Vertical");
    hub->Vertical = axis / kPedalScale;
    // Undoes the division for braking: an axis of -0.5 stays about -0.5, while 1 becomes 0.899.
    if (axis < 0.0f) hub->Vertical *= kPedalScale;
  }
  hub->Horizontal = in.getAxis("Horizontal");
  if (manual) hub->Vertical = 1.0f;
  // Steps on from the value in the record, which another source may have set.
  hub->VerticalMassShift = stepMassShift(hub->VerticalMassShift, in.getKey(Key::F), in.getKey(Key::V));
  hub->HorizontalMassShift = stepMassShift(hub->HorizontalMassShift, in.getKey(Key::E), in.getKey(Key::Q));
  hub->rearBrakeOn = in.getKey(Key::X);
  hub->restartBike = in.getKey(Key::R);
  hub->fullRestartBike = in.getKey(Key::RightShift);
  hub->reverse = in.getKeyDown(Key::C);
}

}  // namespace bicycle
