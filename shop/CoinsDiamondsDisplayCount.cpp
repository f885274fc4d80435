/*
 * Polls the two stored balances each frame and writes them as plain numbers, so code that changes
 * a balance need not notify this display. A text left unset is skipped and its balance is not
 * read.
 */
#include "shop/CoinsDiamondsDisplayCount.h"

#include <string>

#include "core/StoreKeys.h"
#include "engine/store/SettingsService.h"

namespace shop {

void CoinsDiamondsDisplayCount::reflect(engine::Reflector<CoinsDiamondsDisplayCount>& r) {
  r.field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
      .field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}

void CoinsDiamondsDisplayCount::update() {
  const engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (CoinsCountDisplay) CoinsCountDisplay->text = std::to_string(store.getInt(core::StoreKeys::TotalCoins));
  if (DiamondsCountDisplay)
    DiamondsCountDisplay->text = std::to_string(store.getInt(core::StoreKeys::TotalDiamonds));
}

}  // namespace shop
