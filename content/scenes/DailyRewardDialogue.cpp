/*
 * Builds the daily reward dialogue as a hidden object on the menu's canvas and leaves it as a
 * template for a handler that lives on an object of its own. The helpers make the day cell, the
 * gold frame and the list of rewards; addDailyRewardDialogue places them on a card and stores
 * references to them in the dialogue's handler. The cell's texts are placeholders, and the rewards
 * travel as data in the handler's Rewards. The buttons name their operation as a string, which the
 * compiler does not check, so a renamed operation has to be changed here too.
 */
#include "content/scenes/DailyRewardDialogue.h"

#include "content/scenes/MenuScenes.h"
#include "content/scenes/ProductIcons.h"
#include "content/scenes/UiKit.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Object.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "shop/DailyRewardDialogueHandler.h"
#include "shop/DailyRewardUI.h"
#include "shop/DailyRewardsHandler.h"

namespace content {
namespace {

using engine::Color;
using shop::RewardType;
// Shared by the cell, its claimed overlay, the gold frame and the row's width, so these change
// together; the texts inside are up to 128 wide, so a narrower cell needs narrower texts too.
constexpr engine::Vec2 kCellSize{132, 210};
constexpr float kSpacing = 10.0f;

engine::Image& picture(engine::World& world, const std::string& name, engine::Transform& parent,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::Image& image = ui::panel(ui::element(world, name, parent, anchor, position, size), Color::white());
  image.raycastTarget = false;
  return image;
}

// The template of one day's cell (inactive; the dialogue copies it once per day).
engine::Object& dayCell(engine::World& world, engine::Transform& parent) {
  engine::Object& cell = ui::element(world, "DayCell", parent, {0.0f, 0.5f}, {0, 0}, kCellSize);
  ui::panel(cell, menu::kCardOpaque).raycastTarget = false;
  auto* ui = cell.addComponent<shop::DailyRewardUI>();
  ui->Heading = &ui::label(ui::element(world, "Heading", cell.transform(), {0.5f, 1.0f}, {0, -8}, {128, 34}),
                           "Day", 24, menu::kInk);
  ui->Icon = &picture(world, "Icon", cell.transform(), {0.5f, 0.5f}, {0, 14}, {72, 72});
  ui->Ammount = &ui::label(ui::element(world, "Ammount", cell.transform(), {0.5f, 0.0f}, {0, 50}, {128, 30}),
                           "", 24, menu::kGold);
  ui->Name = &ui::label(ui::element(world, "Name", cell.transform(), {0.5f, 0.0f}, {0, 14}, {128, 30}), "",
                        18, menu::kInk);
  // Made after the heading, icon and texts so that it lies over them; with an alpha of 190 out of
  // 255 it darkens the cell but lets the reward show through.
  engine::Object& claimed = ui::element(world, "Claimed", cell.transform(), {0.5f, 0.5f}, {0, 0}, kCellSize);
  ui::panel(claimed, Color::bytes(20, 30, 50, 190)).raycastTarget = false;
  ui::label(ui::element(world, "Tick", claimed.transform(), {0.5f, 0.5f}, {0, 0}, {128, 40}), "CLAIMED", 22,
            Color::bytes(90, 220, 130));
  // The overlay has a switch of its own: a copy of the cell that is activated still looks
  // unclaimed until Claimed is turned on as well.
  claimed.setActive(false);
  ui->Claimed = claimed;
  cell.setActive(false);
  return cell;
}

// A gold frame around the day due, moved onto its cell.
engine::Object& glow(engine::World& world, engine::Transform& parent) {
  engine::Object& frame = ui::element(world, "ClaimGlow", parent, {0.5f, 0.5f}, {0, 0}, kCellSize);
  const Color gold = Color::bytes(255, 214, 90);
  struct Side {
    engine::Vec2 anchor, size;
  };
  // Four strips 5 thick and no image on the frame itself, so the cell inside stays visible: 132 by
  // 5 at the top and bottom, 5 by 210 at the left and right.
  const Side sides[] = {{{0.5f, 1.0f}, {kCellSize.x, 5}},
                        {{0.5f, 0.0f}, {kCellSize.x, 5}},
                        {{0.0f, 0.5f}, {5, kCellSize.y}},
                        {{1.0f, 0.5f}, {5, kCellSize.y}}};
  for (const Side& side : sides)
    ui::panel(ui::element(world, "Edge", frame.transform(), side.anchor, {0, 0}, side.size), gold)
        .raycastTarget = false;
  return frame;
}

std::vector<shop::DailyReward> sevenDays() {
  const auto& products = core::TOLVGameplaySettings::Instance().Products;
  auto productDay = [&](int id) {
    shop::DailyReward day{.ProductIdToGive = id, .Reward = RewardType::Product};
    // An id outside the product list still gives a product day with that id, but without an icon;
    // the test keeps the lookup inside the list.
    if (id >= 0 && id < static_cast<int>(products.size()))
      day.Icon = icons::product(products[static_cast<std::size_t>(id)].ProductName);
    return day;
  };
  return {
      {.CoinsToGive = 100, .Reward = RewardType::Coins, .Icon = icons::coin()},
      {.DiamondsToGive = 2, .Reward = RewardType::Diamonds, .Icon = icons::diamond()},
      productDay(0),  // a nitrous pack
      {.CoinsToGive = 300, .Reward = RewardType::Coins, .Icon = icons::coin()},
      productDay(1),  // magnet time
      {.DiamondsToGive = 5, .Reward = RewardType::Diamonds, .Icon = icons::diamond()},
      productDay(5),  // the starter bundle
  };
}

}  // namespace

void addDailyRewardDialogue(engine::World& world, engine::Transform& canvas) {
  engine::Object& dialogue = ui::fullScreen(world, "DailyRewardDialogue", canvas);
  ui::panel(dialogue, Color::bytes(0, 0, 0, 150));  // dims the menu and takes its clicks
  auto* handler = dialogue.addComponent<shop::DailyRewardDialogueHandler>();
  engine::Object& card = ui::element(world, "Card", dialogue.transform(), {0.5f, 0.5f}, {0, 0}, {1060, 480});
  ui::panel(card, menu::kCardOpaque);
  handler->Card = card;
  ui::label(ui::element(world, "Title", card.transform(), {0.5f, 1.0f}, {0, -20}, {700, 56}), "DAILY REWARDS",
            40, menu::kGold);

  engine::Object& days =
      ui::element(world, "Days", card.transform(), {0.5f, 0.5f}, {0, 20}, {1000, kCellSize.y});
  // Seven cells and the six gaps between them: 7 * 142 - 10 = 984, which with the row's offset of
  // 8 ends at 992, inside the 1000 wide area. The 7 has to match the number of entries in
  // sevenDays().
  const float rowWidth = 7 * (kCellSize.x + kSpacing) - kSpacing;
  // Anchored at the left, as the dialogue's scrolling to the first unclaimed day expects.
  engine::Object& row =
      ui::element(world, "Row", days.transform(), {0.0f, 0.5f}, {8, 0}, {rowWidth, kCellSize.y});
  auto* layout = row.addComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kSpacing;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  handler->RewardCellsParent = row;
  // The template and the gold frame hang on the card and not in the row, so the layout group does
  // not space them as if they were days.
  handler->RewardCellTemplate = dayCell(world, card.transform());
  handler->ClaimObjectGlow = glow(world, card.transform());
  handler->Rewards = sevenDays();

  // The claim button and the NoClaim group below share one spot at the bottom of the card, so they
  // are meant to be shown in turn.
  handler->Claim = menu::button(world, card.transform(), "Claim", {0.5f, 0.0f}, {0, 30}, {300, 80}, menu::kGo,
                                "CLAIM", &dialogue, "ClaimDailyReward");
  engine::Object& wait = ui::element(world, "NoClaim", card.transform(), {0.5f, 0.0f}, {0, 30}, {520, 80});
  ui::label(ui::element(world, "Next", wait.transform(), {0.0f, 0.5f}, {0, 0}, {300, 60}), "Next reward in",
            28, menu::kInk, engine::TextAnchor::MiddleRight);
  handler->TimeDisplay =
      &ui::label(ui::element(world, "Time", wait.transform(), {1.0f, 0.5f}, {0, 0}, {200, 60}), "00:00:00",
                 34, menu::kGold, engine::TextAnchor::MiddleLeft);
  handler->NoClaim = wait;
  menu::button(world, card.transform(), "Close", {1.0f, 1.0f}, {-16, -16}, {64, 64}, menu::kStop, "X",
               &dialogue, "CloseButtonPressed");
  dialogue.setActive(false);

  // The launch check sits on a separate object because the dialogue it refers to starts inactive.
  world.createObject("DailyRewardsHandler")
      .addComponent<shop::DailyRewardsHandler>()
      ->DailyRewardDialogueTemplate = dialogue;
}

}  // namespace content
