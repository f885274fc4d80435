/*
 * Gives the player a random gift and shows what it was. A tier is named directly or worked out
 * from the selected level; both ways meet in one method, which has the tier draw and store the
 * gift, and then in one display step, which also handles the case of no gift. The done button that
 * this step reveals can then pass a message on to the receiver.
 */
#include "shop/RandomCardGiftGenerator.h"

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"

namespace shop {

// The two gift operations carry the public names but point to private wrappers, which drop the
// returned message.
void RandomCardGiftGenerator::reflect(engine::Reflector<RandomCardGiftGenerator>& r) {
  r.field("CardResultShowText", &RandomCardGiftGenerator::CardResultShowText)
      .field("Buttons", &RandomCardGiftGenerator::Buttons)
      .field("HideButtonsOnGiftGive", &RandomCardGiftGenerator::HideButtonsOnGiftGive)
      .field("Tiers", &RandomCardGiftGenerator::Tiers)
      .field("Receiver", &RandomCardGiftGenerator::Receiver)
      .field("Message", &RandomCardGiftGenerator::Message)
      .field("DoneButton", &RandomCardGiftGenerator::DoneButton)
      .operation("GiveRandomGiftFromTier", &RandomCardGiftGenerator::giveFromTierByName)
      .operation("GiveRandomGiftWithSelectedLevel", &RandomCardGiftGenerator::giveWithSelectedLevelByName)
      .operation("GiftMessage", &RandomCardGiftGenerator::GiftMessage);
}

void RandomCardGiftGenerator::start() {
  if (DoneButton) DoneButton->setActive(false);
  // A text found by this name replaces the one set in the scene; if none is found, the field keeps
  // its value.
  if (engine::Object* result = world().find("RandomCardResult"))
    if (auto* text = result->getComponent<engine::Text>()) CardResultShowText = text;
}

// "No Gift" comes through here as well, so the done button appears and the panel can be left after
// a failure too.
std::string RandomCardGiftGenerator::show(std::string message) {
  if (CardResultShowText) CardResultShowText->text = message;
  if (HideButtonsOnGiftGive)
    for (const engine::ObjectRef& b : Buttons)
      if (b) b->setActive(false);
  engine::Log::info("Gift Message 1");
  if (DoneButton) DoneButton->setActive(true);
  return message;
}

std::string RandomCardGiftGenerator::GiveRandomGiftFromTier(int t) {
  engine::Log::info("Tier {}", t);
  // With no tiers at all, even tier 0 is refused here.
  if (t < 0 || t >= GetTotalTiersCount()) {
    engine::Log::error("Gift cards: tier {} is not one of the {} tiers; no gift", t, Tiers.size());
    return show("No Gift");
  }
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Loaded anew for each gift. The draw refreshes the counts inside this list, so it is passed as
  // a variable that can be changed.
  std::vector<core::ProductInfo> products = core::TOLVGameplaySettings::getProducts(store);
  return show(Tiers[static_cast<std::size_t>(t)].GiveRandomGift(store, engine().random(), products));
}

std::string RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
  const engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int level = store.getInt(core::StoreKeys::SelectedLevel);
  const int total = store.getInt(core::StoreKeys::TotalLevels);
  engine::Log::info("Selected Tier is {}  Tier {}", level, total);
  // Tested before the division, which a total of 0 would spoil. Levels count from 0, so with 20
  // levels the last accepted is 19.
  if (total <= 0 || level < 0 || level >= total) {
    engine::Log::error("Gift cards: level {} of {} levels lands on no tier; no gift", level, total);
    return show("No Gift");
  }
  // Level 5 of 20 with 4 tiers gives 0.25 × 4 = 1, so tier 1; level 19 gives 3.8, which the cast
  // below cuts to tier 3. The casts come before the division because whole numbers would give 5 /
  // 20 = 0.
  const float share =
      static_cast<float>(level) / static_cast<float>(total) * static_cast<float>(GetTotalTiersCount());
  return GiveRandomGiftFromTier(static_cast<int>(share));
}

void RandomCardGiftGenerator::GiftMessage() {
  engine::Log::info("Gift Message 2");
  // Without a receiver or with an empty message, nothing is sent.
  if (Receiver && !Message.empty()) Receiver->sendMessage(Message);
}

}  // namespace shop
