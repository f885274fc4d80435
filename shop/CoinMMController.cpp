/*
 * Compares the stored coin total with zero on enabling and shows one of two objects: 0 gives the
 * low-coins one, 1 the other. Later changes wait for the next enabling.
 */
#include "shop/CoinMMController.h"

#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace shop {

void CoinMMController::reflect(engine::Reflector<CoinMMController>& r) {
  r.field("CoinsText", &CoinMMController::CoinsText).field("LowCoinsText", &CoinMMController::LowCoinsText);
}

void CoinMMController::onEnable() {
  const bool low = engine::SettingsService::of(engine()).getInt(core::StoreKeys::TotalCoins) <= 0;
  if (CoinsText) CoinsText->setActive(!low);
  if (LowCoinsText) LowCoinsText->setActive(low);
}

}  // namespace shop
