#pragma once
// The quality drop-down: shows the stored "QualityLevel" at start and applies it; a choice is
// stored and applied at once. The default is level 1.

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"

namespace menus {

class QualitySettingsDropDown : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> Quality;  // the drop-down on this object

  void start() override;
  void SetInitialValue();
  void SetValue();
  void ResetToDefault();

  static void reflect(engine::Reflector<QualitySettingsDropDown>& r);
};

// Applies the stored quality level, if one was stored, to the render settings (a number out of
// range is logged and read as the nearest level); for the start of the game.
void applyStoredQualityLevel(engine::Engine& engine);

}  // namespace menus
