#pragma once
// The engine's drawing: each frame, every enabled camera in order of depth draws the renderers
// and particle effects of its layers with the lights and the fog and sky of the scene, into the
// window it was given. Renderers that share a mesh and a material are drawn together in one
// instanced call, and so are neighbouring transparent ones whose materials differ only in
// colour, each copy with its own colour (batching can be switched off to compare). Blended
// surfaces whose alpha has fallen to 0 are not drawn.
//
// Made without a window it draws nothing and the rest runs as before (cameras, particles).
// Which objects left every camera's view is the Visibility system's work (engine/physics),
// which cameras and renderers register with. It captures the screen to PNG files, also at a
// multiple of the window's size.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GpuBytes.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Texture.h"

namespace engine {

class Window;
class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;
class GlRenderer;

struct RenderStats {
  int cameras = 0;    // cameras drawn
  int drawCalls = 0;  // GL draw calls, sky and particles included
  int objects = 0;    // renderer parts drawn, over all cameras
  int particles = 0;  // particles drawn
  int triangles = 0;  // triangles of the surfaces drawn (each copy counted)
};

class RenderSystem : public System {
 public:
  // `window` may be null (no drawing); when given it must outlive this system.
  RenderSystem(Engine& engine, Window* window);
  ~RenderSystem() override;

  static constexpr float kSmallestRenderScale = 0.25f;

  Window* window() const { return window_; }
  // Whether frames are drawn into the window (on unless switched off). A run that keeps only
  // some frames' pictures switches it off for the others; everything else in those frames runs
  // as before. A capture at the window's size reads the screen, so its frame must be drawn.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  void setBatching(bool on) { batching_ = on; }
  bool batching() const { return batching_; }
  // The scene drawn at this fraction of the window's width and height, then stretched onto it
  // (the interface overlays stay at full size): the lever of the lower quality levels on slow
  // phones. 1 is full size; values are kept within kSmallestRenderScale..1. Captures ignore it.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }

  // A quality level's settings, in force from the next frame: the render scale, the share of
  // particles every effect emits, fog, the lamps per view and the texture filtering (scenery
  // density is read by the scenery's placer). Out-of-range numbers are held to their ranges.
  void setQuality(const QualitySettings& quality);
  const QualitySettings& quality() const { return quality_; }
  // Level 0..5 of qualityLevel(); false, changing nothing, for another number.
  bool setQualityLevel(int level);
  // The last level set (the highest until one is; -1 after settings of no level were set).
  int qualityLevel() const { return qualityLevel_; }

  // The current scene's fog, ambient light and sky; null when the scene has none.
  RenderSettings* sceneSettings() const;
  // Cameras in drawing order (enabled ones on active objects).
  std::vector<Camera*> cameras() const;
  const RenderStats& stats() const { return stats_; }
  // What the 3D renderer's own GPU objects hold now (nothing without a window).
  GpuBytes gpuBytes() const;

  // Draws every camera again into a picture `superSize` times the window's size and writes it
  // as a PNG. False, with an error logged, when there is nothing to draw with or the file
  // cannot be written. A size the GPU cannot hold is reduced, with a warning.
  bool capture(const std::filesystem::path& file, int superSize = 1);
  // The same at the end of this frame, after the interface is drawn.
  void requestCapture(std::filesystem::path file, int superSize = 1);
  // The cameras drawn into a picture of the given size (no window needed beyond the context).
  std::shared_ptr<Texture> renderToTexture(int width, int height);
  // What the window shows now (read back before it is presented).
  std::shared_ptr<Texture> readScreen();

  // Blocks until the GPU has finished this frame's drawing (benchmarks, frame pacing).
  void waitForGpu();

  // Drawn after the cameras, in the window and in captures: the interface layer's hook. In a
  // frame they are drawn at the end of the GUI pass (after the GUI of the systems added before
  // this one); `overlaysToCome` tells whether this frame's are still to be drawn.
  using Overlay = std::function<void(int width, int height)>;
  int addOverlay(Overlay overlay);
  void removeOverlay(int id);
  bool overlaysToCome() const { return overlaysToCome_; }

  // Registration, by the components themselves.
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  void add(Light& l);
  void remove(Light& l);
  void add(ParticleEmitter& p);
  void remove(ParticleEmitter& p);
  void add(RenderSettings& s);
  void remove(RenderSettings& s);

  // Frame hooks.
  void visibilityStep() override;
  void render() override;
  void endGui() override;

 private:
  struct PendingCapture {
    std::filesystem::path file;
    int superSize = 1;
  };
  template <typename T>
  void attach(std::vector<T*>& list, T& item);
  template <typename T>
  void detach(std::vector<T*>& list, T& item);
  void drawCameras(int width, int height, float viewportScale);
  void drawOverlays(int width, int height);
  void updateTargetSizes(int width, int height);

  Engine& engine_;
  Window* window_;
  std::unique_ptr<GlRenderer> gl_;
  bool batching_ = true;
  bool drawing_ = true;
  float renderScale_ = 1.0f;
  QualitySettings quality_;
  int qualityLevel_ = kHighestQualityLevel;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<RenderSettings*> settings_;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  bool overlaysToCome_ = false;  // this frame's cameras are drawn, its overlays not yet
  std::vector<PendingCapture> pending_;
  RenderStats stats_;
};

}  // namespace engine
