#pragma once
// The garage's weather list ("SelectedOptionNum": 0 sunny, 1 fog, 2 rain, 3 snow): marks the
// stored weather and stores a tapped one. Weathers are never locked.

#include "engine/ui/RectTransform.h"
#include "menus/ContentHandler.h"

namespace menus {

class SelectionMenu;

class OptionContentHandler : public ContentHandler {
 public:
  engine::Ref<SelectionMenu> sMenu;
  engine::Ref<engine::RectTransform> T;  // the list's own rectangle

  void start() override;
  void InitContent() override;
  void RefreshAfterPurchase(engine::Object* o) override;
  void RefreshIgnorePurchase() override;

  // Bound to each item's toggle with the item's index; only an item switched on counts.
  void OptionSelect(int oNum);
  void OptionLockController(engine::Object* obj, int o);

  static void reflect(engine::Reflector<OptionContentHandler>& r);
};

}  // namespace menus
