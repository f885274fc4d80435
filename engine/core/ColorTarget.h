#pragma once
// Something whose colour a tween can change: interface images and texts, 3D texts, renderers.
//
// A component that has a colour implements this beside Component
// (`class TextMesh : public Component, public ColorTarget`); colour and fade tweens find every
// such component on their object (and its active descendants) when they begin. A colour that is
// not a component's (a material's tint, a light) is reached through a ColorAccess instead.

#include <functional>

#include "engine/math/Color.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color getColor() const = 0;
  virtual void setColor(const Color& color) = 0;
};

// A getter and setter pair. The tween that holds it ends with the object it was started on,
// so whatever the pair captures must live as long as that object.
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(const Color&)> set;
};

}  // namespace engine
