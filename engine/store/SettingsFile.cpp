#include "engine/store/SettingsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as this game's settings store ("BTR1"), so a foreign database that happens
// to sit at the store's path is recognised and kept aside instead of written into.
constexpr int ApplicationId = 0x42545231;

enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* CreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1112822321;"
    "CREATE TABLE IF NOT EXISTS settings"
    " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "COMMIT;";
static_assert(ApplicationId == 1112822321);

constexpr const char* UpsertSql =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteAllSql = "DELETE FROM settings";
constexpr const char* SelectAllSql = "SELECT key, kind, value FROM settings";
constexpr const char* SelectOneSql = "SELECT key, kind, value FROM settings WHERE key = ?1";
constexpr const char* CountAllSql = "SELECT count(*) FROM settings";

// The one object a store of this game holds, as SQLite keeps its text. Anything else in the
// file (another table, a view, an index, a trigger that could swallow or rewrite the game's
// writes) makes the file foreign.
constexpr std::string_view SettingsTableSql =
    "CREATE TABLE settings"
    " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// A stored value read as an integer, as settingAsInt reads it: an integer as it is, a float
// truncated towards zero and clamped to the 32-bit range (NaN is kept as NULL and reads 0),
// a string as 0.
constexpr std::string_view StoredAsInt =
    "(CASE kind WHEN 0 THEN value WHEN 1 THEN max(min(coalesce(CAST(value AS INTEGER), 0),"
    " 2147483647), -2147483648) ELSE 0 END)";

// Changes that depend on the stored value are computed by the file in one statement, so a
// change made meanwhile by another process on the same file is never written over.
// ?2 is the amount; for the addition ?3 is the ceiling and ?4 the value of an absent key.
std::string addSql() {
  return fmt::format(
      "INSERT INTO settings (key, kind, value) VALUES (?1, 0, ?4) ON CONFLICT (key) DO UPDATE"
      " SET kind = 0, value = min(max({0} + ?2, -2147483648), max({0}, ?3)) RETURNING value",
      StoredAsInt);
}
std::string deductSql() {
  return fmt::format(
      "UPDATE settings SET kind = 0, value = {0} - ?2 WHERE key = ?1 AND {0} >= ?2"
      " RETURNING value",
      StoredAsInt);
}

// What stands in the way of using the file at the store's path.
enum class Problem {
  None,
  Damaged,   // not ours or not intact: move it aside and start a fresh file
  Unusable,  // the folder or file cannot be written: run on in memory
};

bool isDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// The outcome of one attempt at opening the file.
struct Attempt {
  sqlite3* db = nullptr;
  SettingsFile::Statements statements;
  Problem problem = Problem::None;
  std::string reason;

  void fail(Problem p, std::string why) {
    problem = p;
    reason = std::move(why);
  }
  void failFromCode(int rc, std::string_view what) {
    fail(isDamageCode(rc) ? Problem::Damaged : Problem::Unusable,
         fmt::format("{}: {}", what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  }
  void close() {
    statements.finalize();
    sqlite3_close(db);
    db = nullptr;
  }
};

// Runs a statement that returns one row and hands back its first column as text or integer.
std::optional<std::string> queryText(Attempt& a, const char* sql) {
  Statement s;
  int rc = sqlite3_prepare_v2(a.db, sql, -1, &s.stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
  if (rc != SQLITE_ROW) {
    a.failFromCode(rc, sql);
    return std::nullopt;
  }
  const auto* text = sqlite3_column_text(s.stmt, 0);
  return std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
}

std::optional<sqlite3_int64> queryInt(Attempt& a, const char* sql) {
  Statement s;
  int rc = sqlite3_prepare_v2(a.db, sql, -1, &s.stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
  if (rc != SQLITE_ROW) {
    a.failFromCode(rc, sql);
    return std::nullopt;
  }
  return sqlite3_column_int64(s.stmt, 0);
}

bool exec(Attempt& a, const char* sql) {
  const int rc = sqlite3_exec(a.db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) a.failFromCode(rc, sql);
  return rc == SQLITE_OK;
}

// Fills `out` from the row's kind and value; false when they do not fit together.
bool readValue(sqlite3_stmt* row, SettingValue& out) {
  const int kind = sqlite3_column_int(row, 1);
  const int type = sqlite3_column_type(row, 2);
  switch (static_cast<Kind>(kind)) {
    case Kind::Int: {
      if (type != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      out.emplace<std::int32_t>(static_cast<std::int32_t>(v));
      return true;
    }
    case Kind::Float:
      // SQLite keeps NaN as NULL.
      if (type == SQLITE_NULL) {
        out.emplace<float>(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      out.emplace<float>(static_cast<float>(sqlite3_column_double(row, 2)));
      return true;
    case Kind::String: {
      if (type != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      out.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      return true;
    }
  }
  return false;
}

// True when the file holds exactly the store's table and nothing else.
bool hasOwnSchema(Attempt& a) {
  Statement s;
  int rc = sqlite3_prepare_v2(a.db, "SELECT type, name, sql FROM sqlite_schema", -1, &s.stmt, nullptr);
  int objects = 0;
  bool own = true;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(s.stmt)) != SQLITE_ROW) break;
    ++objects;
    const auto text = [&](int column) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column));
      return std::string(t != nullptr ? t : "");
    };
    if (text(0) != "table" || text(1) != "settings" || text(2) != SettingsTableSql) {
      a.fail(Problem::Damaged,
             fmt::format("not a settings store of this game: it holds the {} \"{}\"", text(0), text(1)));
      own = false;
      break;
    }
  }
  if (own && rc != SQLITE_DONE) {
    a.failFromCode(rc, "reading the table layout");
    return false;
  }
  if (own && objects != 1) {
    a.fail(Problem::Damaged, "not a settings store of this game: it has no settings table");
    return false;
  }
  return own;
}

void loadAll(Attempt& a, std::vector<std::pair<std::string, SettingValue>>& loaded) {
  Statement s;
  int rc = sqlite3_prepare_v2(a.db, SelectAllSql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) {
    a.fail(Problem::Damaged, fmt::format("unexpected table layout: {}", sqlite3_errmsg(a.db)));
    return;
  }
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, 0)));
    SettingValue value;
    if (readValue(s.stmt, value)) {
      loaded.emplace_back(std::move(key), std::move(value));
    } else {
      Log::warning("Settings store: ignoring the unreadable value of \"{}\"", key);
    }
  }
  if (rc != SQLITE_DONE) a.failFromCode(rc, "reading the settings");
}

Attempt tryOpen(const fs::path& path, StoreSync sync,
                std::vector<std::pair<std::string, SettingValue>>& loaded) {
  Attempt a;
  loaded.clear();
  const int rc = sqlite3_open_v2(path.c_str(), &a.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    a.failFromCode(rc, "opening");
    return a;
  }
  sqlite3_extended_result_codes(a.db, 1);
  if (sqlite3_db_readonly(a.db, "main") == 1) {
    a.fail(Problem::Unusable, "the file is read-only");
    return a;
  }
  // A second copy of the game holding a write for a moment should not fail our write.
  sqlite3_busy_timeout(a.db, 2000);

  // Check before changing anything, so a foreign file is kept exactly as it was.
  const auto check = queryText(a, "PRAGMA quick_check(1)");
  if (!check) return a;
  if (*check != "ok") {
    std::string found = *check;
    std::replace(found.begin(), found.end(), '\n', ' ');
    a.fail(Problem::Damaged, "integrity check: " + found);
    return a;
  }
  const auto appId = queryInt(a, "PRAGMA application_id");
  if (!appId) return a;
  if (*appId != ApplicationId) {
    const auto objects = queryInt(a, "SELECT count(*) FROM sqlite_schema");
    if (!objects) return a;
    if (*appId != 0 || *objects != 0) {
      a.fail(Problem::Damaged, "not a settings store of this game");
      return a;
    }
    if (!exec(a, CreateSchemaSql)) return a;
  }
  if (!hasOwnSchema(a)) return a;

  const auto mode = queryText(a, "PRAGMA journal_mode = WAL");
  if (!mode) return a;
  if (*mode != "wal") {
    Log::warning("Settings store: {} cannot use a write-ahead log, keeping journal mode {}", path.string(),
                 *mode);
  }
  if (!exec(a, sync == StoreSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL")) {
    return a;
  }

  loadAll(a, loaded);
  if (a.problem != Problem::None) return a;
  const std::string add = addSql();
  const std::string deduct = deductSql();
  SettingsFile::Statements& st = a.statements;
  for (auto [sql, out] : {std::pair{UpsertSql, &st.upsert}, std::pair{DeleteAllSql, &st.deleteAll},
                          std::pair{CountAllSql, &st.countAll}, std::pair{SelectOneSql, &st.selectOne},
                          std::pair{add.c_str(), &st.add}, std::pair{deduct.c_str(), &st.deduct}}) {
    if (sqlite3_prepare_v3(a.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
      a.fail(Problem::Damaged, fmt::format("unexpected table layout: {}", sqlite3_errmsg(a.db)));
      break;
    }
  }
  return a;
}

// A file path as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriPath(const fs::path& path) {
  std::string out;
  for (const char c : path.string()) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += fmt::format("%{:02X}", u);
    }
  }
  return out;
}

// Reads a store file that may not be written, without writing anything to it or beside it:
// the player still sees their progress for the run. Without write access a database in WAL
// mode can often be read only as "immutable", which ignores a log left by a killed run.
bool readWithoutWriting(const fs::path& path, std::vector<std::pair<std::string, SettingValue>>& loaded) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  for (const char* options : {"mode=ro", "immutable=1"}) {
    Attempt a;
    const std::string uri = "file:" + uriPath(path) + "?" + options;
    if (sqlite3_open_v2(uri.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      const auto appId = queryInt(a, "PRAGMA application_id");
      if (appId && *appId == ApplicationId) loadAll(a, loaded);
      if (appId && *appId == ApplicationId && a.problem == Problem::None) {
        a.close();
        return true;
      }
    }
    a.close();
    loaded.clear();
  }
  return false;
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file (and its write-ahead log, which belongs to it) to a free name with the time
// in it. Returns the new name, or nothing when the file could not be moved.
std::optional<fs::path> moveAside(const fs::path& path) {
  const std::string base = path.string() + ".damaged-" + timeStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    Log::error("Settings store: could not move {} aside: {}", path.string(), ec.message());
    return std::nullopt;
  }
  const fs::path wal = path.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
  // The shared-memory index only describes the old log; SQLite rebuilds it.
  fs::remove(path.string() + "-shm", ec);
  return aside;
}

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::open(const fs::path& folder, StoreSync sync,
                                                 std::vector<std::pair<std::string, SettingValue>>& loaded) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::error("Settings store: cannot create the folder {}: {}; nothing will be saved this run",
               folder.string(), ec.message());
    return nullptr;
  }
  const fs::path path = folder / FileName;

  Attempt a = tryOpen(path, sync, loaded);
  if (a.problem == Problem::Unusable) {
    a.close();
    if (readWithoutWriting(path, loaded)) {
      Log::error(
          "Settings store: cannot write {} ({}); loaded the saved settings, but nothing "
          "will be saved this run",
          path.string(), a.reason);
    } else {
      Log::error("Settings store: cannot use {} ({}); nothing will be saved this run", path.string(),
                 a.reason);
    }
    return nullptr;
  }
  if (a.problem == Problem::Damaged) {
    a.close();
    const auto aside = moveAside(path);
    if (!aside) {
      Log::error("Settings store: {} is unusable ({}); nothing will be saved this run", path.string(),
                 a.reason);
      loaded.clear();
      return nullptr;
    }
    Log::error(
        "Settings store: {} was damaged or not a settings store ({}); kept it as {} and "
        "starting with empty settings",
        path.string(), a.reason, aside->string());
    a = tryOpen(path, sync, loaded);
  }
  if (a.problem != Problem::None) {
    Log::error("Settings store: cannot use {} ({}); nothing will be saved this run", path.string(), a.reason);
    a.close();
    loaded.clear();
    return nullptr;
  }

  return std::make_unique<SettingsFile>(Key{}, a.db, a.statements, path);
}

bool SettingsFile::readSaved(const fs::path& folder,
                             std::vector<std::pair<std::string, SettingValue>>& loaded) {
  return readWithoutWriting(folder / FileName, loaded);
}

void SettingsFile::Statements::finalize() {
  for (sqlite3_stmt** s : {&upsert, &deleteAll, &countAll, &selectOne, &add, &deduct}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

SettingsFile::SettingsFile(Key, sqlite3* db, Statements statements, fs::path path)
    : db_(db), statements_(statements), path_(std::move(path)) {}

SettingsFile::~SettingsFile() {
  statements_.finalize();
  sqlite3_close(db_);
}

bool SettingsFile::write(std::string_view key, const SettingValue& value) {
  sqlite3_stmt* upsert = statements_.upsert;
  sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::String));
    sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(upsert);
  bool saved = rc == SQLITE_DONE;
  if (!saved) {
    Log::error("Settings store: could not save \"{}\" to {}: {}", key, path_.string(), sqlite3_errmsg(db_));
  } else if (sqlite3_changes(db_) != 1) {
    reportSwallowed(key);
    saved = false;
  }
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return saved;
}

bool SettingsFile::eraseAll() {
  int rc = sqlite3_step(statements_.deleteAll);
  sqlite3_reset(statements_.deleteAll);
  if (rc != SQLITE_DONE) {
    Log::error("Settings store: could not erase {}: {}", path_.string(), sqlite3_errmsg(db_));
    return false;
  }
  // Read back: an erase that the file quietly refused must not count as done.
  rc = sqlite3_step(statements_.countAll);
  const bool empty = rc == SQLITE_ROW && sqlite3_column_int64(statements_.countAll, 0) == 0;
  sqlite3_reset(statements_.countAll);
  if (!empty) {
    Log::error("Settings store: {} still holds settings after erasing them", path_.string());
  }
  return empty;
}

StoredCount SettingsFile::stepCount(sqlite3_stmt* statement, std::string_view key) {
  StoredCount out;
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    out.value = sqlite3_column_int(statement, 0);
    out.present = true;
    rc = sqlite3_step(statement);  // runs the statement to its end, which commits it
  }
  if (rc != SQLITE_DONE) {
    Log::error("Settings store: could not save \"{}\" to {}: {}", key, path_.string(), sqlite3_errmsg(db_));
    out = {};
  } else {
    out.outcome = out.present ? StoredCount::Outcome::Done : StoredCount::Outcome::NotEnough;
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return out;
}

StoredCount SettingsFile::readCount(std::string_view key) {
  sqlite3_stmt* select = statements_.selectOne;
  sqlite3_bind_text64(select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  StoredCount out;
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_ROW) {
    SettingValue value;
    out.present = true;
    out.value = readValue(select, value) ? settingAsInt(value) : 0;
    out.outcome = StoredCount::Outcome::NotEnough;
  } else if (rc == SQLITE_DONE) {
    out.outcome = StoredCount::Outcome::NotEnough;
  } else {
    Log::error("Settings store: could not read \"{}\" from {}: {}", key, path_.string(), sqlite3_errmsg(db_));
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return out;
}

void SettingsFile::reportSwallowed(std::string_view key) const {
  // Something in the file (a trigger of a foreign schema) quietly dropped the change.
  Log::error("Settings store: {} did not take \"{}\"; it was not saved", path_.string(), key);
}

StoredCount SettingsFile::add(std::string_view key, std::int32_t delta, std::int32_t ceiling) {
  sqlite3_stmt* add = statements_.add;
  const std::int64_t absent = std::clamp<std::int64_t>(delta, std::numeric_limits<std::int32_t>::min(),
                                                       std::max<std::int32_t>(0, ceiling));
  sqlite3_bind_text64(add, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(add, 2, delta);
  sqlite3_bind_int(add, 3, ceiling);
  sqlite3_bind_int64(add, 4, absent);
  StoredCount out = stepCount(add, key);
  // The addition always leaves a row behind; none means the file dropped it.
  if (out.outcome == StoredCount::Outcome::NotEnough) {
    reportSwallowed(key);
    out = {};
  }
  return out;
}

StoredCount SettingsFile::deduct(std::string_view key, std::int32_t amount) {
  sqlite3_stmt* deduct = statements_.deduct;
  sqlite3_bind_text64(deduct, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(deduct, 2, amount);
  const StoredCount out = stepCount(deduct, key);
  if (out.outcome != StoredCount::Outcome::NotEnough) return out;
  // No row changed: either the stored number does not cover the amount, or the file dropped
  // the change; what it holds now tells which.
  StoredCount now = readCount(key);
  if (now.outcome == StoredCount::Outcome::NotEnough && now.value >= amount) {
    reportSwallowed(key);
    return {};
  }
  return now;
}

bool SettingsFile::control(const char* sql, std::string_view key) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::error("Settings store: could not save \"{}\" to {} ({}): {}", key, path_.string(), sql,
             sqlite3_errmsg(db_));
  return false;
}

SettingsFile::Purchase SettingsFile::purchase(std::string_view payKey, std::int32_t price,
                                              std::string_view countKey, std::int32_t units) {
  // IMMEDIATE takes the write lock first, so no other writer slips in between the balance
  // check and the two changes.
  if (!control("BEGIN IMMEDIATE", countKey)) return {};
  Purchase out;
  auto rollBack = [&] {
    if (!control("ROLLBACK", countKey)) out = {};
    out.count = {};
    return out;
  };
  out.balance = price > 0 ? deduct(payKey, price) : readCount(payKey);
  if (price == 0 && out.balance.outcome == StoredCount::Outcome::NotEnough)
    out.balance.outcome = StoredCount::Outcome::Done;
  if (out.balance.outcome != StoredCount::Outcome::Done) return rollBack();
  out.count = add(countKey, units, std::numeric_limits<std::int32_t>::max());
  if (out.count.outcome != StoredCount::Outcome::Done) {
    out.balance = {};
    return rollBack();
  }
  if (!control("COMMIT", countKey)) {
    control("ROLLBACK", countKey);
    return {};
  }
  return out;
}

}  // namespace engine
