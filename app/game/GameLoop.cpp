#include "app/game/GameLoop.h"

#include <epoxy/gl.h>
#include <SDL.h>

#include <memory>
#include <string>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr const char* kOrganisation = "TOLV";
constexpr const char* kApplication = "BicycleTrafficRide";

engine::Key keyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<engine::Key>(static_cast<int>(engine::Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return engine::Key::Num0;
    case SDL_SCANCODE_UP: return engine::Key::Up;
    case SDL_SCANCODE_DOWN: return engine::Key::Down;
    case SDL_SCANCODE_LEFT: return engine::Key::Left;
    case SDL_SCANCODE_RIGHT: return engine::Key::Right;
    case SDL_SCANCODE_SPACE: return engine::Key::Space;
    case SDL_SCANCODE_RETURN: return engine::Key::Return;
    case SDL_SCANCODE_ESCAPE: return engine::Key::Escape;
    case SDL_SCANCODE_AC_BACK: return engine::Key::Escape;  // a phone's back key
    case SDL_SCANCODE_BACKSPACE: return engine::Key::Backspace;
    case SDL_SCANCODE_TAB: return engine::Key::Tab;
    case SDL_SCANCODE_DELETE: return engine::Key::Delete;
    case SDL_SCANCODE_LSHIFT: return engine::Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return engine::Key::RightShift;
    case SDL_SCANCODE_LCTRL: return engine::Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return engine::Key::RightCtrl;
    case SDL_SCANCODE_LALT: return engine::Key::LeftAlt;
    case SDL_SCANCODE_RALT: return engine::Key::RightAlt;
    default: return engine::Key::Unknown;
  }
}

struct SdlSession {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ~SdlSession() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

std::string preferenceFolder() {
  char* path = SDL_GetPrefPath(kOrganisation, kApplication);
  if (!path) {
    engine::Log::warning("No folder for saved progress: {}", SDL_GetError());
    return {};
  }
  std::string out = path;
  SDL_free(path);
  return out;
}

// Feeds one event to the engine; false when the player closed the window.
bool pump(const SDL_Event& ev, engine::Engine& e, SDL_Window* window) {
  engine::Input& in = e.input();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  auto toScreen = [h](int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(h - y)); };
  switch (ev.type) {
    case SDL_QUIT: return false;
    case SDL_KEYDOWN:
      if (ev.key.repeat) break;
      if (ev.key.keysym.scancode == SDL_SCANCODE_F11) {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      in.press(keyFromScancode(ev.key.keysym.scancode));
      break;
    case SDL_KEYUP: in.release(keyFromScancode(ev.key.keysym.scancode)); break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID) in.pointerDown(toScreen(ev.button.x, ev.button.y), ev.button.button - 1);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID) in.pointerUp(toScreen(ev.button.x, ev.button.y), ev.button.button - 1);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(toScreen(ev.motion.x, ev.motion.y));
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) in.setScreenSize(ev.window.data1, ev.window.data2);
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.releaseAll();
      break;
    default: break;
  }
  return true;
}

}  // namespace

int runGame() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::error("The game cannot start its window: {}", SDL_GetError());
    return 1;
  }
  SdlSession sdl;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  engine::EngineConfig config;
  config.dataDir = preferenceFolder();
  engine::Engine e(config);
  setUpGame(e, {.headless = false});

  const engine::AppSettings& app = e.app();
  sdl.window = SDL_CreateWindow("Bicycle Traffic Ride", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                app.screenWidth, app.screenHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    engine::Log::error("The game cannot open its window: {}", SDL_GetError());
    return 1;
  }
  sdl.gl = SDL_GL_CreateContext(sdl.window);
  if (!sdl.gl) {
    engine::Log::error("The game needs OpenGL 3.3: {}", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(app.vSyncCount > 0 ? 1 : 0);
  e.input().setScreenSize(app.screenWidth, app.screenHeight);

  // The first scene in build order is the start scene.
  if (!e.scenes().entries().empty()) e.scenes().loadNow(e.scenes().entries().front().name);

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running && !e.quitRequested()) {
    for (SDL_Event ev; SDL_PollEvent(&ev);) running = pump(ev, e, sdl.window) && running;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    e.frame(dt);

    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl.window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.45f, 0.70f, 0.95f, 1.0f);  // the sky over the ride
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(sdl.window);

    if (app.targetFrameRate > 0 && app.vSyncCount == 0) {
      const double budget = 1.0 / app.targetFrameRate;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return 0;
}

}  // namespace app
