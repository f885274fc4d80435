#pragma once
// The base of interface controls (buttons, toggles, sliders, drop-downs, input fields): it
// reacts to the pointer only while interactable (its own flag and every canvas group above it),
// and tints its target graphic by state: normal, highlighted (pointer over it), pressed, or
// disabled. When its target is an image and the state has a picture of its own, the image also
// shows that picture (a face pushed in, a greyed face), and its normal picture again after.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class Texture;
class UiSystem;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::bytes(245, 245, 245);
  Color pressedColor = Color::bytes(200, 200, 200);
  Color disabledColor = Color::bytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;  // 1..5
};

// The pictures of the states other than normal; none: the image keeps its normal picture.
struct SpriteState {
  std::shared_ptr<Texture> highlightedSprite;
  std::shared_ptr<Texture> pressedSprite;
  std::shared_ptr<Texture> disabledSprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler {
 public:
  Selectable() = default;

  bool interactable = true;
  ColorBlock colors;
  SpriteState spriteState;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object

  // Its own flag and every canvas group above it.
  bool isInteractable() const;
  SelectionState state() const;
  bool isPressed() const { return pressed_; }

  void onPointerDown(PointerEvent& event) override;
  void onPointerUp(PointerEvent& event) override;
  void onPointerEnter(PointerEvent& event) override;
  void onPointerExit(PointerEvent& event) override;
  void onDisable() override;

  // Called by the layout pass each frame: the state colour, and the control's own visuals.
  virtual void refresh(UiSystem& system);

  // The fields every control declares; the controls' own reflect starts with `r.base<Selectable>()`.
  static void reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("colors", &Selectable::colors)
        .field("spriteState", &Selectable::spriteState)
        .field("targetGraphic", &Selectable::targetGraphic);
  }

 protected:
  Graphic* graphic() const;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  std::shared_ptr<Texture> normalSprite_;  // the image's own picture while a state's picture shows
  bool swapped_ = false;
};

}  // namespace engine
