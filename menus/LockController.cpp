/*
 * Decides from the settings store whether an item is locked and records its purchase there.
 * Enabling reads the balance and the unlock key; a purchase takes the price first and writes the
 * key only if the deduction was applied. isLock and totalCoins are copies of what was last read or
 * set, so the store is what counts.
 */
#include "menus/LockController.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace menus {

void LockController::reflect(engine::Reflector<LockController>& r) {
  r.field("price", &LockController::price)
      .field("priceText", &LockController::priceText)
      .field("totalCoins", &LockController::totalCoins)
      .field("lockImage", &LockController::lockImage)
      .field("isLock", &LockController::isLock)
      .field("prefix", &LockController::prefix)
      .field("id", &LockController::id)
      .operation("Purchased", &LockController::Purchased)
      .operation("Unlock", &LockController::Unlock);
}

std::string LockController::unlockKey() const { return core::StoreKeys::itemUnlock(prefix, id); }

void LockController::onEnable() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  totalCoins = store.getInt(core::StoreKeys::TotalCoins);
  // Written before the key is read below, so a price of 0 shows as unlocked in this same call.
  if (price <= 0) store.setInt(unlockKey(), 1);
  if (priceText) priceText->text = std::to_string(price);
  Unlock(store.getInt(unlockKey()) == 0);
}

// The argument is the lock state, not the action: true locks the item and shows the picture, false
// opens it.
void LockController::Unlock(bool u) {
  isLock = u;
  if (lockImage) lockImage->setActive(u);
}

void LockController::Purchased() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Paid from the stored balance in one change; a balance that no longer covers the price
  // (spent elsewhere meanwhile) keeps the item locked.
  const engine::CountChange paid = store.deductInt(core::StoreKeys::TotalCoins, std::max(price, 0));
  // Updated on both outcomes, so the copy is fresh even when the payment was refused.
  totalCoins = paid.value;
  if (!paid.applied) {
    engine::Log::warning("Garage: {} coins are not enough for {}{} at {}", paid.value, prefix, id, price);
    return;
  }
  engine::Log::info("prefix {} id {}", prefix, id);
  // Reached only once the coins are taken; with a price of 250 and a balance of 100 the method has
  // already returned.
  store.setInt(unlockKey(), 1);
  Unlock(false);
}

}  // namespace menus
