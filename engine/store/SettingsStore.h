#pragma once
// The settings store: everything the game remembers between runs, as integers, floats and
// strings by key.
//
// Reads come from an in-memory copy loaded when the store opens; every write goes to the SQLite
// file before it returns, so a write that returned survives the game being killed. An absent
// key reads 0, 0.0 or "". A damaged file is kept aside and the game starts as on first run;
// a folder that cannot be written leaves the store in memory for the run, and `isDurable`
// then says that nothing is being saved. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/store/SettingValue.h"
#include "engine/store/SettingsFile.h"

namespace engine {

class SettingsStore {
 public:
  // Opens (or creates) settings.sqlite3 in `folder`. Never fails: problems are logged and the
  // store falls back as described above.
  explicit SettingsStore(const std::filesystem::path& folder, StoreSync sync = StoreSync::Normal);
  // A store that only lives in memory (tools and tests that want no file).
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;

  // A key written as the other number type converts (see settingAsInt); a string reads as 0
  // from the number getters and a number reads as "" from getString.
  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  // Each returns true once the value is in the file; false (error logged) when it only
  // changed in memory. The new value is visible to later reads either way.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  // Removes every key: the game behaves as on first run afterwards.
  bool deleteAll();

  // True while every change of this run has reached the file.
  bool isDurable() const { return file_ != nullptr && !lostWrite_; }
  // The file behind the store, when there is one.
  std::optional<std::filesystem::path> filePath() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Values = std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>>;

  const SettingValue* find(std::string_view key) const;
  bool set(std::string_view key, SettingValue value);

  Values values_;
  std::unique_ptr<SettingsFile> file_;
  bool lostWrite_ = false;
};

}  // namespace engine
