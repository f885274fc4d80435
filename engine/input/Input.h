#pragma once
// What the player does, as the game reads it each frame: keys, the primary pointer, touches,
// device tilt and the two named axes. The platform layer (or a script in the headless runner)
// feeds events in; components read the state.
//
// Screen points are in pixels with the origin at the bottom-left corner of the window.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};       // pixels, origin bottom-left
  Vec2 deltaPosition{0.0f};  // pixels moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr float kAxisSensitivity = 3.0f;  // units per second towards a held key's value
  static constexpr float kAxisGravity = 3.0f;      // units per second back to 0 when released
  static constexpr float kKeyTiltRate = 3.0f;      // g per second: desktop tilt easing to and from ±1
  static constexpr float kMouseAxisScale = 0.1f;   // "Mouse X"/"Mouse Y" units per pixel moved

  // The engine calls beginFrame at the start of each frame, after the platform fed this
  // frame's events (it moves the smoothed axes), and endFrame when the frame is over (it
  // clears what was pressed or released "this frame" and retires ended touches).
  void beginFrame(float unscaledDeltaTime);
  void endFrame();

  // Events from the platform or a script.
  void press(Key key);
  void release(Key key);
  void pointerDown(Vec2 position, int button = 0);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position, int button = 0);
  // The first finger down is also the primary pointer (button 0) until it lifts.
  void touchDown(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchUp(int fingerId, Vec2 position);
  // Mouse wheel movement, in notches (y up is away from the player).
  void scroll(Vec2 notches);
  // Text typed (UTF-8), for a name field; it reads as inputString() for this frame.
  void addText(std::string_view utf8);
  // Device acceleration in g; x is sideways tilt (-1 full left .. 1 full right).
  // Without an accelerometer, holding Left/Right or A/D eases the tilt towards -1/+1 and
  // releasing eases it back to 0; a gamepad stick ("Horizontal" analogue value) tilts directly.
  // A tilt set here while no key or stick moves it stays as set (scripts).
  void setAcceleration(const Vec3& g);
  void setTilt(float sideways) { setAcceleration({sideways, acceleration_.y, acceleration_.z}); }
  // An analogue value for a named axis (gamepad stick, script); it wins over the keys while not 0.
  void setAxisValue(std::string_view axis, float value);
  void setScreenSize(int width, int height);
  // Told by the platform layer when a real accelerometer drives the tilt (keys then do not).
  void setAccelerometerPresent(bool present) { accelerometerPresent_ = present; }
  bool accelerometerPresent() const { return accelerometerPresent_; }
  // A name field that wants typed text asks for it here; the platform layer shows a keyboard.
  void setTextEntryWanted(bool wanted) { textEntryWanted_ = wanted; }
  bool textEntryWanted() const { return textEntryWanted_; }
  // A capture camera that looks with the mouse asks for the cursor to be locked: hidden and
  // held in the window, the pointer then only moving (by the mouse's motion) for mouse look.
  void setCursorLockWanted(bool wanted) { cursorLockWanted_ = wanted; }
  bool cursorLockWanted() const { return cursorLockWanted_; }
  void releaseAll();
  // Whether the game has the player's attention: false while another window has the focus, the
  // window is minimised or a phone sent the game to the background. Losing it releases every
  // key, button and touch (their releases never reach us).
  void setFocused(bool focused);

  // Reading.
  bool getKey(Key key) const { return held_[index(key)]; }
  bool getKeyDown(Key key) const { return down_[index(key)]; }
  bool getKeyUp(Key key) const { return up_[index(key)]; }
  bool anyKey() const;
  bool anyKeyDown() const;
  // The back key of a phone is Escape on a desktop.
  bool backPressed() const { return getKeyDown(Key::Escape); }

  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return pointer_; }
  Vec2 mouseDelta() const { return pointerDelta_; }  // pixels moved this frame
  Vec2 mouseScrollDelta() const { return scroll_; }  // wheel notches this frame
  const std::string& inputString() const { return text_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  Vec3 acceleration() const { return acceleration_; }
  // "Horizontal" (A/D, Left/Right) and "Vertical" (W/S, Up/Down), smoothed like a joystick:
  // -1..1. Unknown names read 0.
  // "Mouse X" and "Mouse Y" are this frame's pointer movement (0.1 per pixel) and
  // "Mouse ScrollWheel" the wheel's (0.1 per notch), unsmoothed.
  float getAxis(std::string_view axis) const;
  float getAxisRaw(std::string_view axis) const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  bool focused() const { return focused_; }
  // The focus went away / came back this frame.
  bool focusLost() const { return focusLost_; }
  bool focusGained() const { return focusGained_; }

 private:
  struct AxisState {
    float smoothed = 0.0f;
    float analogue = 0.0f;
  };
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  float keyTarget(std::string_view axis) const;
  Touch* findTouch(int fingerId);
  void updateDesktopTilt(float dt);
  float pointerAxis(std::string_view axis) const;

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  std::array<bool, 3> buttonHeld_{};
  std::array<bool, 3> buttonDown_{};
  std::array<bool, 3> buttonUp_{};
  Vec2 pointer_{0.0f};
  Vec2 pointerDelta_{0.0f};
  Vec2 scroll_{0.0f};
  std::string text_;
  int primaryFinger_ = -1;
  float keyTilt_ = 0.0f;
  bool tiltDriven_ = false;  // keys or a stick set the tilt last frame
  bool accelerometerPresent_ = false;
  bool textEntryWanted_ = false;
  bool focused_ = true;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool cursorLockWanted_ = false;
  std::vector<Touch> touches_;
  std::vector<int> endedTouches_;
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};  // lying flat, face up
  AxisState horizontal_;
  AxisState vertical_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};

}  // namespace engine
