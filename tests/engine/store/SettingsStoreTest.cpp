/*
 * Checks the settings store against real files: values and type conversions across a reopen,
 * damaged or foreign files, and places where nothing can be written. Most of the work follows one
 * pattern: a store in an inner scope writes and is closed by its destructor, then a second store
 * on the same folder shows what reached the disk. Helpers prepare the file beforehand or hold a
 * restriction for the length of a scope, and the captured log shows whether the player's loss was
 * reported.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// Reads the raw bytes for exact comparison. A file that cannot be opened gives an empty string,
// not an error.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> filesAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Matches by prefix because the rest of the name varies. The live settings.sqlite3 does not
    // match, as it lacks the ".damaged-" part.
    if (entry.path().filename().string().starts_with("settings.sqlite3.damaged-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// GoogleTest builds a new fixture object for each test, so no settings or log entries carry over.
// Stores are locals of the test body and close before the folder member is destroyed.
class SettingsStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
  LogCapture log;
};

TEST_F(SettingsStoreTest, FreshStoreReadsAbsentKeysAsZeroAndEmpty) {
  SettingsStore store(folder.path());
  EXPECT_TRUE(store.isDurable());
  EXPECT_EQ(store.getInt("TotalCoins"), 0);
  EXPECT_EQ(store.getFloat("EffectsVolume"), 0.0f);
  EXPECT_EQ(store.getString("UserName"), "");
  EXPECT_FALSE(store.hasKey("MainMenu"));
  EXPECT_EQ(store.filePath(), folder / "settings.sqlite3");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SettingsStoreTest, WriteIsVisibleAtOnceAndAfterReopen) {
  // The length is given because a string built from the bare literal would stop at the zero byte
  // and hold just "a".
  const std::string nul("a\0b", 3);
  // Must behave as an ordinary key. Pasted into the text of an SQL statement, its quote would end
  // the string early and the rest would run as a command.
  const std::string hostileKey = "x'); DROP TABLE settings; --";
  {
    SettingsStore store(folder.path());
    EXPECT_TRUE(store.setInt("TotalCoins", 250));
    EXPECT_TRUE(store.setInt("Min", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(store.setInt("Max", std::numeric_limits<std::int32_t>::max()));
    EXPECT_TRUE(store.setFloat("EffectsVolume", -12.5f));
    // Lies below the smallest normal float, about 1.18e-38, so it is subnormal and would come back
    // as 0 if such values were flushed.
    EXPECT_TRUE(store.setFloat("Tiny", 1.0e-38f));
    EXPECT_TRUE(store.setFloat("Huge", std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(store.setFloat("NotANumber", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(store.setString("UserName", "Jürgen 自転車"));
    EXPECT_TRUE(store.setString("Empty", ""));
    EXPECT_TRUE(store.setString("Nul", nul));
    EXPECT_TRUE(store.setInt(hostileKey, 7));
    EXPECT_EQ(store.getInt("TotalCoins"), 250);
    EXPECT_TRUE(store.setInt("TotalCoins", 300));
    EXPECT_EQ(store.getInt("TotalCoins"), 300);
  }
  SettingsStore store(folder.path());
  EXPECT_EQ(store.getInt("TotalCoins"), 300);
  EXPECT_EQ(store.getInt("Min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.getInt("Max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.getFloat("EffectsVolume"), -12.5f);
  EXPECT_EQ(store.getFloat("Tiny"), 1.0e-38f);
  EXPECT_EQ(store.getFloat("Huge"), std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so an equality check would fail on a correct value.
  EXPECT_TRUE(std::isnan(store.getFloat("NotANumber")));
  EXPECT_EQ(store.getString("UserName"), "Jürgen 自転車");
  // An absent key also reads as an empty string, so hasKey is what proves that the empty value was
  // stored.
  EXPECT_TRUE(store.hasKey("Empty"));
  EXPECT_EQ(store.getString("Nul"), nul);
  EXPECT_EQ(store.getInt(hostileKey), 7);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

struct ConversionCase {
  const char* name;
  float written;
  std::int32_t readAsInt;
};

// Test names read the case, not its bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreConversionTest : public SettingsStoreTest,
                                    public ::testing::WithParamInterface<ConversionCase> {};

// Reading as int must not replace the stored float: 123.7 reads as 123, yet getFloat still gives
// 123.7 afterwards. The int is read both from the store that wrote the value and after a reopen,
// so both paths must convert alike.
TEST_P(SettingsStoreConversionTest, FloatReadAsIntConvertsAndKeepsTheStoredFloat) {
  const ConversionCase& c = GetParam();
  {
    SettingsStore store(folder.path());
    store.setFloat("BestDistance", c.written);
    EXPECT_EQ(store.getInt("BestDistance"), c.readAsInt);
  }
  SettingsStore store(folder.path());
  EXPECT_EQ(store.getInt("BestDistance"), c.readAsInt);
  const float back = store.getFloat("BestDistance");
  if (std::isnan(c.written)) {
    EXPECT_TRUE(std::isnan(back));
  } else {
    EXPECT_EQ(back, c.written);
  }
}

// The clamping cases use 30,000,000,000 in both directions, well past the int32 limits. The lowest
// int is written as a subtraction because 2147483648 itself does not fit an int. The lambda names
// the tests, so case names must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreConversionTest,
    ::testing::Values(ConversionCase{"Whole", 412.0f, 412}, ConversionCase{"FractionTruncates", 123.7f, 123},
                      ConversionCase{"NegativeTruncatesTowardsZero", -2.9f, -2},
                      ConversionCase{"AboveRangeClamps", 3.0e10f, 2147483647},
                      ConversionCase{"BelowRangeClamps", -3.0e10f, -2147483647 - 1},
                      ConversionCase{"NotANumberReadsZero", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, IntReadAsFloatAndStringsAgainstNumbers) {
  SettingsStore store(folder.path());
  store.setInt("BestDistance", 1500);
  EXPECT_EQ(store.getFloat("BestDistance"), 1500.0f);
  EXPECT_EQ(store.getString("BestDistance"), "");
  EXPECT_EQ(store.getInt("BestDistance"), 1500);

  // Text is not parsed as a number: "12" reads as 0, just as an int reads as an empty string. Only
  // the two number types convert into each other.
  store.setString("UserName", "12");
  EXPECT_EQ(store.getInt("UserName"), 0);
  EXPECT_EQ(store.getFloat("UserName"), 0.0f);
  EXPECT_EQ(store.getString("UserName"), "12");
}

TEST_F(SettingsStoreTest, DeleteAllLeavesEveryKeyAbsentAfterReopen) {
  {
    SettingsStore store(folder.path());
    store.setInt("TotalCoins", 5);
    store.setFloat("EffectsVolume", 0.5f);
    store.setString("UserName", "Ada");
    EXPECT_TRUE(store.deleteAll());
    EXPECT_FALSE(store.hasKey("TotalCoins"));
    EXPECT_EQ(store.getString("UserName"), "");
    store.setInt("SoundOn", 1);  // the store keeps working after an erase
  }
  SettingsStore store(folder.path());
  EXPECT_FALSE(store.hasKey("TotalCoins"));
  EXPECT_FALSE(store.hasKey("EffectsVolume"));
  EXPECT_FALSE(store.hasKey("UserName"));
  EXPECT_EQ(store.getInt("SoundOn"), 1);
}

TEST_F(SettingsStoreTest, EmptyFileIsTakenAsFirstRun) {
  // SQLite accepts a zero-length file as an empty database, so it must not be reported or moved
  // aside as damage.
  writeFile(folder / "settings.sqlite3", "");
  SettingsStore store(folder.path());
  EXPECT_TRUE(store.isDurable());
  EXPECT_TRUE(store.setInt("TotalCoins", 3));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_TRUE(filesAside(folder.path()).empty());
}

// Writes what sits at the store's path before the game opens it.
using FileMaker = void (*)(const fs::path& path);

struct DamagedCase {
  const char* name;
  FileMaker make;
};

// Test names read the case, not its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

void makeGarbage(const fs::path& path) {
  writeFile(path, "This is not a database at all, just some text the size of a page header.");
}

// A sound SQLite file that holds somebody else's table. No corruption check can catch it; the
// store has to look at the tables inside.
void makeForeignDatabase(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('beach');", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

void makeTruncatedStore(const fs::path& path) {
  {
    SettingsStore store(path.parent_path());
    for (int i = 0; i < 2000; ++i) store.setString("Key" + std::to_string(i), std::string(100, 'x'));
  }
  // The inner scope has closed the store by now, so the finished file is cut. Its beginning stays
  // intact while later content is gone.
  fs::resize_file(path, fs::file_size(path) / 2);
}

void makeOverwrittenPages(const fs::path& path) {
  {
    SettingsStore store(path.parent_path());
    for (int i = 0; i < 2000; ++i) store.setString("Key" + std::to_string(i), std::string(100, 'x'));
  }
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // Covers bytes 4196 to 12387. With 4096-byte pages, the first page and its header stay intact,
  // while most of the second, the whole third and the start of the fourth are overwritten. Opening
  // for both reading and writing keeps the rest of the file.
  f.seekp(4096 + 100);
  const std::string noise(8192, '\x5a');
  f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// A file of this game with something added to it that the store does not make.
void addToOwnStore(const fs::path& path, const char* sql) {
  // The temporary store is destroyed at the end of this statement, so its file is closed before
  // SQLite opens it below.
  SettingsStore(path.parent_path()).setInt("Key1", 1);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void makeOwnStoreWithATrigger(const fs::path& path) {
  // With this trigger an update of a setting would be skipped without an error, so a write could
  // look successful and change nothing.
  addToOwnStore(path, "CREATE TRIGGER keep BEFORE UPDATE ON settings BEGIN SELECT RAISE(IGNORE); END;");
}

void makeOwnStoreWithAnotherTable(const fs::path& path) { addToOwnStore(path, "CREATE TABLE extra(x);"); }

class SettingsStoreDamagedTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SettingsStoreDamagedTest, IsKeptAsideAndTheGameStartsEmpty) {
  const fs::path path = folder / "settings.sqlite3";
  GetParam().make(path);
  const std::string original = readFile(path);
  // Some makers open a store themselves. Clearing here leaves just the messages of the opening
  // under test.
  log.clear();
  {
    SettingsStore store(folder.path());
    EXPECT_TRUE(log.contains(LogLevel::Error, "kept it as"));
    EXPECT_TRUE(store.isDurable());
    // The makers that use a real store put Key1 in it, so its absence shows that the new store
    // starts empty and takes nothing over from the damaged file.
    EXPECT_FALSE(store.hasKey("Key1"));
    EXPECT_TRUE(store.setInt("TotalCoins", 42));
  }
  const auto aside = filesAside(folder.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(aside[0]), original);

  // A second opening without errors shows that the replacement file is accepted and not set aside
  // in its turn.
  log.clear();
  SettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.getInt("TotalCoins"), 42);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreDamagedTest,
                         ::testing::Values(DamagedCase{"Garbage", makeGarbage},
                                           DamagedCase{"ForeignDatabase", makeForeignDatabase},
                                           DamagedCase{"OwnStoreWithATrigger", makeOwnStoreWithATrigger},
                                           DamagedCase{"OwnStoreWithAnotherTable",
                                                       makeOwnStoreWithAnotherTable},
                                           DamagedCase{"Truncated", makeTruncatedStore},
                                           DamagedCase{"OverwrittenPages", makeOverwrittenPages}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, UnwritableFolderRunsInMemoryAndSaysSo) {
  // A folder below a plain file can never be created, whoever runs the test.
  writeFile(folder / "plain-file", "x");
  SettingsStore store(folder / "plain-file" / "data");
  EXPECT_TRUE(log.contains(LogLevel::Error, "nothing will be saved this run"));
  EXPECT_FALSE(store.isDurable());
  EXPECT_EQ(store.filePath(), std::nullopt);
  // False means not saved, not ignored: the value 9 is still readable for the rest of the run.
  // deleteAll below follows the same rule, returning false while the key does disappear.
  EXPECT_FALSE(store.setInt("TotalCoins", 9));
  EXPECT_EQ(store.getInt("TotalCoins"), 9);
  EXPECT_TRUE(store.hasKey("TotalCoins"));
  EXPECT_FALSE(store.deleteAll());
  EXPECT_FALSE(store.hasKey("TotalCoins"));
}

TEST_F(SettingsStoreTest, PathTakenByAFolderRunsInMemory) {
  fs::create_directory(folder / "settings.sqlite3");
  SettingsStore store(folder.path());
  EXPECT_TRUE(log.contains(LogLevel::Error, "nothing will be saved this run"));
  EXPECT_FALSE(store.isDurable());
  store.setString("UserName", "Ada");
  EXPECT_EQ(store.getString("UserName"), "Ada");
}

// Holds the process's file size limit low for a moment, so the disk refuses to grow the store.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);  // a refused write then fails instead of killing
    rlimit low = saved_;
    // Lowers the soft limit alone. The hard limit stays, so the destructor can raise the soft one
    // again without special rights. The limit holds for the whole process, so it should live in a
    // short scope.
    low.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal handler is restored, so SIGXFSZ is ignored for as
    // long as the low limit holds.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(SettingsStoreTest, RefusedWriteIsReportedAndNeverClaimedSaved) {
  SettingsStore store(folder.path());
  ASSERT_TRUE(store.setInt("TotalCoins", 10));
  bool saved = true;
  {
    // A value of 1 MiB cannot fit in a file capped at 256 KiB. The result is checked after this
    // scope, so test output is not subject to the limit.
    const FileSizeLimit limit(256 * 1024);
    saved = store.setString("UserName", std::string(1024 * 1024, 'n'));
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(store.isDurable());
  EXPECT_TRUE(log.contains(LogLevel::Error, "could not save \"UserName\""));
  EXPECT_EQ(store.getString("UserName").size(), 1024u * 1024u);  // the run goes on with it
  EXPECT_TRUE(store.setInt("TotalCoins", 11));                   // the disk takes writes again

  SettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.getInt("TotalCoins"), 11);
  // The later successful write of TotalCoins must not carry the refused value along: it lived in
  // the first store's memory and never reached the file.
  EXPECT_FALSE(reopened.hasKey("UserName"));
}

// Marks a file or folder immutable while it lives: not even root may write it then (or create
// files in the folder). Needs a file system with the flag and the right to set it.
class Immutable {
 public:
  explicit Immutable(const fs::path& path) : path_(path) { ok_ = setFlag(true); }
  ~Immutable() {
    // Clears the flag only if this object managed to set it. Left in place, it would keep the
    // temporary folder from being deleted.
    if (ok_) setFlag(false);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool ok() const { return ok_; }

 private:
  bool setFlag(bool on) {
    // Opened read-only because an immutable file refuses to be opened for writing, and the flag
    // has to be cleared through this same path. It works for folders too.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    // Reads the current flags first so that the others are written back unchanged. If the read
    // fails, nothing is set.
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  fs::path path_;
  bool ok_ = false;
};

struct ReadOnlyCase {
  const char* name;
  bool lockFolder;  // else the file itself
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreReadOnlyTest : public SettingsStoreTest,
                                  public ::testing::WithParamInterface<ReadOnlyCase> {};

// The player's progress is shown for the run even when it cannot be saved, and the file is
// left exactly as it was.
TEST_P(SettingsStoreReadOnlyTest, SavedSettingsLoadButNothingIsClaimedSaved) {
  const fs::path path = folder / "settings.sqlite3";
  {
    SettingsStore store(folder.path());
    store.setInt("TotalCoins", 1200);
    store.setString("UserName", "Ada");
  }
  const std::string before = readFile(path);
  {
    // Declared before the store, so it is destroyed after it and the store also closes under the
    // lock. Locking the folder still allows writes to the existing file but refuses new files
    // beside it, such as a journal.
    const Immutable locked(GetParam().lockFolder ? folder.path() : path);
    if (!locked.ok()) GTEST_SKIP() << "this file system cannot mark files immutable";
    log.clear();
    SettingsStore store(folder.path());
    EXPECT_TRUE(log.contains(LogLevel::Error, "loaded the saved settings, but nothing will be saved"));
    EXPECT_FALSE(store.isDurable());
    EXPECT_EQ(store.getInt("TotalCoins"), 1200);
    EXPECT_EQ(store.getString("UserName"), "Ada");
    EXPECT_FALSE(store.setInt("TotalCoins", 1300));
    EXPECT_EQ(store.getInt("TotalCoins"), 1300);
  }
  EXPECT_EQ(readFile(path), before);
  // The 1300 accepted during the locked run existed in memory alone, so the next run sees 1200
  // again.
  EXPECT_EQ(SettingsStore(folder.path()).getInt("TotalCoins"), 1200);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"File", false}, ReadOnlyCase{"Folder", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, MissingFolderIsCreated) {
  {
    SettingsStore store(folder / "org" / "game");
    EXPECT_TRUE(store.isDurable());
    store.setInt("SelectedVehicleNum", 2);
  }
  EXPECT_EQ(SettingsStore(folder / "org" / "game").getInt("SelectedVehicleNum"), 2);
}

}  // namespace
