#pragma once
// The game's window and its GL context: a visible, resizable window on a desktop or phone, or an
// offscreen one (SDL's offscreen driver on EGL) for the headless runner and the tests. The rest
// of the engine cannot tell the two apart: both draw into a framebuffer of `width` × `height`.
//
// One window per run (or per test). Create it before the Engine whose RenderSystem draws into it
// and let it outlive that engine: the GL objects go before the context does.

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "Bicycle Traffic Ride";
  int width = 1280;  // window points (pixels unless the screen scales)
  int height = 720;  // window points
  // Top-left corner on the desktop, window points; none (or a place on no display) centres it.
  std::optional<int> x;
  std::optional<int> y;
  bool offscreen = false;  // no visible window: headless runs and tests
  bool resizable = true;
  bool fullscreen = false;
  int vSyncCount = 1;       // 0 = off
  bool preferGles = false;  // ask for GLES 3.0 before desktop GL (phones; checking the phone shaders)
};

// Where a window stands, as the player left it: the position and size it has, or had before it
// went full screen, so leaving full screen at the next start finds the old window again.
struct WindowPlacement {
  int x = 0;  // top-left corner on the desktop, window points
  int y = 0;
  int width = 1280;  // window points
  int height = 720;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;
};

class Window {
 public:
  // Null, with the reason logged, when no window or GL context can be made here.
  static std::unique_ptr<Window> open(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The drawable size in pixels (a resized or full-screen window reports its new size).
  int width() const;
  int height() const;
  void setSize(int width, int height);
  bool offscreen() const { return config_.offscreen; }
  bool isGles() const { return gles_; }

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  WindowPlacement placement() const;
  void setVSync(int count);
  void setTitle(const std::string& title);

  // Makes this window's context the current one (there is one per window).
  void makeCurrent();
  // Shows the frame just drawn.
  void present();

 private:
  Window(WindowConfig config, SDL_Window* window, void* context, bool gles);

  WindowConfig config_;
  SDL_Window* window_;
  void* context_;
  bool gles_;
  bool fullscreen_ = false;
  WindowPlacement windowed_;  // the place it had before going full screen
};

}  // namespace engine
