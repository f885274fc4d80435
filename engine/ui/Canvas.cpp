/*
 * Fits a canvas to a screen of a given size and keeps it listed with the UiSystem while it is
 * enabled. rectFor and toScreenFor both build on scaleFactorFor, so layout and the mapping to
 * pixels agree on one scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::~Canvas() {
  // system_ is null once onDisable has run, so this removes only a canvas destroyed while still
  // enabled.
  if (system_) system_->remove(*this);
}

float Canvas::scaleFactorFor(Vec2 screen) const {
  float s = scaleFactor;
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
      referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // For an 800 × 600 reference, a 1600 × 600 screen and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    s = std::exp2(logW + (logH - logW) * match);
  }
  return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

Rect Canvas::rectFor(Vec2 screen) const {
  const float s = scaleFactorFor(screen);
  const Vec2 size = screen / s;
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2 Canvas::toScreenFor(Vec2 screen) const {
  const float s = scaleFactorFor(screen);
  return Affine2::translation(screen * 0.5f) * Affine2::scaling({s, s});
}

void Canvas::onEnable() {
  system_ = engine().system<UiSystem>();
  if (system_) system_->add(*this);
}

void Canvas::onDisable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

void Canvas::reflect(Reflector<Canvas>& r) {
  r.field("scaleMode", &Canvas::scaleMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor)
      .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
