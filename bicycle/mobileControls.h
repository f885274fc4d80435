#pragma once
// Two touch joysticks and five touch buttons as the bicycle's input. The right stick (right
// half of the screen) pedals, brakes and steers; the left stick (left half, below 170 px) shifts
// the rider's weight. A press on "Button_X", "Button_R", "Button_Rf", "Button_E" or
// "Button_rev" sets the rear brake, restart, full restart, toggles ESP or asks for reverse.
// Releasing the pointer anywhere puts both sticks, all four axes and all four flags back to 0.
//
// The component sits on the interface element that covers the controls' area. With a second
// finger down, every finger moves the stick of its half, so both sticks work at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace bicycle {

class controlHub;

class mobileControls : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::DragHandler,
                       public engine::PointerUpHandler {
 public:
  static constexpr float kLeftStickTop = 170.0f;  // pixels from the bottom

  engine::ObjectRef bgImgJoyRight, bgImgJoyLeft;          // stick backgrounds, pivot at bottom-right
  engine::ObjectRef joystickImg, joystickImgLeft;         // knobs: first child of each background
  engine::Vec3 inputVector{0.0f}, inputVectorLeft{0.0f};  // x sideways, z forward
  bool rearBrakeOn = false, restartBike = false;          // copies nothing reads

  controlHub* ctrlHub() const { return outsideControls; }

  void awake() override;
  void update() override;
  void onPointerDown(engine::PointerEvent& event) override;
  void onDrag(engine::PointerEvent& event) override;
  void onPointerUp(engine::PointerEvent& event) override;

  static void reflect(engine::Reflector<mobileControls>& r);

 private:
  void moveSticks(engine::Vec2 screenPoint);
  // One stick's input from a point on the screen; false when the point is not on its half.
  bool stickInput(engine::Object* background, engine::Vec2 screenPoint, engine::Vec3& out) const;
  void releaseAll();
  controlHub* outsideControls = nullptr;
};

}  // namespace bicycle
