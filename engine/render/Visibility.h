#pragma once
// "Left every camera's view": each frame, after the late updates and animation, the bounds of
// every registered renderer are tested against the frusta of every registered camera. When a
// renderer that some camera saw last frame is seen by none this frame, every enabled component
// of the renderer's object gets onBecameInvisible. Pure geometry, so it works headless too.
//
// Hooking in (the rendering layer does this for its cameras and mesh renderers):
//
//   // Camera component, in onEnable (and removeCamera in onDisable):
//   if (auto* vis = engine().system<Visibility>())
//     vis->addCamera(*this, [this](ViewFrustum& out) {
//       out = ViewFrustum::perspective(transform().position(), transform().rotation(),
//                                      fieldOfView, aspect, nearClip, farClip);
//       out.cullingMask = cullingMask;
//       return true;  // false: this camera looks at nothing this frame
//     });
//
//   // Renderer component, in onEnable (and removeRenderer in onDisable):
//   if (auto* vis = engine().system<Visibility>())
//     vis->addRenderer(*this, [this](Bounds& out) { out = worldBounds(); return true; });
//
// The callbacks are asked once per frame in visibilityStep. An entry whose component is
// destroyed drops out by itself; a disabled or hidden one counts as unseen and gets no notice.
// A renderer is tested only against cameras whose culling mask holds its object's layer. A
// frame with no camera at all (between scenes) changes nothing, so a scene change does not
// sweep away everything on screen. Views submitted with submitView count for one frame only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/ViewFrustum.h"

namespace engine {

class Visibility : public System {
 public:
  using ViewSource = std::function<bool(ViewFrustum&)>;
  using BoundsSource = std::function<bool(Bounds&)>;

  void addCamera(Component& camera, ViewSource view);
  void removeCamera(const Component& camera);
  void addRenderer(Component& renderer, BoundsSource bounds);
  void removeRenderer(const Component& renderer);

  // A view for the coming visibility pass only (a camera without a component, a test).
  void submitView(const ViewFrustum& view) { submitted_.push_back(view); }

  // Whether some camera saw the renderer in the last pass.
  bool isVisible(const Component& renderer) const;
  std::size_t rendererCount() const { return renderers_.size(); }

  void visibilityStep() override;

 private:
  struct CameraEntry {
    std::shared_ptr<Lifeline> life;
    ViewSource view;
  };
  struct RendererEntry {
    std::shared_ptr<Lifeline> life;
    BoundsSource bounds;
    bool visible = false;
  };

  std::vector<CameraEntry> cameras_;
  std::vector<RendererEntry> renderers_;
  std::vector<ViewFrustum> submitted_;
  std::vector<ViewFrustum> views_;  // scratch, kept to avoid a per-frame allocation
};

}  // namespace engine
