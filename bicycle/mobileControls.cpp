/*
 * Turns touches into the shared input record. Presses either set a button's flag or start a stick
 * drag, and drags and extra fingers go through `moveSticks`, which picks the stick by screen
 * position and lets `stickInput` convert the point and move the knob. Flags and axes keep their
 * values until `releaseAll` clears them when a pointer is lifted.
 */
#include "bicycle/mobileControls.h"

#include <glm/geometric.hpp>

#include "bicycle/controlHub.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace bicycle {

void mobileControls::reflect(engine::Reflector<mobileControls>& r) {
  r.field("bgImgJoyRight", &mobileControls::bgImgJoyRight)
      .field("bgImgJoyLeft", &mobileControls::bgImgJoyLeft)
      .field("inputVector", &mobileControls::inputVector)
      .field("inputVectorLeft", &mobileControls::inputVectorLeft);
}

// Without a background, or a background without children, the knob reference stays empty; the
// stick then still gives input but shows no movement.
void mobileControls::awake() {
  outsideControls = controlHub::find(world(), "mobileControls");
  auto knobOf = [](const engine::ObjectRef& bg) {
    engine::Transform* first = bg ? bg->transform().firstChild() : nullptr;
    return first ? first->object().ref() : engine::ObjectRef();
  };
  joystickImg = knobOf(bgImgJoyRight);
  joystickImgLeft = knobOf(bgImgJoyLeft);
}

void mobileControls::onPointerDown(engine::PointerEvent& event) {
  const std::string name = event.hovered ? event.hovered->name() : std::string();
  controlHub* hub = outsideControls;
  // Handled before the record is checked, so the knobs follow the finger even when there is no
  // record to write.
  if (name == "Stick") {
    onDrag(event);
    return;
  }
  if (!hub) return;
  if (name == "Button_X") {
    hub->rearBrakeOn = true;
    rearBrakeOn = true;
  } else if (name == "Button_R") {
    hub->restartBike = true;
    restartBike = true;
  } else if (name == "Button_Rf") {
    hub->fullRestartBike = true;
  } else if (name == "Button_E") {
    // A toggle rather than a held flag: `releaseAll` leaves it as it is.
    hub->ESPMode = !hub->ESPMode;
  } else if (name == "Button_rev") {
    hub->reverse = true;
  }
}

void mobileControls::onDrag(engine::PointerEvent& event) { moveSticks(event.position); }

void mobileControls::onPointerUp(engine::PointerEvent& /*event*/) { releaseAll(); }

void mobileControls::update() {
  // The interface follows one pointer; a second finger is read here so both sticks move at once.
  if (input().touchCount() < 2) return;
  for (const engine::Touch& t : input().touches()) moveSticks(t.position);
}

bool mobileControls::stickInput(engine::Object* background, engine::Vec2 screenPoint,
                                engine::Vec3& out) const {
  auto* rect = background ? background->getComponent<engine::RectTransform>() : nullptr;
  engine::Vec2 p;
  if (!rect || !rect->screenPointToLocalPoint(screenPoint, p)) return false;
  const engine::Vec2 size{rect->rect().width, rect->rect().height};
  // Guards the division below against a rectangle without area.
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  p /= size;
  // With the pivot at the bottom right, local x runs from -1 to 0 and y from 0 to 1 after the
  // division; this maps both to -1..1. On a 200 by 200 background, the point (-50, 150) becomes
  // (-0.25, 0.75), then 0.5 sideways and 0.5 forward, and the knob moves to (50, 50).
  out = {2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f};
  // Limits the input to a circle: a corner of (1, 1) becomes about (0.71, 0.71).
  if (glm::length(out) > 1.0f) out = glm::normalize(out);
  if (engine::Object* knob = background == bgImgJoyRight.get() ? joystickImg.get() : joystickImgLeft.get())
    if (auto* k = knob->getComponent<engine::RectTransform>())
      k->anchoredPosition = {out.x * size.x / 2.0f, out.z * size.y / 2.0f};
  return true;
}

void mobileControls::moveSticks(engine::Vec2 at) {
  controlHub* hub = outsideControls;
  const int half = input().screenWidth() / 2;
  // `hub` is tested last, so `stickInput` has already moved the knob when the record is missing. A
  // point exactly on the middle line belongs to neither stick.
  if (at.x > static_cast<float>(half) && stickInput(bgImgJoyRight.get(), at, inputVector) && hub) {
    hub->Vertical = inputVector.z;
    hub->Horizontal = inputVector.x;
  }
  if (at.x < static_cast<float>(half) && at.y < kLeftStickTop &&
      stickInput(bgImgJoyLeft.get(), at, inputVectorLeft) && hub) {
    hub->VerticalMassShift = inputVectorLeft.z;
    hub->HorizontalMassShift = inputVectorLeft.x;
  }
}

// Resets the knobs and local copies first, so the display returns to centre even without a record.
void mobileControls::releaseAll() {
  inputVector = inputVectorLeft = engine::Vec3(0.0f);
  for (engine::Object* knob : {joystickImg.get(), joystickImgLeft.get()})
    if (auto* k = knob ? knob->getComponent<engine::RectTransform>() : nullptr) k->anchoredPosition = {0, 0};
  rearBrakeOn = restartBike = false;
  controlHub* hub = outsideControls;
  if (!hub) return;
  hub->rearBrakeOn = hub->restartBike = hub->fullRestartBike = hub->reverse = false;
  hub->Vertical = hub->Horizontal = hub->VerticalMassShift = hub->HorizontalMassShift = 0.0f;
}

}  // namespace bicycle
