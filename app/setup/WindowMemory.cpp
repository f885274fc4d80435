/*
 * Turns the stored window values into a config and writes a placement back under the same keys.
 * Reading checks the size and falls back to the given defaults, while writing stores the placement
 * as it is.
 */
#include "app/setup/WindowMemory.h"

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace app {

namespace keys = core::StoreKeys;

engine::WindowConfig rememberedWindow(const engine::SettingsStore& store, engine::WindowConfig defaults) {
  engine::WindowConfig config = std::move(defaults);
  if (!store.hasKey(keys::WindowWidth) || !store.hasKey(keys::WindowHeight)) return config;
  const int width = store.getInt(keys::WindowWidth);
  const int height = store.getInt(keys::WindowHeight);
  auto fits = [](int side) { return side >= kSmallestWindow && side <= kLargestWindow; };
  // One bad side rejects both, and the stored place and full-screen state with them: 319 x 800 is
  // refused, 320 x 800 is taken.
  if (!fits(width) || !fits(height)) {
    engine::Log::warning(
        "The remembered window size {} x {} is not one a window can have: the window opens at {} x {}", width,
        height, config.width, config.height);
    return config;
  }
  config.width = width;
  config.height = height;
  // Half a position is of no use, so the default place stays unless both are stored.
  if (store.hasKey(keys::WindowX) && store.hasKey(keys::WindowY)) {
    config.x = store.getInt(keys::WindowX);
    config.y = store.getInt(keys::WindowY);
  }
  config.fullscreen = store.getInt(keys::WindowFullScreen) != 0;
  return config;
}

void rememberWindow(engine::SettingsStore& store, const engine::WindowPlacement& placement) {
  store.setInt(keys::WindowX, placement.x);
  store.setInt(keys::WindowY, placement.y);
  store.setInt(keys::WindowWidth, placement.width);
  store.setInt(keys::WindowHeight, placement.height);
  store.setInt(keys::WindowFullScreen, placement.fullscreen ? 1 : 0);
}

}  // namespace app
