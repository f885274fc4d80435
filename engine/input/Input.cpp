/*
 * Turns key, pointer, touch, stick and tilt events into state that can be read for one frame.
 * Events set held flags plus one-frame pressed and released flags; beginFrame then moves the
 * smoothed axes and the tilt from what is held, and endFrame clears the one-frame part. The order
 * is therefore events, beginFrame, game code, endFrame. The first finger is also passed through
 * the pointer methods, so code that reads the mouse works by touch.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Lands exactly on target once within maxDelta, so callers can compare the result with 0.
float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool validButton(int b) { return b >= 0 && b < 3; }

}  // namespace

void Input::endFrame() {
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  // Touches that ended this frame are gone; the rest have not moved until told otherwise.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  pointerDelta_ = Vec2(0.0f);
  scroll_ = Vec2(0.0f);
  text_.clear();
  focusLost_ = focusGained_ = false;
}

void Input::beginFrame(float dt) {
  for (auto* axis : {&horizontal_, &vertical_}) {
    const float target = keyTarget(axis == &horizontal_ ? "Horizontal" : "Vertical");
    float v = axis->smoothed;
    if (target == 0.0f) {
      v = moveTowards(v, 0.0f, kAxisGravity * dt);
    } else {
      if (v * target < 0.0f) v = 0.0f;  // reversing snaps through the centre
      // At dt 0.02 the step is 3 * 0.02 = 0.06: from 0.8 with the opposite key held, v goes to 0
      // and then to -0.06 in the same frame.
      v = moveTowards(v, target, kAxisSensitivity * dt);
    }
    axis->smoothed = v;
  }
  updateDesktopTilt(dt);
}

// The stick wins over the keys, but keyTilt_ keeps easing underneath and takes over when the stick
// returns to 0. With an accelerometer nothing here writes acceleration_.
void Input::updateDesktopTilt(float dt) {
  if (accelerometerPresent_) return;
  const float stick = horizontal_.analogue;
  float target = 0.0f;
  if (getKey(Key::D) || getKey(Key::Right)) target += 1.0f;
  if (getKey(Key::A) || getKey(Key::Left)) target -= 1.0f;
  keyTilt_ = moveTowards(keyTilt_, target, kKeyTiltRate * dt);
  const bool driven = stick != 0.0f || keyTilt_ != 0.0f;
  // The last write brings the tilt back to exactly 0; after that scripts may set it.
  if (driven || tiltDriven_) acceleration_.x = stick != 0.0f ? stick : keyTilt_;
  tiltDriven_ = driven;
}

// Opposite keys cancel to 0, and an unknown axis name also gives 0.
float Input::keyTarget(std::string_view axis) const {
  float t = 0.0f;
  if (axis == "Horizontal") {
    if (getKey(Key::D) || getKey(Key::Right)) t += 1.0f;
    if (getKey(Key::A) || getKey(Key::Left)) t -= 1.0f;
  } else if (axis == "Vertical") {
    if (getKey(Key::W) || getKey(Key::Up)) t += 1.0f;
    if (getKey(Key::S) || getKey(Key::Down)) t -= 1.0f;
  }
  return t;
}

void Input::press(Key key) {
  if (key == Key::Unknown) return;
  // Only the change from up to down counts, so a repeated press does not raise the flag again.
  // This test must run before held_ is overwritten.
  if (!held_[index(key)]) down_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::release(Key key) {
  if (key == Key::Unknown) return;
  if (held_[index(key)]) up_[index(key)] = true;
  held_[index(key)] = false;
}

void Input::setFocused(bool focused) {
  // Repeated notices of the same state stop here, so the two flags mark real changes only.
  if (focused == focused_) return;
  focused_ = focused;
  (focused ? focusGained_ : focusLost_) = true;
  if (!focused) releaseAll();
}

// Goes through release and pointerUp so the game sees ordinary release flags this frame. Cancelled
// touches stay listed until endFrame, but findTouch skips them, so a late lift of such a finger
// does nothing.
void Input::releaseAll() {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (held_[i]) release(static_cast<Key>(i));
  for (int b = 0; b < 3; ++b)
    if (buttonHeld_[static_cast<std::size_t>(b)]) pointerUp(pointer_, b);
  for (Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  primaryFinger_ = -1;
  horizontal_.analogue = vertical_.analogue = 0.0f;
}

void Input::pointerDown(Vec2 position, int button) {
  pointer_ = position;
  if (!validButton(button)) return;
  const auto b = static_cast<std::size_t>(button);
  buttonDown_[b] = !buttonHeld_[b];
  buttonHeld_[b] = true;
}

void Input::pointerMove(Vec2 position) {
  // Adds up over the frame: moves from 10 to 14 and then to 20 give a delta of 10.
  pointerDelta_ += position - pointer_;
  pointer_ = position;
}

void Input::scroll(Vec2 notches) { scroll_ += notches; }

void Input::addText(std::string_view utf8) { text_ += utf8; }

void Input::pointerUp(Vec2 position, int button) {
  pointer_ = position;
  if (!validButton(button)) return;
  const auto b = static_cast<std::size_t>(button);
  if (buttonHeld_[b]) buttonUp_[b] = true;
  buttonHeld_[b] = false;
}

// Skips finished touches, so a finger id reused within the same frame starts a new entry.
Touch* Input::findTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::touchDown(int fingerId, Vec2 position) {
  if (Touch* t = findTouch(fingerId)) {
    t->position = position;
    return;
  }
  touches_.push_back(Touch{fingerId, position, Vec2(0.0f), TouchPhase::Began});
  if (primaryFinger_ < 0) {
    primaryFinger_ = fingerId;
    // Must come before pointerDown, which overwrites pointer_ and would leave no movement to add
    // to the delta.
    pointerMove(position);
    pointerDown(position, 0);
  }
}

void Input::touchMove(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that starts and moves within one frame still reads as Began.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (fingerId == primaryFinger_) pointerMove(position);
}

void Input::touchUp(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  if (fingerId == primaryFinger_) {
    // No finger already down takes over; the next new touch becomes primary.
    primaryFinger_ = -1;
    pointerMove(position);
    pointerUp(position, 0);
  }
}

void Input::setAcceleration(const Vec3& g) { acceleration_ = g; }

void Input::setAxisValue(std::string_view axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  if (axis == "Horizontal") horizontal_.analogue = value;
  if (axis == "Vertical") vertical_.analogue = value;
}

void Input::setScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

bool Input::anyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
         std::any_of(buttonHeld_.begin(), buttonHeld_.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
         std::any_of(buttonDown_.begin(), buttonDown_.end(), [](bool b) { return b; });
}

bool Input::getMouseButton(int button) const {
  // An unknown button reads false; the range test must come first because it guards the array
  // index.
  return validButton(button) && buttonHeld_[static_cast<std::size_t>(button)];
}
bool Input::getMouseButtonDown(int button) const {
  return validButton(button) && buttonDown_[static_cast<std::size_t>(button)];
}
bool Input::getMouseButtonUp(int button) const {
  return validButton(button) && buttonUp_[static_cast<std::size_t>(button)];
}

float Input::pointerAxis(std::string_view axis) const {
  if (axis == "Mouse X") return pointerDelta_.x * kMouseAxisScale;
  if (axis == "Mouse Y") return pointerDelta_.y * kMouseAxisScale;
  if (axis == "Mouse ScrollWheel") return scroll_.y * kMouseAxisScale;
  return 0.0f;
}

// A non-zero analogue value replaces the smoothed key value; names other than the two axes go to
// pointerAxis.
float Input::getAxis(std::string_view axis) const {
  const AxisState* s = axis == "Horizontal" ? &horizontal_ : axis == "Vertical" ? &vertical_ : nullptr;
  if (!s) return pointerAxis(axis);
  return s->analogue != 0.0f ? s->analogue : s->smoothed;
}

// Chooses as getAxis does but skips the smoothing, so keys give -1, 0 or 1 at once.
float Input::getAxisRaw(std::string_view axis) const {
  const AxisState* s = axis == "Horizontal" ? &horizontal_ : axis == "Vertical" ? &vertical_ : nullptr;
  if (!s) return pointerAxis(axis);
  return s->analogue != 0.0f ? s->analogue : keyTarget(axis);
}

}  // namespace engine
