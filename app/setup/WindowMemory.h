#pragma once
// The game window opens where the player left it: its position, size and full-screen state are
// kept in the settings store ("WindowX", "WindowY", "WindowWidth", "WindowHeight",
// "WindowFullScreen") when the game ends or loses the focus, and read back at the next start.
//
// A first run, or a remembered size no window can have, opens the default window (the latter
// with a warning); a place on no display is centred by the window itself.

#include "engine/render/Window.h"

namespace engine {
class SettingsStore;
}

namespace app {

inline constexpr int kSmallestWindow = 320;   // window points, either side
inline constexpr int kLargestWindow = 16384;  // window points, either side

engine::WindowConfig rememberedWindow(const engine::SettingsStore& store, engine::WindowConfig defaults = {});
void rememberWindow(engine::SettingsStore& store, const engine::WindowPlacement& placement);

}  // namespace app
