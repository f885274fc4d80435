/*
 * Dresses a day's cell as the one that pays now, with a new heading, a glow and a looping pulse; a
 * part whose reference is unset is passed over, so a cell may lack some of them.
 */
#include "shop/DailyRewardUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"

namespace shop {

void DailyRewardUI::reflect(engine::Reflector<DailyRewardUI>& r) {
  r.field("Heading", &DailyRewardUI::Heading)
      .field("Name", &DailyRewardUI::Name)
      .field("Ammount", &DailyRewardUI::Ammount)
      .field("Icon", &DailyRewardUI::Icon)
      .field("Claimed", &DailyRewardUI::Claimed)
      .operation("MarkAsAlreadyClaimed", &DailyRewardUI::MarkAsAlreadyClaimed)
      .operation("MarkAsToClaimInFuture", &DailyRewardUI::MarkAsToClaimInFuture);
}

// The glow is moved here, not copied: when two cells are marked with the same one, the last keeps
// it.
void DailyRewardUI::MarkAsClaim(engine::Object* glow) {
  if (Heading) {
    Heading->color = engine::Color{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
    Heading->text = "Today";
  }
  if (glow != nullptr) {
    glow->setActive(true);
    glow->transform().setParent(&object().transform(), false);
    // Set after the change of parent, so that zero is measured from this cell.
    glow->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  }
  // A gentle pulse draws the eye to the day that pays now.
  engine::Tweener& tweens = engine::Tweener::install(engine());
  const engine::TweenOptions pulse{
      .duration = 0.6f, .ease = engine::EaseType::EaseInOutSine, .loop = engine::LoopType::PingPong};
  // The casts give the text and image pointers one common type for the list; an unset reference
  // arrives as null and is skipped.
  for (engine::Component* c :
       {static_cast<engine::Component*>(Icon.get()), static_cast<engine::Component*>(Name.get()),
        static_cast<engine::Component*>(Ammount.get())})
    if (c != nullptr) tweens.scaleTo(c->object(), {1.12f, 1.12f, 1.0f}, pulse);
}

}  // namespace shop
