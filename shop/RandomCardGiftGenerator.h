#pragma once
// The gift card panel: a card button draws a gift from a tier (RandomCardTier), shows its
// message, hides the cards and shows the done button, which calls `Message` on the receiver.
// The tier may follow the level played: level ÷ levels × tiers. Outside the tiers (no levels,
// a level past the last tier, no tiers) it gives "No Gift" with an error line.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "shop/RandomCardTier.h"

namespace shop {

class RandomCardGiftGenerator : public engine::Component {
 public:
  engine::Ref<engine::Text> CardResultShowText;
  std::vector<engine::ObjectRef> Buttons;
  bool HideButtonsOnGiftGive = true;
  std::vector<RandomCardTier> Tiers;
  engine::ObjectRef Receiver;  // gets `Message` from the done button
  std::string Message;
  engine::ObjectRef DoneButton;

  void start() override;
  // Returns the gift's message (also shown).
  std::string GiveRandomGiftFromTier(int t);
  std::string GiveRandomGiftWithSelectedLevel();
  void GiftMessage();
  int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

  static void reflect(engine::Reflector<RandomCardGiftGenerator>& r);

 private:
  void giveFromTierByName(int t) { GiveRandomGiftFromTier(t); }
  void giveWithSelectedLevelByName() { GiveRandomGiftWithSelectedLevel(); }
  std::string show(std::string message);
};

}  // namespace shop
