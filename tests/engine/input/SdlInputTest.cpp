// SDL's events, pushed as the platform would deliver them, reach the input state.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace engine {
namespace {

// Gives each test a fresh input state and SDL layer; events go in directly through send or by way
// of SDL's queue and poll.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video starts, so the environment has to be set before
    // SdlInput is built.
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sdl = std::make_unique<SdlInput>();
    // The height of 100 is what later turns SDL's top-down y into the input's bottom-up y.
    input.setScreenSize(200, 100);
  }
  // Bypasses SDL's queue, so the effect on input is there as soon as the call returns.
  PlatformEvents send(SDL_Event e) { return sdl->handle(e, input); }
  static SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
  }

  Input input;
  // A pointer because it can be built only after SetUp has prepared the environment. Declared
  // after input, it is destroyed first.
  std::unique_ptr<SdlInput> sdl;
};

TEST_F(SdlInputTest, KeysByTheirGameNames) {
  // Escape stands in two rows, as the keyboard key and as the back key. Each row releases its key
  // and ends the frame, so the second Escape is again a fresh press.
  const struct {
    SDL_Keycode code;
    Key key;
  } cases[] = {{SDLK_a, Key::A},
               {SDLK_7, Key::Num7},
               {SDLK_SLASH, Key::Slash},
               {SDLK_RSHIFT, Key::RightShift},
               {SDLK_RCTRL, Key::RightCtrl},
               {SDLK_ESCAPE, Key::Escape},
               {SDLK_AC_BACK, Key::Escape},
               {SDLK_F11, Key::F11},
               {SDLK_UP, Key::Up}};
  for (const auto& c : cases) {
    send(key(SDL_KEYDOWN, c.code));
    EXPECT_TRUE(input.getKeyDown(c.key)) << keyName(c.key);
    send(key(SDL_KEYUP, c.code));
    EXPECT_TRUE(input.getKeyUp(c.key)) << keyName(c.key);
    input.endFrame();
  }
  // A key the game has no name for maps to Unknown.
  EXPECT_EQ(keyFromSdlKeycode(SDLK_CAPSLOCK), Key::Unknown);
}

TEST_F(SdlInputTest, MouseAndFingersArePixelsFromTheBottomLeft) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 50;
  down.button.y = 10;
  send(down);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  // SDL counts y from the top, so 10 in a window 100 high becomes 100 - 10 = 90.
  EXPECT_EQ(input.mousePosition(), Vec2(50, 90));
  input.endFrame();

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window: x is 0.25 * 200 = 50, and y is 100 -
  // 0.25 * 100 = 75.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  send(finger);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, Vec2(50, 75));

  // The imitation mouse SDL makes from a finger is not a second press.
  SDL_Event imitation = down;
  imitation.button.which = SDL_TOUCH_MOUSEID;
  // Uses the other button because the left one was pressed above and never released; a press let
  // through would show up on button 1.
  imitation.button.button = SDL_BUTTON_RIGHT;
  send(imitation);
  EXPECT_FALSE(input.getMouseButton(1));
}

TEST_F(SdlInputTest, TextWindowAndQuitEvents) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Ann", sizeof text.text.text);
  send(text);
  EXPECT_EQ(input.inputString(), "Ann");

  // Holds a key down before focus goes, since no key-up event follows in this test and the loss
  // itself must release it.
  send(key(SDL_KEYDOWN, SDLK_d));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(send(focus).focusLost);
  EXPECT_FALSE(input.getKey(Key::D)) << "keys held when focus went are released";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Goes through SDL's queue instead of send, so poll is shown to fetch events by itself;
  // SDL_PushEvent returns 1 when the event was queued.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_TRUE(sdl->poll(input).quit);
}

// Every way the player can look away from the game, and back.
TEST_F(SdlInputTest, FocusGoesWithTheWindowAndTheAppsBackground) {
  auto windowEvent = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  auto appEvent = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  const struct {
    const char* name;
    SDL_Event away, back;
  } cases[] = {
      {"another window", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"a phone's home button", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(send(c.away).focusLost) << c.name;
    EXPECT_FALSE(input.focused()) << c.name;
    EXPECT_TRUE(input.focusLost()) << c.name;
    // Ending the frame clears the loss before the return is sent, and the endFrame after the
    // return clears the gain, so each case starts focused with no leftover edge.
    input.endFrame();
    EXPECT_FALSE(input.focusLost()) << c.name << ": for one frame";
    send(c.back);
    EXPECT_TRUE(input.focused()) << c.name;
    EXPECT_TRUE(input.focusGained()) << c.name;
    input.endFrame();
  }
}

TEST_F(SdlInputTest, VirtualGamepadStickSteersAndItsButtonsPressKeys) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Declares the full set of controller axes and buttons, so the controller constants below can
  // serve as the virtual device's indices.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  sdl->poll(input);  // the pad arrives and is opened

  // SDL finds a joystick by instance id only while it is open, so a non-null result also proves
  // that poll opened the pad.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  // 32767 is the top of SDL's signed 16-bit axis range and reads as 1.0.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  sdl->poll(input);
  input.beginFrame(0.02f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(input.acceleration().x, 1.0f) << "the stick tilts on a desktop";
  EXPECT_TRUE(input.getKey(Key::Space));
  const struct {
    SDL_GameControllerButton button;
    Key key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_B, Key::Escape},
                 {SDL_CONTROLLER_BUTTON_Y, Key::C},
                 {SDL_CONTROLLER_BUTTON_START, Key::P},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::RightCtrl},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}};
  for (const auto& b : buttons) {
    SDL_JoystickSetVirtualButton(stick, b.button, 1);
    // Polls after the press and again after the release, both inside one frame, so each edge can
    // be read before endFrame clears it.
    sdl->poll(input);
    EXPECT_TRUE(input.getKeyDown(b.key)) << keyName(b.key);
    SDL_JoystickSetVirtualButton(stick, b.button, 0);
    sdl->poll(input);
    EXPECT_TRUE(input.getKeyUp(b.key)) << keyName(b.key);
    input.endFrame();
  }

  // The stick is still at full right here, so only the removal of the pad can bring the axis back
  // to 0.
  SDL_JoystickDetachVirtual(device);
  sdl->poll(input);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f) << "a pulled-out pad stops steering";
}

}  // namespace
}  // namespace engine
