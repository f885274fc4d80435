#pragma once
// The base of the garage lists. A list object's direct children are its items, in order; each
// item has a toggle and a LockController. A list marks the stored choice, reacts to a finished
// purchase and puts its toggles back after a cancelled one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace menus {

class ContentHandler : public engine::Component {
 public:
  virtual void InitContent() = 0;
  virtual void RefreshAfterPurchase(engine::Object* o) = 0;
  virtual void RefreshIgnorePurchase() = 0;

  // The three operations by name, for each list's own reflect.
  template <typename T>
  static void reflectContent(engine::Reflector<T>& r) {
    r.operation("InitContent", &T::InitContent)
        .operation("RefreshAfterPurchase", &T::RefreshAfterPurchase)
        .operation("RefreshIgnorePurchase", &T::RefreshIgnorePurchase);
  }

 protected:
  // The toggle of item `index` of this list; null when there is no such item or toggle.
  engine::Toggle* itemToggle(int index) const;
  // Switches item `selected`'s toggle on and every other item's off.
  void markSelected(int selected) const;
  // Whether `item`'s toggle is on (an item without a toggle counts as on): a toggle turned off
  // by its group also reports, and that is no tap on the item.
  static bool isOn(const engine::Object& item);
};

}  // namespace menus
