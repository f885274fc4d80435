/*
 * Runs two shop panels that share one coin balance and keep unlocks and picks in the settings
 * store. On start a panel shows the balance and sets the lock icons from the stored flags; from
 * then on picking looks at the icon, while buying looks at the store and then hides the icon. A
 * picked bus leads from the bus panel to the environment panel, and closing the environment panel
 * leads back. Both panels inherit the purchase and the closing from the shared base.
 */
#include "shop/EarlierGarage.h"

#include <string>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace shop {

namespace keys = core::StoreKeys;

void EarlierGaragePanel::start() { showBalance(); }

// The store holds the true balance; the field and the text are copies, renewed here after each
// change.
void EarlierGaragePanel::showBalance() {
  totalCoinsCount = engine::SettingsService::of(engine()).getInt(keys::BusTotalCoins);
  if (TotalCoins) TotalCoins->text = std::to_string(totalCoinsCount);
}

void EarlierGaragePanel::showLock(const engine::ObjectRef& item, std::string_view flag) {
  if (!item) return;
  // A flag of 0 means still locked. An item without a child has no icon to set and is left as it
  // is.
  if (engine::Transform* icon = item->transform().firstChild())
    icon->object().setActive(engine::SettingsService::of(engine()).getInt(flag) == 0);
}

// Answers from the icon's own active switch and not from the flag, so showLock has to run before
// the first pick. A null item, or one without a child, counts as unlocked.
bool EarlierGaragePanel::locked(const engine::Object* item) {
  const engine::Transform* icon = item != nullptr ? item->transform().firstChild() : nullptr;
  return icon != nullptr && icon->object().activeSelf();
}

void EarlierGaragePanel::purchase(const engine::ObjectRef& item, std::string_view flag, int price) {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Read again, because the balance may have changed since it was last shown.
  totalCoinsCount = store.getInt(keys::BusTotalCoins);
  // A balance of 500 covers a price of 500. A negative price would pass the balance test and add
  // coins, so it is refused by itself. The flag test keeps an unlock from being paid for twice.
  if (totalCoinsCount < price || price < 0 || store.getInt(flag) != 0) return;
  const engine::PurchaseChange bought = store.purchase(keys::BusTotalCoins, price, flag, 1);
  // Icon and balance change only once the store has taken the purchase, so the screen never shows
  // an unlock that was not stored.
  if (!bought.applied) return;
  if (BlackOut) BlackOut->setActive(true);
  if (item)
    if (engine::Transform* icon = item->transform().firstChild()) icon->object().setActive(false);
  showBalance();
}

// The panel is switched off before afterClose runs, so a panel that opens there does not meet this
// one still active. In the base class that step does nothing.
void EarlierGaragePanel::Close() {
  if (BlackOut) BlackOut->setActive(true);
  object().setActive(false);
  afterClose();
}

void BusSelection::reflect(engine::Reflector<BusSelection>& r) {
  r.field("BlackOut", &BusSelection::BlackOut)
      .field("TotalCoins", &BusSelection::TotalCoins)
      .field("totalCoinsCount", &BusSelection::totalCoinsCount)
      .field("EnvSelection", &BusSelection::EnvSelection)
      .field("LockBus1", &BusSelection::LockBus1)
      .field("LockBus2", &BusSelection::LockBus2)
      .operation("SelectBusNum", &BusSelection::SelectBusNum)
      .operation("SelectBus", &BusSelection::SelectBus)
      .operation("PurchaseBus1", &BusSelection::PurchaseBus1)
      .operation("PurchaseBus2", &BusSelection::PurchaseBus2)
      .operation("Close", &BusSelection::Close);
}

void BusSelection::start() {
  // SelectBus switches this on once a bus has been picked.
  if (EnvSelection) EnvSelection->setActive(false);
  EarlierGaragePanel::start();
  showLock(LockBus1, keys::LockBus1);
  showLock(LockBus2, keys::LockBus2);
}

// Stores the number and leaves the panel open. It has to run before SelectBus for the log line
// there to show the new pick.
void BusSelection::SelectBusNum(int busNum) {
  engine::SettingsService::of(engine()).setInt(keys::SelectedBus, busNum);
}

void BusSelection::SelectBus(engine::Object* bus) {
  if (locked(bus)) return;
  if (BlackOut) BlackOut->setActive(true);
  if (EnvSelection) EnvSelection->setActive(true);
  object().setActive(false);
  engine::Log::info("Selected Bus {}", engine::SettingsService::of(engine()).getInt(keys::SelectedBus));
}

// The two purchases differ only in their item and flag; the price comes from the caller.
void BusSelection::PurchaseBus1(int price) { purchase(LockBus1, keys::LockBus1, price); }
void BusSelection::PurchaseBus2(int price) { purchase(LockBus2, keys::LockBus2, price); }

void levelSelection::reflect(engine::Reflector<levelSelection>& r) {
  r.field("BlackOut", &levelSelection::BlackOut)
      .field("TotalCoins", &levelSelection::TotalCoins)
      .field("totalCoinsCount", &levelSelection::totalCoinsCount)
      .field("busSelection", &levelSelection::busSelection)
      .field("LoadingSpin", &levelSelection::LoadingSpin)
      .field("LockEnv1", &levelSelection::LockEnv1)
      .operation("SelectEnvNum", &levelSelection::SelectEnvNum)
      .operation("SelectEnv", &levelSelection::SelectEnv)
      .operation("PurchaseEnv1", &levelSelection::PurchaseEnv1)
      .operation("Close", &levelSelection::Close);
}

void levelSelection::start() {
  EarlierGaragePanel::start();
  showLock(LockEnv1, keys::LockEnv1);
}

void levelSelection::SelectEnvNum(int envNum) {
  engine::SettingsService::of(engine()).setInt(keys::SelectedEnv, envNum);
}

// A locked environment leaves everything as it is. Otherwise the spinner comes on as the panel
// goes off; this call itself loads no level.
void levelSelection::SelectEnv(engine::Object* env) {
  if (locked(env)) return;
  if (BlackOut) BlackOut->setActive(true);
  if (LoadingSpin) LoadingSpin->setActive(true);
  object().setActive(false);
  engine::Log::info("Selected Env {}", engine::SettingsService::of(engine()).getInt(keys::SelectedEnv));
}

void levelSelection::PurchaseEnv1(int price) { purchase(LockEnv1, keys::LockEnv1, price); }

void levelSelection::afterClose() {
  if (busSelection) busSelection->setActive(true);
}

}  // namespace shop
