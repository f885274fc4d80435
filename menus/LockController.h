#pragma once
// The lock of one garage item: its coin price, the price caption and the lock picture. A free
// item unlocks itself the first time its list is shown; a bought one stays unlocked under its
// unlock key (the list's prefix followed by the item's id).

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace menus {

class LockController : public engine::Component {
 public:
  int price = 0;  // coins
  engine::Ref<engine::Text> priceText;
  int totalCoins = 0;           // the balance last read, coins
  engine::ObjectRef lockImage;  // shown while locked
  bool isLock = false;
  std::string prefix;  // the list's part of the unlock key
  int id = 0;          // the item's index, stored as the selection

  void onEnable() override;
  void Purchased();
  void Unlock(bool u);

  std::string unlockKey() const;

  static void reflect(engine::Reflector<LockController>& r);
};

}  // namespace menus
