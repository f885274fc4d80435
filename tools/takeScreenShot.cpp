/*
 * On a key press, resizes the window, builds a numbered file name and asks the renderer to capture
 * to it. The counter lives in the settings store, so it is read before the name is built and
 * written back last.
 */
#include "tools/takeScreenShot.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"
#include "tools/ScreenshotFolder.h"

namespace tools {

void takeScreenShot::reflect(engine::Reflector<takeScreenShot>& r) {
  r.field("resolution", &takeScreenShot::resolution);
}

void takeScreenShot::update() {
  if (!input().getKeyDown(engine::Key::G)) return;
  auto* render = engine().system<engine::RenderSystem>();
  engine::Window* window = render ? render->window() : nullptr;
  if (window) {
    window->setFullscreen(false);
    window->setSize(kPortraitWidth, kPortraitHeight);
  }
  resolution = std::to_string(input().screenWidth()) + "X" + std::to_string(input().screenHeight());
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int number = store.getInt(core::StoreKeys::Number);
  const auto path = newScreenshotPath(engine().config().dataDir,
                                      "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png");
  // Without a render system there is also no window, so the resize above was skipped as well.
  if (!render) {
    engine::Log::error("Screen shot {} not taken: nothing draws in this run", number);
  } else if (!path.empty()) {
    render->requestCapture(path);
  }
  // The number advances even when no capture was requested, so saved pictures can skip numbers.
  store.setInt(core::StoreKeys::Number, number + 1);
}

}  // namespace tools
