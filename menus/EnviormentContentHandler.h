#pragma once
// The garage's environment list ("SelectedEnvNum"): marks the stored environment, offers a
// locked one for coins, and lets the snow weather be picked only in the snowy environment (2);
// leaving it while snow is chosen puts the weather back to sunny.

#include "engine/ui/RectTransform.h"
#include "menus/ContentHandler.h"

namespace menus {

class SelectionMenu;
class OptionContentHandler;

class EnviormentContentHandler : public ContentHandler {
 public:
  static constexpr int kSnowyEnvironment = 2;

  engine::Ref<SelectionMenu> sMenu;
  engine::Ref<engine::RectTransform> T;  // the list's own rectangle
  engine::ObjectRef snowEffect;          // the snow weather's toggle object
  engine::Ref<OptionContentHandler> optContHandle;

  void start() override;
  void InitContent() override;
  void RefreshAfterPurchase(engine::Object* o) override;
  void RefreshIgnorePurchase() override;

  // Bound to each item's toggle with the item's index; only an item switched on counts.
  void EnvSelect(int eNum);
  void EnvLockController(engine::Object* obj, int x);

  static void reflect(engine::Reflector<EnviormentContentHandler>& r);

 private:
  void setSnowSelectable(bool selectable);
  // Snow chosen outside the snowy environment: back to sunny, and the weather list shows it.
  void dropSnowIfChosen();
};

}  // namespace menus
