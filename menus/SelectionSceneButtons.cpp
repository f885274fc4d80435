/*
 * Prepares the level buttons once at start and afterwards reacts to the buttons' operations.
 * start() runs a chain in which each step needs the one before: choose the layout, settle the two
 * counts, gather that layout's children, then open or lock them. A child's position in the layout
 * is its level number, so one index ties together the picked level, the button list and the stored
 * choice. The pick stays in sLevelNo until Next writes it to the settings store, which carries it
 * across the scene change.
 */
#include "menus/SelectionSceneButtons.h"

#include <algorithm>
#include <cstddef>

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"
#include "menus/LevelSelectionButton.h"
#include "menus/TOLVApplication.h"

namespace menus {
namespace {

// Handed to LoadLevel as scene names; storedTargetScene replaces a name that is not in the scene
// list with the main menu.
constexpr std::string_view kGameplayScene = "Gameplay";
constexpr std::string_view kStoreScene = "Store";
constexpr std::string_view kProductScene = "ProductPurchase";
// Stored as the store's way back, so it has to be the name of the scene this screen is in.
constexpr std::string_view kThisScene = "LevelSelection";

}  // namespace

void SelectionSceneButtons::reflect(engine::Reflector<SelectionSceneButtons>& r) {
  r.field("sLevelNo", &SelectionSceneButtons::sLevelNo)
      .field("TotalLevels", &SelectionSceneButtons::TotalLevels)
      .field("LevelButtonsParent", &SelectionSceneButtons::LevelButtonsParent)
      .field("LevelButtons", &SelectionSceneButtons::LevelButtons)
      .field("UnlockedLevelsCount", &SelectionSceneButtons::UnlockedLevelsCount)
      .field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
      .field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
      .field("NotUsed", &SelectionSceneButtons::NotUsed)
      .operation("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected)
      .operation("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed)
      .operation("BackButtonPress", &SelectionSceneButtons::BackButtonPress)
      .operation("StoreButtonPressed", &SelectionSceneButtons::StoreButtonPressed)
      .operation("ProductsPurchaseButtonPressed", &SelectionSceneButtons::ProductsPurchaseButtonPressed);
}

void SelectionSceneButtons::start() {
  SelectedLevelButtonStyle = core::TOLVGameplaySettings::getButtonsTypeInLevelSelectionIndex();
  // none_of is true for an empty list as well, so no layouts at all and a list of empty references
  // both count as unused.
  NotUsed = std::none_of(LevelButtonStyleParents.begin(), LevelButtonStyleParents.end(),
                         [](const engine::ObjectRef& layout) { return static_cast<bool>(layout); });
  if (NotUsed) return;
  // Going on without a layout would leave LevelButtonsParent unset, and collectButtons uses it
  // unchecked.
  if (!showChosenLayout()) return;

  engine::SettingsStore& store = engine::SettingsService::of(engine());
  TotalLevels = store.getInt(core::StoreKeys::TotalLevels);
  if (TotalLevels > core::TOLVGameplaySettings::MaxLevels) {
    // Only a damaged or hand-edited store holds more; the screen has buttons for the packed count.
    engine::Log::error(
        "Level selection: the stored level count {} is more than the {} the game can show; using {}",
        TotalLevels, core::TOLVGameplaySettings::MaxLevels, core::TOLVGameplaySettings::getTotalNoOfLevels());
    // Zero leads into the next branch, which fills in the packed count that the message has just
    // named.
    TotalLevels = 0;
  }
  // Negative counts are caught here too; collectButtons casts TotalLevels to an unsigned size,
  // where -1 would become a huge number.
  if (TotalLevels <= 0) {
    // The count is written when the game starts; a screen opened before that (a developer's
    // run straight into this scene) takes the packed count the start would have written.
    TotalLevels = core::TOLVGameplaySettings::getTotalNoOfLevels();
  }
  engine::Log::info("Getting Total Levels {}", TotalLevels);

  UnlockedLevelsCount = store.getInt(core::StoreKeys::UnlockedLevelsCount);
  // A count of 0 would lock every button, since applyLocks opens the indexes below it; 1 opens
  // index 0. It is written back so the store and this screen agree.
  if (UnlockedLevelsCount == 0) {
    UnlockedLevelsCount = 1;
    store.setInt(core::StoreKeys::UnlockedLevelsCount, 1);
  }

  // The order matters: applyLocks walks the list that collectButtons fills.
  collectButtons();
  applyLocks();
}

// Hides all layouts before showing one, so two never overlap whatever the scene had active. When
// the chosen one is missing, all stay hidden.
bool SelectionSceneButtons::showChosenLayout() {
  for (const engine::ObjectRef& layout : LevelButtonStyleParents)
    if (layout) layout->setActive(false);
  // With three layouts, 0 to 2 pass, while -1 and 3 give a null pointer. An empty slot inside the
  // range gives null as well, so one check below covers both cases.
  const bool inRange = SelectedLevelButtonStyle >= 0 &&
                       static_cast<std::size_t>(SelectedLevelButtonStyle) < LevelButtonStyleParents.size();
  engine::Object* chosen =
      inRange ? LevelButtonStyleParents[static_cast<std::size_t>(SelectedLevelButtonStyle)].get() : nullptr;
  if (!chosen) {
    engine::Log::error("Level selection: no button layout {} among the {} of this screen",
                       SelectedLevelButtonStyle, LevelButtonStyleParents.size());
    return false;
  }
  LevelButtonsParent = chosen;
  chosen->setActive(true);
  return true;
}

void SelectionSceneButtons::collectButtons() {
  // Drops entries the field may already hold, which would otherwise shift every level's index.
  LevelButtons.clear();
  const auto& children = LevelButtonsParent->transform().children();
  const std::size_t wanted = static_cast<std::size_t>(TotalLevels);
  // A mismatch is only logged. With 12 children for 10 levels all 12 are collected and applyLocks
  // locks the last two; with 8 children, levels 8 and 9 simply have no button.
  if (children.size() != wanted) {
    engine::Log::warning("Level selection: layout \"{}\" holds {} level buttons for {} levels",
                         LevelButtonsParent->name(), children.size(), TotalLevels);
  }
  for (engine::Transform* child : children) LevelButtons.emplace_back(&child->object());
}

// With 5 levels unlocked out of 10, buttons 0 to 4 open and 5 to 9 lock. An unlocked count of 20
// still opens no more than 0 to 9, because both limits must hold.
void SelectionSceneButtons::applyLocks() {
  // A button past the level count stands for no level, so it stays locked like a closed one.
  for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
    engine::Object* o = LevelButtons[i].get();
    auto* button = o ? o->getComponent<LevelSelectionButton>() : nullptr;
    // One faulty entry is skipped, and its index stays used up, so the buttons after it keep their
    // level numbers.
    if (!button) {
      engine::Log::warning("Level selection: level button {} has no LevelSelectionButton", i);
      continue;
    }
    const int level = static_cast<int>(i);
    if (level < UnlockedLevelsCount && level < TotalLevels) {
      button->UnlockButton();
    } else {
      button->LockButton();
    }
  }
}

// Keeps the pick in memory only. Leaving with Back therefore leaves the stored SelectedLevel as it
// was.
void SelectionSceneButtons::LevelDidSelected(int no) {
  sLevelNo = no;
  // The picked button shows as picked; its toggle group lets the last pick go.
  if (no >= 0 && static_cast<std::size_t>(no) < LevelButtons.size() &&
      LevelButtons[static_cast<std::size_t>(no)]) {
    if (auto* toggle = LevelButtons[static_cast<std::size_t>(no)]->getComponent<engine::Toggle>())
      toggle->setIsOn(true);
  }
}

// Stores the level before the load is requested. With no pick made, the value is whatever sLevelNo
// began with, 0 by default.
void SelectionSceneButtons::NextButtonPressed() {
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedLevel, sLevelNo);
  TOLVApplication::LoadLevel(engine(), kGameplayScene);
}

void SelectionSceneButtons::BackButtonPress() {
  TOLVApplication::LoadLevel(engine(), TOLVApplication::kMainMenuScene);
}

void SelectionSceneButtons::StoreButtonPressed() {
  // StoreSceneHandler reads this key to find the way back.
  engine::SettingsService::of(engine()).setString(core::StoreKeys::StoreBackScene, kThisScene);
  TOLVApplication::LoadLevel(engine(), kStoreScene);
}

// Unlike the store, the product screen is given the main menu as its way back, not this screen.
void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
  engine::SettingsService::of(engine()).setString(core::StoreKeys::ProductBackScene,
                                                  TOLVApplication::kMainMenuScene);
  TOLVApplication::LoadLevel(engine(), kProductScene);
}

}  // namespace menus
