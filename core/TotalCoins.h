#pragma once
// The coin wallet: the balance under "TotalCoins", shown on a 3D text. Every change is a read
// of the key and a write of the new value at once; the most recently created wallet is
// TotalCoins::staticInstance, through which the stores pay.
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

  int totalCoins = 0;                       // the balance last read, for display
  engine::Ref<engine::WorldText> coinsTxt;
  bool developerKeys = false;               // G and D as developer shortcuts; off for players

  void awake() override;
  void update() override;

  void UpdateCoins();
  void AddCoins(int coins);
  void deductCoins(int coins);  // no lower bound: callers check getCoinCount() first
  int getCoinCount() const;
  void ClearCoins();            // erases every key of the store, not only the balance

  static void reflect(engine::Reflector<TotalCoins>& r);
};

}  // namespace core
