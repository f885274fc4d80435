#include "ride/CoinScore.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "ride/TagTests.h"
#include "ride/UIControl.h"

namespace ride {

void CoinScore::onTriggerExit(engine::Collider& other) {
  if (!tagContains(other.object(), "Player") || counted_) return;
  counted_ = true;  // the component goes at the end of the frame
  if (UIControl::Static) UIControl::Static->SetCoinScore(1);
  engine::Log::info(" In Coin Trigger Now ");
  world().destroy(*this);
  engine::Log::info(" In DestroyCoins Now ");
}

}  // namespace ride
