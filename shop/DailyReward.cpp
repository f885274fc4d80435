/*
 * Builds the cell for one reward day and later pays that day into the settings store. Init keeps
 * the cell's UI so that the dialogue can mark it; GiveReward needs only the day's data, not the
 * cell. Both branch on Reward, so amounts belonging to the other kinds are ignored.
 */
#include "shop/DailyReward.h"

#include <string>
#include <vector>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "shop/DailyRewardUI.h"

namespace shop {

void DailyReward::Init(engine::World& world, const core::ProductInfo* info, int index, engine::Object& parent,
                       engine::Object& cellTemplate) {
  engine::Object* cell = world.instantiate(cellTemplate, &parent.transform());
  if (cell == nullptr) return;
  cell->setActive(true);
  DailyRewardUI* ui = cell->getComponentInChildren<DailyRewardUI>();
  UI = ui;
  // A template without the UI component still leaves its cell in the row, but with UI empty, so
  // users of UI must test it.
  if (ui == nullptr) return;
  std::string name, amount;
  switch (Reward) {
    case RewardType::Coins:
      amount = std::to_string(CoinsToGive);
      name = "Coins";
      break;
    case RewardType::Diamonds:
      amount = std::to_string(DiamondsToGive);
      name = "Diamonds";
      break;
    case RewardType::Product:
      // Without product info both strings stay empty, and the cell then shows a blank name and
      // amount.
      if (info != nullptr) {
        amount = std::to_string(info->AmmountToAddWhenPurchased);
        name = info->ProductName;
      }
      break;
  }
  if (ui->Ammount) ui->Ammount->text = amount;
  if (ui->Name) ui->Name->text = name;
  if (ui->Heading) ui->Heading->text = "Day " + std::to_string(index + 1);
  if (ui->Icon && Icon) ui->Icon->sprite = Icon;
}

std::string DailyReward::GiveReward(engine::SettingsStore& store,
                                    std::vector<core::ProductInfo>& products) const {
  engine::Log::info("Giving Reward 2");
  std::string message;
  switch (Reward) {
    case RewardType::Product: {
      // The id is a position in the list: with 3 products, 0 to 2 pass. Others return an empty
      // message before the store is touched.
      if (ProductIdToGive < 0 || ProductIdToGive >= static_cast<int>(products.size())) {
        engine::Log::error("Daily reward: no product with id {} (the list has {}); nothing given",
                           ProductIdToGive, products.size());
        return {};
      }
      // Taken by reference, so UpdatePurchase works on the caller's list entry, not on a copy.
      core::ProductInfo& p = products[static_cast<std::size_t>(ProductIdToGive)];
      p.UpdatePurchase(store);
      message = "Congratulations You Have Recieved " + p.ProductName;
      break;
    }
    case RewardType::Coins:
      store.addInt(core::StoreKeys::TotalCoins, CoinsToGive);
      message = "Congratulations You Have Recieved " + std::to_string(CoinsToGive) + " Coins";
      break;
    case RewardType::Diamonds: {
      const int total = store.addInt(core::StoreKeys::TotalDiamonds, DiamondsToGive).value;
      engine::Log::info("Giving Reward 3 {}", total);
      message = "Congratulations You Have Recieved " + std::to_string(DiamondsToGive) + " Diamonds";
      break;
    }
  }
  engine::Log::info(message);
  return message;
}

}  // namespace shop
