#include "engine/store/SettingsStore.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(const std::filesystem::path& folder, StoreSync sync) {
  std::vector<std::pair<std::string, SettingValue>> loaded;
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
  return {};
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool SettingsStore::setInt(std::string_view key, std::int32_t value) {
  return set(key, SettingValue{value});
}

bool SettingsStore::setFloat(std::string_view key, float value) {
  return set(key, SettingValue{value});
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return set(key, SettingValue{std::string(value)});
}

bool SettingsStore::set(std::string_view key, SettingValue value) {
  // The file first: the copy in memory never runs ahead of a write that was reported saved.
  const bool saved = file_ != nullptr && file_->write(key, value);
  if (file_ != nullptr && !saved) lostWrite_ = true;
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

bool SettingsStore::deleteAll() {
  const bool saved = file_ != nullptr && file_->eraseAll();
  if (file_ != nullptr && !saved) lostWrite_ = true;
  values_.clear();
  return saved;
}

std::optional<std::filesystem::path> SettingsStore::filePath() const {
  if (file_ == nullptr) return std::nullopt;
  return file_->path();
}

}  // namespace engine
