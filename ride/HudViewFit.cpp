/*
 * Sizes an orthographic camera from its pixel rectangle and the canvas scale, then moves the
 * anchored objects to their places in that view. start() does the first fit and lateUpdate()
 * repeats it when the screen size differs from the one last fitted; a failed fit turns the repeats
 * off.
 */
#include "ride/HudViewFit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace ride {

void HudViewFit::reflect(engine::Reflector<HudViewFit>& r) {
  r.field("canvas", &HudViewFit::canvas).field("unitsPerMetre", &HudViewFit::unitsPerMetre);
}

engine::Vec2 HudViewFit::halfViewFor(engine::Vec2 windowSize) const {
  const float w = std::max(windowSize.x, 1.0f), h = std::max(windowSize.y, 1.0f);
  // Without the canvas the view keeps a reference height of 720 units.
  const float pixelsPerUnit = canvas ? canvas->scaleFactorFor({w, h}) : h / 720.0f;
  // With no canvas, a 1280 by 720 window and 72 units per metre give 72 pixels per metre, so half
  // the view is about 8.89 by 5 metres. The floor keeps a zero setting from causing a division by
  // zero.
  const float perMetre = std::max(unitsPerMetre, 1e-3f) * pixelsPerUnit;  // pixels
  return {0.5f * w / perMetre, 0.5f * h / perMetre};
}

engine::Vec3 HudViewFit::placeFor(const Anchor& anchor, engine::Vec2 halfView) {
  // Corner {1, 1} with offset {-1, -1, 5} in a half view of 8.89 by 5 lands at {7.89, 4, 5}.
  return {anchor.corner.x * halfView.x + anchor.offset.x, anchor.corner.y * halfView.y + anchor.offset.y,
          anchor.offset.z};
}

void HudViewFit::start() { fit(); }

void HudViewFit::lateUpdate() {
  auto* camera = object().getComponent<engine::Camera>();
  if (!unfit_ && camera && (camera->screenWidth() != fittedWidth_ || camera->screenHeight() != fittedHeight_))
    fit();
}

void HudViewFit::fit() {
  auto* camera = object().getComponent<engine::Camera>();
  if (!camera || !camera->orthographic) {
    engine::Log::warning("HudViewFit on '" + object().name() +
                         "' needs an orthographic camera on its object");
    unfit_ = true;  // said once
    return;
  }
  fittedWidth_ = camera->screenWidth();
  fittedHeight_ = camera->screenHeight();
  const engine::Vec4 viewport = camera->pixelRect();
  const engine::Vec2 half = halfViewFor({viewport.z, viewport.w});
  camera->orthographicSize = half.y;
  const engine::Transform& eye = object().transform();
  for (const Anchor& a : anchors)
    if (a.object) a.object->transform().setPosition(eye.transformPoint(placeFor(a, half)));
}

}  // namespace ride
