/*
 * Translates SDL's events and sensor readings into calls on Input, so Input itself needs no SDL
 * types. poll drains the event queue through handle, which converts key codes, buttons, sticks and
 * screen points to the engine's keys, ranges and bottom-left pixels, and returns what the caller
 * must react to: quit, resize and loss of focus. poll then reads the accelerometer and brings text
 * entry and cursor lock in line with what Input asks for. It belongs before Input::beginFrame,
 * which works from the state set here.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.15f;  // of the stick's travel: resting sticks drift a little

// Rescales the travel beyond the dead zone so the value grows from 0 at its edge instead of
// jumping to 0.15: raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85, about 0.41. The clamp
// catches -32768, which divides to slightly below -1.
float stickValue(Sint16 raw, bool invert) {
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (invert) v = -v;
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return std::copysign((std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// Pad buttons press the same Key entries as the keyboard; unmapped ones become Unknown, which
// press and release ignore.
Key keyFromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;
    case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::RightCtrl;
    case SDL_CONTROLLER_BUTTON_Y: return Key::C;
    case SDL_CONTROLLER_BUTTON_START: return Key::P;
    default: return Key::Unknown;
  }
}

// SDL numbers the middle button before the right one, Input after it. Other buttons give -1, which
// handle drops.
int mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Window points to drawable pixels, origin at the bottom-left.
Vec2 pointerPosition(Uint32 windowId, int x, int y, const Input& input) {
  // The scales stay 1 if the window is not found or reports a zero size. With an 800x600 window
  // drawn at 1600x1200, y 100 becomes 1200 - 100 * 2 = 1000, provided Input's screen height is the
  // drawable height.
  float scaleX = 1.0f, scaleY = 1.0f;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
      scaleX = static_cast<float>(dw) / static_cast<float>(ww);
      scaleY = static_cast<float>(dh) / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * scaleX,
          static_cast<float>(input.screenHeight()) - static_cast<float>(y) * scaleY};
}

// SDL gives finger points as 0..1 from the top-left corner: y 0.25 on a 1000-pixel-high screen
// becomes 750 from the bottom.
Vec2 fingerPosition(float x, float y, const Input& input) {
  return {x * static_cast<float>(input.screenWidth()), (1.0f - y) * static_cast<float>(input.screenHeight())};
}

// The mask keeps the id non-negative, since Input takes a negative primaryFinger_ to mean no
// finger.
int fingerIdOf(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

Key keyFromSdlKeycode(int code) {
  // Letters, digits and F1 to F12 are consecutive both in SDL and in Key, so an offset is enough:
  // SDLK_c is SDLK_a + 2 and gives Key::C. Reordering the enum would break this.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_SLASH:
    case SDLK_KP_DIVIDE: return Key::Slash;
    default: return Key::Unknown;
  }
}

// Destroying a Controller does not close its pad; closeController and ~SdlInput do that first. The
// id is SDL's instance id, the one that removal events carry.
struct SdlInput::Controller {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
};

SdlInput::SdlInput() {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) break;
  }
  // Controllers plugged in before we started arrive as device-added events.
}

// Handles are closed while their subsystems are still up.
SdlInput::~SdlInput() {
  for (auto& c : controllers_) SDL_GameControllerClose(c->pad);
  if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInput::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL counts opens of the same pad, so a second announcement must not open it again:
  // closeController closes it only once.
  for (const auto& c : controllers_)
    if (c->id == id) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  auto c = std::make_unique<Controller>();
  c->pad = pad;
  c->id = id;
  controllers_.push_back(std::move(c));
}

void SdlInput::closeController(int instanceId, Input& input) {
  std::erase_if(controllers_, [&](const std::unique_ptr<Controller>& c) {
    if (c->id != instanceId) return false;
    SDL_GameControllerClose(c->pad);
    return true;
  });
  // A pulled-out pad must not leave the bicycle steering.
  input.setAxisValue("Horizontal", 0.0f);
  input.setAxisValue("Vertical", 0.0f);
}

PlatformEvents SdlInput::handle(const SDL_Event& e, Input& input) {
  PlatformEvents out;
  switch (e.type) {
    case SDL_QUIT: out.quit = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        input.setFocused(false);
        out.focusLost = true;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.setFocused(true);
      break;
    // A phone's home button: the game goes to the background and comes back later.
    case SDL_APP_WILLENTERBACKGROUND:
      input.setFocused(false);
      out.focusLost = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND: input.setFocused(true); break;
    case SDL_KEYDOWN:
      // After a focus loss has released every key, a repeat from a key still down would otherwise
      // count as a new press.
      if (!e.key.repeat) input.press(keyFromSdlKeycode(e.key.keysym.sym));
      break;
    case SDL_KEYUP: input.release(keyFromSdlKeycode(e.key.keysym.sym)); break;
    case SDL_TEXTINPUT: input.addText(e.text.text); break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // A locked cursor stays put: only its motion counts, for mouse look (y up).
      if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
        input.pointerMove(input.mousePosition() +
                          Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)));
      } else {
        input.pointerMove(pointerPosition(e.motion.windowID, e.motion.x, e.motion.y, input));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches make the primary pointer themselves; SDL's imitation mouse would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = mouseButton(e.button.button);
      if (b < 0) break;
      const Vec2 p = pointerPosition(e.button.windowID, e.button.x, e.button.y, input);
      // The move comes first so that a jump since the last motion event enters the delta;
      // pointerDown and pointerUp only overwrite the position.
      input.pointerMove(p);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.pointerDown(p, b);
      else
        input.pointerUp(p, b);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Undoes the system's reversed scrolling, so the sign of y keeps one meaning.
      const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.scroll(Vec2(e.wheel.preciseX, e.wheel.preciseY) * dir);
      break;
    }
    case SDL_FINGERDOWN:
      input.touchDown(fingerIdOf(e.tfinger.fingerId), fingerPosition(e.tfinger.x, e.tfinger.y, input));
      break;
    case SDL_FINGERMOTION:
      input.touchMove(fingerIdOf(e.tfinger.fingerId), fingerPosition(e.tfinger.x, e.tfinger.y, input));
      break;
    case SDL_FINGERUP:
      input.touchUp(fingerIdOf(e.tfinger.fingerId), fingerPosition(e.tfinger.x, e.tfinger.y, input));
      break;
    // SDL passes a device index when a pad is added but an instance id when it is removed.
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which, input); break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        input.setAxisValue("Horizontal", stickValue(e.caxis.value, false));
      // SDL's stick y grows downwards, so it is inverted to make up positive.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        input.setAxisValue("Vertical", stickValue(e.caxis.value, true));
      break;
    case SDL_CONTROLLERBUTTONDOWN: input.press(keyFromButton(e.cbutton.button)); break;
    case SDL_CONTROLLERBUTTONUP: input.release(keyFromButton(e.cbutton.button)); break;
    default: break;
  }
  return out;
}

PlatformEvents SdlInput::poll(Input& input) {
  PlatformEvents all;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const PlatformEvents one = handle(e, input);
    // Flags are or-ed so a later event in the queue cannot erase an earlier one.
    all.quit |= one.quit;
    all.resized |= one.resized;
    all.focusLost |= one.focusLost;
  }
  if (accelerometer_) {
    float v[3] = {0, 0, 0};
    // A failed read leaves the last acceleration in place.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(accelerometer_), v, 3) == 0) {
      // SDL reports metres per second² with gravity pushing up; the game reads g, face up -1 on z.
      input.setAcceleration(Vec3(-v[0], -v[1], -v[2]) / SDL_STANDARD_GRAVITY);
    }
  }
  // Without a sensor this leaves the tilt to the keys and stick in Input::beginFrame.
  input.setAccelerometerPresent(accelerometer_ != nullptr);
  // Text entry and cursor lock belong to SDL's video subsystem, so they are left alone when it is
  // not running.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (input.textEntryWanted() && !active) SDL_StartTextInput();
    if (!input.textEntryWanted() && active) SDL_StopTextInput();
    // Where the platform cannot lock the cursor it stays free; mouse look works either way.
    const bool locked = SDL_GetRelativeMouseMode() == SDL_TRUE;
    if (input.cursorLockWanted() != locked)
      SDL_SetRelativeMouseMode(input.cursorLockWanted() ? SDL_TRUE : SDL_FALSE);
  }
  return all;
}

}  // namespace engine
