#pragma once
// One day's cell in the daily reward dialogue: its heading ("Day 3", or "Today" in yellow for
// the day due), the reward's name, amount and icon, and the claimed mark.

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shop {

class DailyRewardUI : public engine::Component {
 public:
  engine::Ref<engine::Text> Heading, Name, Ammount;
  engine::Ref<engine::Image> Icon;
  engine::ObjectRef Claimed;

  // The day due: "Today" in yellow, the glow moved under the cell, the icon, name and amount
  // pulsing in scale.
  void MarkAsClaim(engine::Object* glow);
  void MarkAsAlreadyClaimed() {}
  void MarkAsToClaimInFuture() {}

  static void reflect(engine::Reflector<DailyRewardUI>& r);
};

}  // namespace shop
