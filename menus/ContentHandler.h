#pragma once
// The base of the garage lists. A list object's direct children are its items, in order; each
// item has a toggle and a LockController. A list marks the stored choice, reacts to a finished
// purchase and puts its toggles back after a cancelled one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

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
  // Marks the choice stored under `key` and slides the list (`list`, set to this object's
  // rectangle) so that choice sits `centre` items from the left one's place: x = (n - centre)
  // × -200. Returns the stored choice.
  int showStoredChoice(std::string_view key, float centre, engine::Ref<engine::RectTransform>& list);
  // Whether `item`'s toggle is on (an item without a toggle counts as on): a toggle turned off
  // by its group also reports, and that is no tap on the item.
  static bool isOn(const engine::Object& item);
  // Item `index` when its toggle has just turned on (a tap on it); null otherwise, with a
  // warning naming `listName` when there is no such item.
  engine::Object* tappedItem(int index, std::string_view listName) const;
};

}  // namespace menus
