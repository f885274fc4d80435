#pragma once
// The platform's events fed into Input: keys, mouse buttons, motion and wheel, fingers, typed
// text, gamepad sticks and buttons (SDL game controllers) and the accelerometer's tilt (SDL
// sensors, on phones). The application polls once per frame before running the frame.
//
// Gamepad: the left stick is "Horizontal" and "Vertical" (and the desktop tilt), the d-pad the
// arrow keys, A is Space (brake), B is Escape (back), the right shoulder is RightCtrl (nitrous),
// Y is C (camera angle) and Start is P (pause). A pad plugged in while the game runs works from
// the next poll; one pulled out leaves no stick held.
//
// Focus: losing the window's focus, minimising it or a phone sending the game to the background
// tells Input the game lost the player's attention; the focus coming back tells it again.

#include <memory>
#include <vector>

#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

class Input;

// What an event means beyond input, for the application's loop.
struct PlatformEvents {
  bool quit = false;     // the window was closed or the app is asked to end
  bool resized = false;  // the window changed size (read the new size from the window)
  bool focusLost = false;
};

// The key of an SDL key code (SDLK_*); Key::Unknown for keys the game does not read.
Key keyFromSdlKeycode(int keycode);

class SdlInput {
 public:
  // Starts SDL's game controller and sensor parts; opens an accelerometer if there is one.
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Every pending event, then the accelerometer's reading; also shows or hides the text
  // keyboard as Input asks. Call before each Engine::frame.
  PlatformEvents poll(Input& input);
  // One event, as poll handles each (pointer positions are flipped to a bottom-left origin
  // using the input's screen size).
  PlatformEvents handle(const SDL_Event& event, Input& input);

 private:
  void openController(int deviceIndex);
  void closeController(int instanceId, Input& input);

  struct Controller;
  std::vector<std::unique_ptr<Controller>> controllers_;
  void* accelerometer_ = nullptr;  // SDL_Sensor
};

}  // namespace engine
