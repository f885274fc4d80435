#pragma once
// The settings store: everything the game remembers between runs, as integers, floats and
// strings by key.
//
// Reads come from an in-memory copy loaded when the store opens; every write goes to the SQLite
// file before it returns, so a write that returned survives the game being killed. An absent
// key reads 0, 0.0 or "". A damaged or foreign file is kept aside and the game starts as on
// first run; a folder that cannot be written leaves the store in memory for the run, and
// `isDurable` then says that nothing is being saved. Main thread only.
//
// Another process on the same file (the game takes a lock on its folder, so this is a tool or
// a mistake) may leave the copy in memory behind the file for a while. That never loses its
// changes: a plain set stores a choice, where the last one made is the one kept, and every
// change that depends on the stored number (addInt, deductInt) is computed by the file itself
// in one statement, after which the copy takes the file's number.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/store/SettingValue.h"
#include "engine/store/SettingsFile.h"

namespace engine {

// The outcome of a change to a stored count.
struct CountChange {
  bool applied = false;    // false only for a deduction the count did not cover: nothing changed
  bool saved = false;      // the file holds the count this run now reads (else error logged)
  std::int32_t value = 0;  // the count afterwards
};

// The outcome of a purchase: a price paid and a product counted together.
struct PurchaseChange {
  bool applied = false;      // false when the balance did not cover the price: nothing changed
  bool saved = false;        // the file holds both changes (else error logged)
  std::int32_t balance = 0;  // the balance afterwards
  std::int32_t count = 0;    // the product's count afterwards
};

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

  // Adds `delta` to the integer under key (absent or another type: as getInt reads it). The
  // count saturates at the 32-bit limits and is never raised past `ceiling`; a count already
  // above the ceiling stays as it is.
  CountChange addInt(std::string_view key, std::int32_t delta,
                     std::int32_t ceiling = std::numeric_limits<std::int32_t>::max());
  // Pays `amount` from the integer under key when, and only when, the stored count covers it,
  // so a balance never goes negative. A negative amount is refused with an error.
  CountChange deductInt(std::string_view key, std::int32_t amount);
  // Pays `price` from the integer under payKey and adds `units` to the one under countKey as
  // one change of the file: a purchase is never paid without the product counted, nor counted
  // without being paid, whenever the game stops. Refused, with nothing changed, when the
  // balance does not cover the price; a negative price is refused with an error.
  PurchaseChange purchase(std::string_view payKey, std::int32_t price, std::string_view countKey,
                          std::int32_t units);

  // A store that shows what the file in `folder` holds but never writes to the folder (another
  // run owns it): writes change the copy in memory only and isDurable is false.
  static SettingsStore readOnly(const std::filesystem::path& folder);

  // True while every change of this run has reached the file.
  bool isDurable() const { return file_ != nullptr && !lostWrite_; }
  // The file behind the store, when there is one.
  std::optional<std::filesystem::path> filePath() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>>;

  const SettingValue* find(std::string_view key) const;
  bool set(std::string_view key, SettingValue value);
  void remember(std::string_view key, SettingValue value);
  // Takes the file's answer to a count change into the copy in memory.
  CountChange fromFile(std::string_view key, const StoredCount& stored, bool applied);

  Values values_;
  std::unique_ptr<SettingsFile> file_;
  bool lostWrite_ = false;
};

}  // namespace engine
