#pragma once
// The coin wallet: the balance under "TotalCoins", shown on a 3D text. Every change is one
// change of the stored balance (so a second writer of the same store loses nothing); the
// balance saturates at the integer limit and a payment never makes it negative. The most
// recently created wallet is TotalCoins::staticInstance, through which the stores pay.
//
// Developer keys (G: +1000 coins, D: erase the whole store) work only when `developerKeys` is
// switched on; they are off in the game, where D steers the bicycle.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/ui/WorldText.h"

namespace core {

class TotalCoins : public engine::Component {
 public:
  static inline engine::Ref<TotalCoins> staticInstance;
  static inline const engine::ClassWideState classWide{
      "TotalCoins", {engine::ClassWideState::field("staticInstance", staticInstance)}};

  int totalCoins = 0;  // the balance last read, for display
  engine::Ref<engine::WorldText> coinsTxt;
  bool developerKeys = false;  // G and D as developer shortcuts; off for players

  void awake() override;
  void update() override;

  void UpdateCoins();
  void AddCoins(int coins);
  // Pays `coins` when the balance holds at least that many; false, with nothing taken, when it
  // does not.
  bool deductCoins(int coins);
  int getCoinCount() const;
  void ClearCoins();  // erases every key of the store, not only the balance

  static void reflect(engine::Reflector<TotalCoins>& r);

 private:
  // "deductCoins" reached by name, where nobody reads the answer.
  void deductCoinsByName(int coins) { deductCoins(coins); }
};

}  // namespace core
