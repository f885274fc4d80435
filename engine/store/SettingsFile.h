#pragma once
// The SQLite file behind the settings store: one table of key, kind and value.
//
// Opening checks that the file is ours and intact; a damaged or foreign file is moved aside
// (kept for inspection, with the time in its name) and a fresh file takes its place, so a bad
// file never blocks the game and never gets overwritten. Every write is one committed
// statement on prepared statements with bound parameters.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/SettingValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How hard a committed write is pushed to the disk.
enum class StoreSync {
  // WAL with synchronous=NORMAL: a commit is in the operating system's hands before the write
  // returns, so it survives the game being killed at any moment; a power cut can lose the
  // last few writes but never damages the file.
  Normal,
  // WAL with synchronous=FULL: the WAL is flushed to the device on every commit, so a write
  // also survives a power cut, at the price of one device flush per write.
  Full,
};

class SettingsFile {
 public:
  static constexpr std::string_view FileName = "settings.sqlite3";

  // Opens or creates the store's file in `folder` (the folder is created when missing) and
  // reads every stored setting into `loaded`. Returns nullptr, with an error logged, when the
  // folder cannot hold a working file.
  static std::unique_ptr<SettingsFile> open(
      const std::filesystem::path& folder, StoreSync sync,
      std::vector<std::pair<std::string, SettingValue>>& loaded);

  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Stores one value under key; true once SQLite committed it. Failures are logged.
  bool write(std::string_view key, const SettingValue& value);
  // Removes every key; true once committed.
  bool eraseAll();

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Key {};  // only open() makes files

 public:
  SettingsFile(Key, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* deleteAll,
               std::filesystem::path path);

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace engine
