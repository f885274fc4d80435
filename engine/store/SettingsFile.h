#pragma once
// The SQLite file behind the settings store: one table of key, kind and value.
//
// Opening checks that the file is ours and intact; a damaged or foreign file (another
// database, or one whose tables or triggers are not exactly the store's own) is moved aside
// (kept for inspection, with the time in its name) and a fresh file takes its place, so a bad
// file never blocks the game and never gets overwritten. Every write is one committed
// statement on prepared statements with bound parameters, and counts as saved only when it
// changed the row it meant to. Changes that depend on the stored number (adding to a count,
// paying from a balance) are computed by the file itself in that one statement, so another
// process writing the same file meanwhile loses nothing.

#include <cstdint>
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

// What a change computed by the file from its own stored number came to.
struct StoredCount {
  enum class Outcome {
    Done,       // the change is committed
    NotEnough,  // a deduction the stored number did not cover: nothing changed
    Failed,     // the file could not or would not take it (error logged): nothing changed
  };
  Outcome outcome = Outcome::Failed;
  std::int32_t value = 0;  // the number stored afterwards (Done and NotEnough)
  bool present = false;    // whether the key is stored afterwards (Done and NotEnough)
};

class SettingsFile {
 public:
  static constexpr std::string_view FileName = "settings.sqlite3";

  // Opens or creates the store's file in `folder` (the folder is created when missing) and
  // reads every stored setting into `loaded`. Returns nullptr, with an error logged, when the
  // folder cannot hold a working file.
  static std::unique_ptr<SettingsFile> open(const std::filesystem::path& folder, StoreSync sync,
                                            std::vector<std::pair<std::string, SettingValue>>& loaded);

  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Reads the store's file in `folder` without writing anything to it or beside it (for a run
  // that may not write there). False when there is no readable store of this game.
  static bool readSaved(const std::filesystem::path& folder,
                        std::vector<std::pair<std::string, SettingValue>>& loaded);

  // Stores one value under key; true once SQLite committed it. Failures are logged.
  bool write(std::string_view key, const SettingValue& value);
  // Removes every key; true once committed and the file holds no key.
  bool eraseAll();
  // Adds `delta` to the integer under key (an absent key counts as 0), saturating at the
  // 32-bit limits and never raising it past `ceiling` (a number already above stays as it is).
  StoredCount add(std::string_view key, std::int32_t delta, std::int32_t ceiling);
  // Takes `amount` (1 or more) from the integer under key only when it holds at least that.
  StoredCount deduct(std::string_view key, std::int32_t amount);

  // A purchase: takes `price` (0 or more) from the integer under payKey and adds `units` to
  // the one under countKey in one transaction, so the file holds both changes or neither, even
  // when the game is killed between them. The balance is NotEnough (and nothing changed) when
  // it does not cover the price; either part Failed means nothing changed.
  struct Purchase {
    StoredCount balance;  // the balance afterwards
    StoredCount count;    // the product's count afterwards (Done only when the purchase is)
  };
  Purchase purchase(std::string_view payKey, std::int32_t price, std::string_view countKey,
                    std::int32_t units);

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Key {};  // only open() makes files

 public:
  // The prepared statements of an open file.
  struct Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* countAll = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* deduct = nullptr;
    void finalize();
  };
  SettingsFile(Key, sqlite3* db, Statements statements, std::filesystem::path path);

 private:
  // The number under key as the file holds it now.
  StoredCount readCount(std::string_view key);
  // Steps a statement that returns the changed number; Done with it, or Failed (logged).
  StoredCount stepCount(sqlite3_stmt* statement, std::string_view key);
  void reportSwallowed(std::string_view key) const;
  // Runs a statement of transaction control ("BEGIN IMMEDIATE", "COMMIT", "ROLLBACK").
  bool control(const char* sql, std::string_view key);

  sqlite3* db_ = nullptr;
  Statements statements_;
  std::filesystem::path path_;
};

}  // namespace engine
