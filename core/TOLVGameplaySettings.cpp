/*
 * Holds the one settings record the game shares and answers questions about it. The first call to
 * Instance runs load, which reads the packed text and passes it to readGameplaySettings; the
 * static getters then read from that same object. Product counts are the exception: they are
 * fetched from the store again on each request for the list.
 */
#include "core/TOLVGameplaySettings.h"

#include <utility>

#include "core/GameplaySettingsReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace core {

TOLVGameplaySettings& TOLVGameplaySettings::Instance() {
  // Loaded on first use and kept for the whole run, like every packed record.
  static TOLVGameplaySettings instance = load(engine::Resources::packed());
  return instance;
}

// Never fails towards the caller: a missing file is logged as information, an unreadable one as an
// error with the reader's reason. Either way the result is a default record, with 10 levels and an
// empty product list.
TOLVGameplaySettings TOLVGameplaySettings::load(const engine::Resources& resources) {
  const auto text = resources.readText(ResourceName);
  if (!text) {
    engine::Log::info("Gameplay settings: no packed {}, using the defaults", ResourceName);
    return {};
  }
  std::string error;
  auto settings = readGameplaySettings(*text, error);
  if (!settings) {
    engine::Log::error(
        "Gameplay settings: {} is not a gameplay settings record ({}); using the "
        "defaults",
        ResourceName, error);
    return {};
  }
  return std::move(*settings);
}

// Returns the record's own list, not a copy, so a caller's changes to a product stay in the shared
// record.
std::vector<ProductInfo>& TOLVGameplaySettings::refreshedProducts(const engine::SettingsStore& store) {
  for (ProductInfo& product : Products) product.RefreshPurchasedCount(store);
  return Products;
}

std::vector<ProductInfo>& TOLVGameplaySettings::getProducts(const engine::SettingsStore& store) {
  return Instance().refreshedProducts(store);
}

int TOLVGameplaySettings::getTargetFrameRate() { return Instance().TargetFrameRate; }
int TOLVGameplaySettings::getTotalNoOfLevels() { return Instance().TotalLevels; }
vSyncCountType TOLVGameplaySettings::getvSyncType() { return Instance().vSync; }
bool TOLVGameplaySettings::getAlwaysShowDailyRewardOnStart() {
  return Instance().AlwaysShowDailyRewardOnStart;
}
float TOLVGameplaySettings::getHoursToCheckBeforeNextReward() {
  return Instance().HoursToCheckBeforeNextReward;
}
bool TOLVGameplaySettings::getDailyRewardsAllowed() { return Instance().DailyRewards; }
std::string TOLVGameplaySettings::getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
int TOLVGameplaySettings::getButtonsTypeInLevelSelectionIndex() {
  return Instance().ButtonsTypeInLevelSelectionIndex;
}

void TOLVGameplaySettings::SetSelectionScreenButtonsType(SelectionScreenButtonsType type) {
  ButtonsTypeInLevelSelection = type;
}

void TOLVGameplaySettings::SetMAIN_MENU_NAME(std::string id) { MAIN_MENU_NAME = std::move(id); }

// The id also forms the store key: the third product has id 2 and its count lives under
// "Product2". Inserting or reordering products therefore attaches players' stored counts to
// different products.
void TOLVGameplaySettings::RefreshProductIds() {
  for (std::size_t i = 0; i < Products.size(); ++i) Products[i].ProductId = static_cast<int>(i);
}

}  // namespace core
