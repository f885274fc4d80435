#pragma once
// The garage's bicycle list: marks the stored bicycle ("SelectedVehicleNum"), centres the list
// on it, and on a tap either offers a locked bicycle for coins or selects it and, while the
// vehicle panel is open, swaps the showroom model (the turntable angle carries over).

#include "engine/ui/RectTransform.h"
#include "menus/ContentHandler.h"

namespace menus {

class SelectionMenu;

class VehicleContentHandler : public ContentHandler {
 public:
  engine::Ref<SelectionMenu> sMenu;
  engine::Ref<engine::RectTransform> T;  // the list's own rectangle

  void start() override;
  void InitContent() override;
  void RefreshAfterPurchase(engine::Object* o) override;
  void RefreshIgnorePurchase() override;

  // Bound to each item's toggle; only an item switched on counts as a tap on it.
  void VehicleSelect(engine::Object* obj);
  void VehicleLockController(engine::Object* obj);
  void ResetCar(engine::Object* obj);

  static void reflect(engine::Reflector<VehicleContentHandler>& r);
};

}  // namespace menus
