/*
 * Shows the stored coin balance and changes it on request. The store holds the real number;
 * totalCoins and the text are copies that UpdateCoins renews after every change made here.
 * ProductInfo purchases change the same key without going through this component, so the display
 * follows them only at the next UpdateCoins.
 */
#include "core/TotalCoins.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"

namespace core {

void TotalCoins::reflect(engine::Reflector<TotalCoins>& r) {
  r.field("totalCoins", &TotalCoins::totalCoins)
      .field("coinsTxt", &TotalCoins::coinsTxt)
      .field("developerKeys", &TotalCoins::developerKeys)
      .operation("UpdateCoins", &TotalCoins::UpdateCoins)
      .operation("AddCoins", &TotalCoins::AddCoins)
      .operation("deductCoins", &TotalCoins::deductCoinsByName)
      .operation("ClearCoins", &TotalCoins::ClearCoins);
}

void TotalCoins::awake() {
  staticInstance = this;
  UpdateCoins();
}

void TotalCoins::update() {
  if (!developerKeys) return;
  if (input().getKeyDown(engine::Key::G)) AddCoins(1000);
  if (input().getKeyDown(engine::Key::D)) ClearCoins();
}

void TotalCoins::UpdateCoins() {
  totalCoins = getCoinCount();
  // The text is optional; a wallet without one still keeps totalCoins current.
  if (coinsTxt) coinsTxt->text = std::to_string(totalCoins);
}

void TotalCoins::AddCoins(int coins) {
  engine::SettingsService::of(engine()).addInt(StoreKeys::TotalCoins, coins);
  UpdateCoins();
}

bool TotalCoins::deductCoins(int coins) {
  const engine::CountChange paid =
      engine::SettingsService::of(engine()).deductInt(StoreKeys::TotalCoins, coins);
  if (!paid.applied) {
    engine::Log::warning("Wallet: {} coins asked, the balance holds {}; nothing paid", coins, paid.value);
  }
  // Runs after a refusal too, so the display shows the balance that was found too small.
  UpdateCoins();
  return paid.applied;
}

int TotalCoins::getCoinCount() const {
  return engine::SettingsService::of(engine()).getInt(StoreKeys::TotalCoins);
}

void TotalCoins::ClearCoins() {
  engine::SettingsService::of(engine()).deleteAll();
  UpdateCoins();
}

}  // namespace core
