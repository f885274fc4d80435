#pragma once
// The game's window and main loop: one resizable SDL window with an OpenGL 3.3 core context
// (full screen on F11), the event pump feeding the engine's input, the frame, the present.

namespace app {

// Runs until the window is closed or the game quits. Returns the process exit code.
int runGame();

}  // namespace app
