#pragma once
// One day of the daily rewards: coins, diamonds or a product, with its icon and the cell made
// for it in the dialogue.

#include <memory>
#include <string>
#include <vector>

#include "core/ProductInfo.h"
#include "engine/core/Ref.h"

namespace engine {
class SettingsStore;
class Texture;
class World;
}  // namespace engine

namespace shop {

class DailyRewardUI;

enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

struct DailyReward {
  int ProductIdToGive = 0;
  int CoinsToGive = 0;
  int DiamondsToGive = 0;
  RewardType Reward = RewardType::Coins;
  std::shared_ptr<engine::Texture> Icon;
  engine::Ref<DailyRewardUI> UI;  // the cell made for it

  // Makes the day's cell from `cellTemplate` under `parent`: "Day N", the reward's name and
  // amount, and its icon. `info` is the product of a product reward (none otherwise).
  void Init(engine::World& world, const core::ProductInfo* info, int index, engine::Object& parent,
            engine::Object& cellTemplate);
  // Pays the day (a product is counted even when a non-consumable is already owned) and
  // returns the message.
  std::string GiveReward(engine::SettingsStore& store, std::vector<core::ProductInfo>& products) const;
};

}  // namespace shop
