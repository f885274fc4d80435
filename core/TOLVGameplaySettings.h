#pragma once
// The packed gameplay settings: the game's fixed tuning that is neither per-player nor fetched
// from the network (products, frame-rate and vertical-sync wishes, level count, level-selection
// layout, daily-reward switches, the main-menu scene's name). Authored with the game in
// assets/GameplaySettings.xml (the packed record "GameplaySettings"), read on first use and
// never written during play; product counts live in the settings store, not here.

#include <string>
#include <string_view>
#include <vector>

#include "core/ProductInfo.h"

namespace engine {
class Resources;
class SettingsStore;
}  // namespace engine

namespace core {

enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };

enum class SelectionScreenButtonsType {
  SimpleButtons = 0,
  ScrollableButtons = 1,
  ExtraOption1 = 2,
  ExtraOption2 = 3,
  ExtraOption3 = 4,
  CustomIndex = 5,
};

class TOLVGameplaySettings {
 public:
  // The file in the assets folder that holds the packed record.
  static constexpr std::string_view ResourceName = "GameplaySettings.xml";

  std::vector<ProductInfo> Products;                 // in id order: Products[i].ProductId == i
  vSyncCountType vSync = vSyncCountType::DontvSync;  // applied when the ad layer starts
  int TargetFrameRate = 60;                          // frames per second
  int TotalLevels = 10;                              // copied to "TotalLevels" at every start

  // The most levels the level-selection screen builds buttons for (two layouts of about ten
  // objects per level): a count past it is an authoring slip, refused like any other bad value,
  // rather than a screen that eats the memory or never finishes building.
  static constexpr int MaxLevels = 100;
  SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
  int ButtonsTypeInLevelSelectionIndex = 0;  // which level-selection button layout
  bool AlwaysShowDailyRewardOnStart = false;
  float HoursToCheckBeforeNextReward = 24.0f;  // hours between daily rewards
  bool DailyRewards = false;                   // daily rewards switched on
  std::string MAIN_MENU_NAME = "MainMenu";     // scene the ride's exit dialogue returns to

  // The game's record: loaded from the packed resource on the first call, the same record on
  // every later call. Without the resource, or with one that cannot be read as this record,
  // the defaults above (the latter with an error logged).
  static TOLVGameplaySettings& Instance();
  // Reads the record from the given assets, as Instance does on its first call.
  static TOLVGameplaySettings load(const engine::Resources& resources);

  // The products with their PurchasedCount refreshed from the store at this moment.
  static std::vector<ProductInfo>& getProducts(const engine::SettingsStore& store);
  static int getTargetFrameRate();
  static int getTotalNoOfLevels();
  static vSyncCountType getvSyncType();
  static bool getAlwaysShowDailyRewardOnStart();
  static float getHoursToCheckBeforeNextReward();
  static bool getDailyRewardsAllowed();
  static std::string getMAIN_MENU_NAME();
  static int getButtonsTypeInLevelSelectionIndex();

  // This record's products, each refreshed from the store first (what getProducts returns).
  std::vector<ProductInfo>& refreshedProducts(const engine::SettingsStore& store);

  // Authoring operations; the game does not call them.
  void SetSelectionScreenButtonsType(SelectionScreenButtonsType type);
  void SetMAIN_MENU_NAME(std::string id);
  // Numbers the products 0, 1, 2, ... in list order.
  void RefreshProductIds();
};

}  // namespace core
