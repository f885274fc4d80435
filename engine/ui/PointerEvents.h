#pragma once
// Pointer events for components that want them (on-screen joysticks, sliders, buttons). A
// component takes part by also deriving from the handler interfaces it needs:
//
//   class Stick : public engine::Component, public engine::PointerDownHandler,
//                 public engine::DragHandler, public engine::PointerUpHandler { ... };
//
// A press goes to the nearest handler on the topmost element under the pointer or above it in
// the hierarchy; drags and the release go to the components that took the press, wherever the
// pointer is by then. A click goes to the click handler that took the press, when the release
// is over it too.

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {

class Object;

struct PointerEvent {
  Vec2 position{0.0f};       // pixels, origin bottom-left
  Vec2 delta{0.0f};          // pixels moved since the last event
  Vec2 pressPosition{0.0f};  // where the press began
  ObjectRef hovered;         // the topmost element under the pointer now, if any
  ObjectRef pressed;         // the element whose handler took the press, if any
  int button = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEvent& event) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEvent& event) = 0;
  virtual void onPointerExit(PointerEvent& event) = 0;
};

}  // namespace engine
