#pragma once
// A choice from a list: a click (while interactable) opens the list of options below the
// control, over everything else; a click on an option picks it and closes the list, a press
// anywhere else just closes it. `onValueChanged` fires with the index picked when it changes.
// The caption text shows the current option.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Text;

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  Dropdown() = default;

  std::vector<std::string> options;
  Ref<Text> captionText;
  UiAction<int> onValueChanged;
  // How the open list looks.
  float itemHeight = 30.0f;  // canvas units
  int itemFontSize = 14;     // canvas units
  Color listColor = Color::bytes(255, 255, 255);
  Color itemTextColor = Color::bytes(50, 50, 50);
  Color selectedItemColor = Color::bytes(200, 220, 255);

  int value() const { return value_; }
  // Clamped to the options; fires only when it changes.
  void setValue(int index, bool notify = true);
  bool isExpanded() const { return expanded_; }
  void show();
  void hide();

  // Option i's row of the open list, in this control's units (below its rectangle).
  Rect itemRect(int index) const;
  // The option under a screen point, or -1.
  int itemAt(Vec2 screenPoint) const;

  void onPointerClick(PointerEvent& event) override;
  void onDisable() override;
  void refresh(UiSystem& system) override;

  static void reflect(Reflector<Dropdown>& r);

 private:
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
