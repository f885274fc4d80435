/*
 * Answers reads from a map in memory and sends changes to the SettingsFile first, when there is
 * one. After a successful count change the map takes the number the file reports, not one computed
 * here. When the file fails, the change is still made in memory, reported as not saved, and
 * lostWrite_ is set. Without a file the same paths run on the map alone.
 */
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(const std::filesystem::path& folder, StoreSync sync) {
  std::vector<std::pair<std::string, SettingValue>> loaded;
  // If open returns nullptr, file_ stays null: the store works in memory and every set returns
  // false.
  file_ = SettingsFile::open(folder, sync, loaded);
  values_.reserve(loaded.size());
  for (auto& [key, value] : loaded) values_.insert_or_assign(std::move(key), std::move(value));
}

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

const SettingValue* SettingsStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
  const SettingValue* v = find(key);
  if (v == nullptr) return 0;
  if (const auto* i = std::get_if<std::int32_t>(v)) return *i;
  return settingAsInt(*v);
}

float SettingsStore::getFloat(std::string_view key) const {
  const SettingValue* v = find(key);
  return v == nullptr ? 0.0f : settingAsFloat(*v);
}

std::string SettingsStore::getString(std::string_view key) const {
  const SettingValue* v = find(key);
  if (v == nullptr) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  // Numbers are not turned into text: a key holding another kind reads as empty, like an absent
  // one.
  return {};
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool SettingsStore::setInt(std::string_view key, std::int32_t value) { return set(key, SettingValue{value}); }

bool SettingsStore::setFloat(std::string_view key, float value) { return set(key, SettingValue{value}); }

bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return set(key, SettingValue{std::string(value)});
}

bool SettingsStore::set(std::string_view key, SettingValue value) {
  // The file first: the copy in memory never runs ahead of a write that was reported saved.
  const bool saved = file_ != nullptr && file_->write(key, value);
  // Without a file a set also returns false, but that does not count as a lost write.
  if (file_ != nullptr && !saved) lostWrite_ = true;
  remember(key, std::move(value));
  return saved;
}

void SettingsStore::remember(std::string_view key, SettingValue value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

// Brings the map in line with the file after a count change, including what another process wrote.
// If memory holds 10 but the file held 50, deducting 5 leaves 45 here, not 5. A refused deduction
// also reports saved, since memory and file then agree on that key.
CountChange SettingsStore::fromFile(std::string_view key, const StoredCount& stored, bool applied) {
  if (stored.present) {
    remember(key, SettingValue{stored.value});
  } else if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);  // another process erased it meanwhile
  }
  return {.applied = applied, .saved = true, .value = stored.value};
}

CountChange SettingsStore::addInt(std::string_view key, std::int32_t delta, std::int32_t ceiling) {
  if (file_ != nullptr) {
    const StoredCount stored = file_->add(key, delta, ceiling);
    if (stored.outcome == StoredCount::Outcome::Done) return fromFile(key, stored, true);
    lostWrite_ = true;
  }
  // Not saved: the run goes on with the change in memory, as a refused set does.
  const std::int64_t now = getInt(key);
  // A number already above the ceiling is its own upper limit, so adding cannot pull it down: 120
  // plus 5 with ceiling 100 stays 120, while 95 plus 10 stops at 100. The 64-bit sum cannot
  // overflow before the clamp.
  const std::int64_t top = std::max<std::int64_t>(now, ceiling);
  const auto value = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(now + delta, std::numeric_limits<std::int32_t>::min(), top));
  remember(key, SettingValue{value});
  return {.applied = true, .saved = false, .value = value};
}

CountChange SettingsStore::deductInt(std::string_view key, std::int32_t amount) {
  if (amount < 0) {
    Log::error("Settings store: refused to take a negative amount ({}) from \"{}\"", amount, key);
    return {.applied = false, .saved = isDurable(), .value = getInt(key)};
  }
  // Answered here because the file's deduct takes amounts of 1 or more.
  if (amount == 0) return {.applied = true, .saved = isDurable(), .value = getInt(key)};
  if (file_ != nullptr) {
    const StoredCount stored = file_->deduct(key, amount);
    if (stored.outcome == StoredCount::Outcome::Done) return fromFile(key, stored, true);
    if (stored.outcome == StoredCount::Outcome::NotEnough) return fromFile(key, stored, false);
    lostWrite_ = true;
  }
  // Reached without a file or after a failed write, so the balance checked is the one in memory.
  const std::int32_t now = getInt(key);
  if (now < amount) return {.applied = false, .saved = false, .value = now};
  remember(key, SettingValue{now - amount});
  return {.applied = true, .saved = false, .value = now - amount};
}

PurchaseChange SettingsStore::purchase(std::string_view payKey, std::int32_t price, std::string_view countKey,
                                       std::int32_t units) {
  // A negative price would raise the balance instead of lowering it.
  if (price < 0) {
    Log::error("Settings store: refused a purchase of \"{}\" at a negative price ({})", countKey, price);
    return {.applied = false, .saved = isDurable(), .balance = getInt(payKey), .count = getInt(countKey)};
  }
  if (file_ != nullptr) {
    const SettingsFile::Purchase stored = file_->purchase(payKey, price, countKey, units);
    // A refusal still refreshes the balance from the file; the count was not touched, so memory
    // answers for it.
    if (stored.balance.outcome == StoredCount::Outcome::NotEnough) {
      fromFile(payKey, stored.balance, false);
      return {.applied = false, .saved = true, .balance = stored.balance.value, .count = getInt(countKey)};
    }
    // The count is Done only when the whole purchase is, so this one check covers both numbers.
    if (stored.count.outcome == StoredCount::Outcome::Done) {
      fromFile(payKey, stored.balance, true);
      fromFile(countKey, stored.count, true);
      return {.applied = true, .saved = true, .balance = stored.balance.value, .count = stored.count.value};
    }
    lostWrite_ = true;
  }
  // Not saved: the run goes on with both changes in memory, as a refused set does.
  const std::int32_t balance = getInt(payKey);
  if (balance < price)
    return {.applied = false, .saved = false, .balance = balance, .count = getInt(countKey)};
  remember(payKey, SettingValue{balance - price});
  // Read after the balance is stored, so the sum is right even if both keys are the same: 100 at
  // price 30 with 5 units gives 70, then 75. The sum is 64-bit so that the clamp sees the true
  // total.
  const std::int64_t count = static_cast<std::int64_t>(getInt(countKey)) + units;
  remember(countKey,
           SettingValue{static_cast<std::int32_t>(std::clamp<std::int64_t>(
               count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))});
  return {.applied = true, .saved = false, .balance = getInt(payKey), .count = getInt(countKey)};
}

// Leaves file_ null, so later changes stay in memory and never reach the folder. When nothing
// readable is there, the store starts empty.
SettingsStore SettingsStore::readOnly(const std::filesystem::path& folder) {
  SettingsStore store;
  std::vector<std::pair<std::string, SettingValue>> loaded;
  if (SettingsFile::readSaved(folder, loaded)) {
    for (auto& [key, value] : loaded) store.values_.insert_or_assign(std::move(key), std::move(value));
  }
  return store;
}

bool SettingsStore::deleteAll() {
  const bool saved = file_ != nullptr && file_->eraseAll();
  if (file_ != nullptr && !saved) lostWrite_ = true;
  // Cleared even when the file refused, so this run sees no keys although the file may still hold
  // them.
  values_.clear();
  return saved;
}

std::optional<std::filesystem::path> SettingsStore::filePath() const {
  if (file_ == nullptr) return std::nullopt;
  return file_->path();
}

}  // namespace engine
