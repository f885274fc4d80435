#pragma once
// The game's window and main loop: one resizable SDL window with an OpenGL 3.3 core context
// (full screen on F11) that opens where the player left it, the event pump feeding the engine's
// input, the frame, the present.

namespace app {

struct GameOptions {
  long long frames = 0;  // frames to play before ending by itself; 0 plays until the window closes
  // Opens the developer menu instead of the start screen. A developer build (no NDEBUG) also
  // opens it on F12 from any scene.
  bool developerMenu = false;
};

// Runs until the window is closed, the game quits or the frames are played. Returns the
// process exit code.
int runGame(const GameOptions& options = {});

}  // namespace app
