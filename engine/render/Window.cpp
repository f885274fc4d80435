#include "engine/render/Window.h"

#include "engine/render/Gl.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ContextVersion {
  int profile;
  int major;
  int minor;
};

// Desktop GL 3.3 core first; GLES 3.0 where that is all there is (phones, some EGL setups).
constexpr ContextVersion kVersions[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

// A remembered corner is used only while some display still shows the window's top-left
// corner area: a monitor unplugged since the last run must not leave the game out of sight.
bool onSomeDisplay(int x, int y) {
  constexpr int kGrip = 32;  // window points of the title bar that must be reachable
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    if (x + kGrip > r.x && x < r.x + r.w && y >= r.y && y + kGrip <= r.y + r.h) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
  if (config.offscreen) {
    // Chosen explicitly: left alone, SDL probes Wayland and X first and complains about both.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error("The window could not be opened: SDL video failed to start: {}", SDL_GetError());
    return nullptr;
  }
  const int w = std::max(config.width, 1), h = std::max(config.height, 1);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  }

  const ContextVersion order[] = {kVersions[config.preferGles ? 1 : 0], kVersions[config.preferGles ? 0 : 1]};
  for (const ContextVersion& v : order) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth: every 3D pass draws into the renderer's own target, which has one, and the
    // window only takes the finished scene and the interface. A software renderer fills a
    // framebuffer without depth on its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (config.x && config.y) {
      if (onSomeDisplay(*config.x, *config.y)) {
        x = *config.x;
        y = *config.y;
      } else {
        Log::warning("The window's place ({}, {}) is on no display now: it opens centred", *config.x,
                     *config.y);
      }
    }
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), x, y, w, h, flags);
    if (!window) {
      Log::error("The window could not be opened: {}", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      continue;
    }
    SDL_GL_MakeCurrent(window, context);
    const bool gles = v.profile == SDL_GL_CONTEXT_PROFILE_ES;
    Log::info("Graphics: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              config.offscreen ? "offscreen" : "window");
    auto out = std::unique_ptr<Window>(new Window(config, window, context, gles));
    out->setVSync(config.offscreen ? 0 : config.vSyncCount);
    if (config.fullscreen) out->setFullscreen(true);
    return out;
  }
  Log::error("The window could not be opened: no GL 3.3 or GLES 3.0 context: {}", SDL_GetError());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

Window::Window(WindowConfig config, SDL_Window* window, void* context, bool gles)
    : config_(std::move(config)), window_(window), context_(context), gles_(gles) {}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(w, 1);
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(h, 1);
}

void Window::setSize(int w, int h) {
  if (fullscreen_) setFullscreen(false);
  SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1));
}

WindowPlacement Window::placement() const {
  if (fullscreen_) return windowed_;
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

void Window::setFullscreen(bool on) {
  if (config_.offscreen || on == fullscreen_) return;
  WindowPlacement before = placement();
  before.fullscreen = true;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning("Full screen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
    return;
  }
  if (on) windowed_ = before;
  fullscreen_ = on;
}

void Window::setVSync(int count) {
  if (SDL_GL_SetSwapInterval(count > 0 ? 1 : 0) != 0 && count > 0)
    Log::warning("Vertical sync is not available here: {}", SDL_GetError());
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
