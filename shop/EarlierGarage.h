#pragma once
// The earlier single-screen garage: `BusSelection` buys and picks the second and third
// vehicles, `levelSelection` the second environment, both with their own balance
// "BusTotalCoins", which nothing ever raises. An item whose lock icon (its first child) shows
// cannot be picked; a purchase the balance does not cover changes nothing. The price and the
// unlock are stored as one change, so a purchase is never paid without the unlock.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace shop {

// What both panels share: the balance shown, the black-out and the purchase of one unlock.
class EarlierGaragePanel : public engine::Component {
 public:
  engine::ObjectRef BlackOut;
  engine::Ref<engine::Text> TotalCoins;
  int totalCoinsCount = 0;

  void start() override;
  void Close();

 protected:
  // Shows the item's lock icon while its flag is 0.
  void showLock(const engine::ObjectRef& item, std::string_view flag);
  // Buys the unlock `flag` for `price` from "BusTotalCoins"; nothing when already unlocked or
  // the balance is short.
  void purchase(const engine::ObjectRef& item, std::string_view flag, int price);
  static bool locked(const engine::Object* item);
  void showBalance();
  virtual void afterClose() {}
};

class BusSelection : public EarlierGaragePanel {
 public:
  engine::ObjectRef EnvSelection;
  engine::ObjectRef LockBus1, LockBus2;

  void start() override;
  void SelectBusNum(int busNum);
  void SelectBus(engine::Object* bus);
  void PurchaseBus1(int price);
  void PurchaseBus2(int price);

  static void reflect(engine::Reflector<BusSelection>& r);
};

class levelSelection : public EarlierGaragePanel {
 public:
  engine::ObjectRef busSelection;
  engine::ObjectRef LoadingSpin;
  engine::ObjectRef LockEnv1;

  void start() override;
  void SelectEnvNum(int envNum);
  void SelectEnv(engine::Object* env);
  void PurchaseEnv1(int price);

  static void reflect(engine::Reflector<levelSelection>& r);

 private:
  void afterClose() override;
};

}  // namespace shop
