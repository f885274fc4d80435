#pragma once
// Fits the interface camera's 3D buttons to the window's shape. The camera sees as many metres
// as the ride's canvas has units (`unitsPerMetre` to the metre), so the buttons keep their size
// beside the canvas's read-outs on every phone and tablet; and each anchored object keeps its
// place from a corner or edge of the camera's view. Refitted at start and whenever the window's
// size changes. Needs an orthographic camera on its own object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace ride {

class HudViewFit : public engine::Component {
 public:
  // An object held at `corner` of the view (-1..1 on each axis: {1, 1} is the top-right,
  // {0, -1} the bottom's middle) plus `offset`, metres in the camera's own axes.
  struct Anchor {
    engine::ObjectRef object;
    engine::Vec2 corner;
    engine::Vec3 offset;
  };

  engine::Ref<engine::Canvas> canvas;  // the ride's canvas, whose scale the view follows
  float unitsPerMetre = 72.0f;
  std::vector<Anchor> anchors;

  // Half the view's width and height, metres, on a window of this size (pixels).
  engine::Vec2 halfViewFor(engine::Vec2 windowSize) const;
  // Where an anchor goes in the camera's own axes for a view of this half size.
  static engine::Vec3 placeFor(const Anchor& anchor, engine::Vec2 halfView);

  void start() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<HudViewFit>& r);

 private:
  void fit();
  int fittedWidth_ = 0, fittedHeight_ = 0;
  bool unfit_ = false;  // no orthographic camera to fit
};

}  // namespace ride
