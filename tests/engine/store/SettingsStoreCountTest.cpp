// Counts in the settings store: changes computed by the file itself, saturating at their
// limits; payments that never go negative; two writers on one file that lose nothing; and a
// file that quietly swallows writes.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

// POSIX leaves the declaration of environ to the program; it is passed on so that spawned writers
// get this process's environment.
extern char** environ;

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SettingsStore;
using engine::SettingValue;
using testing_support::TempFolder;

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Exactly one of the three types matches, so the value is stored under its own type. The cases
// with a float or a text depend on that.
void store(SettingsStore& s, std::string_view key, const SettingValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) s.setInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) s.setFloat(key, *f);
  if (const auto* t = std::get_if<std::string>(&value)) s.setString(key, *t);
}

class SettingsStoreCountTest : public ::testing::Test {
 protected:
  TempFolder folder;
  LogCapture log;
};

// One addition: what the key holds before, the change, the highest value it may rise to, and the
// result expected in memory and in the file.
struct AddCase {
  const char* name;
  std::optional<SettingValue> before;  // nothing: the key is absent
  std::int32_t delta;
  std::int32_t ceiling;
  std::int32_t after;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreAddTest : public SettingsStoreCountTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(SettingsStoreAddTest, AddsInTheFileAndSaturates) {
  const AddCase& c = GetParam();
  {
    // This store is closed at the end of the block, so the checks after it read what reached the
    // file.
    SettingsStore s(folder.path());
    if (c.before) store(s, "Count", *c.before);
    const engine::CountChange change = s.addInt("Count", c.delta, c.ceiling);
    EXPECT_TRUE(change.applied);
    EXPECT_TRUE(change.saved);
    EXPECT_EQ(change.value, c.after);
    EXPECT_EQ(s.getInt("Count"), c.after);
  }
  SettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.getInt("Count"), c.after);
  // Reading the count as a float must give the same number, even where the key held a float or a
  // text before.
  EXPECT_EQ(reopened.getFloat("Count"), static_cast<float>(c.after)) << "stored as an integer";
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The ceiling stops a rise but lowers nothing: 99 + 5 becomes 100, while 150 stays 150. Values of
// other types are turned into whole numbers first, so 12.7 counts as 12 and gives 13, and the text
// "12" counts as 0 and gives 3. Sums past either end of the 32-bit range stay at that end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreAddTest,
    ::testing::Values(AddCase{"AbsentCountsFromZero", std::nullopt, 5, Max, 5},
                      AddCase{"PlainAddition", SettingValue{40}, 2, Max, 42},
                      AddCase{"AtTheLimitStays", SettingValue{Max}, 1, Max, Max},
                      AddCase{"NearTheLimitSaturates", SettingValue{Max - 1}, 1000, Max, Max},
                      AddCase{"AtTheBottomStays", SettingValue{Min}, -1, Max, Min},
                      AddCase{"CeilingStopsTheRise", SettingValue{99}, 5, 100, 100},
                      AddCase{"AboveTheCeilingStaysWhereItIs", SettingValue{150}, 1, 100, 150},
                      AddCase{"AbsentStopsAtTheCeiling", std::nullopt, 5, 3, 3},
                      AddCase{"FloatCountsAsItsWholePart", SettingValue{12.7f}, 1, Max, 13},
                      AddCase{"HugeFloatCountsAsTheLimit", SettingValue{3.0e10f}, 1, Max, Max},
                      AddCase{"NotANumberCountsAsZero", SettingValue{std::numeric_limits<float>::quiet_NaN()},
                              2, Max, 2},
                      AddCase{"TextCountsAsZero", SettingValue{std::string("12")}, 3, Max, 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreCountTest, APaymentNeverMakesABalanceNegative) {
  {
    SettingsStore s(folder.path());
    s.setInt("TotalCoins", 150);
    // Too small a balance is an ordinary answer, not an error: applied is false, but saved stays
    // true because there was nothing to write. The value returned is the untouched balance.
    engine::CountChange paid = s.deductInt("TotalCoins", 200);
    EXPECT_FALSE(paid.applied);
    EXPECT_TRUE(paid.saved);
    EXPECT_EQ(paid.value, 150);
    EXPECT_EQ(s.getInt("TotalCoins"), 150);

    // Paying the exact balance is allowed and leaves 0.
    paid = s.deductInt("TotalCoins", 150);
    EXPECT_TRUE(paid.applied);
    EXPECT_EQ(paid.value, 0);

    paid = s.deductInt("TotalDiamonds", 1);
    EXPECT_FALSE(paid.applied) << "an absent balance holds nothing";
    EXPECT_FALSE(s.hasKey("TotalDiamonds"));
    // A price of zero is covered even by an absent balance.
    EXPECT_TRUE(s.deductInt("TotalDiamonds", 0).applied);
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // Unlike a balance that is too small, a negative amount is a caller's mistake and is logged as
    // an error.
    EXPECT_FALSE(s.deductInt("TotalCoins", -5).applied) << "taking a negative amount would add";
    EXPECT_TRUE(log.contains(LogLevel::Error, "negative amount"));
    EXPECT_EQ(s.getInt("TotalCoins"), 0);
  }
  EXPECT_EQ(SettingsStore(folder.path()).getInt("TotalCoins"), 0);
}

// Two stores on one file stand for two processes: each one's copy in memory falls behind the
// other's changes, and still no change is lost and no payment is judged on a stale balance.
TEST_F(SettingsStoreCountTest, ABehindCopyInMemoryLosesNothingOfAnotherWriter) {
  // Both stores are opened before the first change, so neither has the other's changes in its
  // memory.
  SettingsStore first(folder.path());
  SettingsStore second(folder.path());
  first.addInt("TotalCoins", 100);
  // The sum starts from the 100 in the file, which this store has not seen: 100 + 50 = 150.
  EXPECT_EQ(second.addInt("TotalCoins", 50).value, 150);
  EXPECT_EQ(first.getInt("TotalCoins"), 100) << "behind until its next change";
  // The change brings back the stored result, 150 + 1, and with it the other writer's 50.
  EXPECT_EQ(first.addInt("TotalCoins", 1).value, 151);
  EXPECT_EQ(first.getInt("TotalCoins"), 151);

  // Leaves 151 - 131 = 20 in the file, while the first store still remembers 151.
  EXPECT_TRUE(second.deductInt("TotalCoins", 131).applied);
  const engine::CountChange paid = first.deductInt("TotalCoins", 100);
  EXPECT_FALSE(paid.applied) << "judged by the stored 20, not the 151 in memory";
  // Even a refused payment brings the copy in memory up to date.
  EXPECT_EQ(first.getInt("TotalCoins"), 20);
  EXPECT_EQ(SettingsStore(folder.path()).getInt("TotalCoins"), 20);
}

// Starts the writer program on the folder with the number of rounds and returns its process id, or
// -1 if it could not be started. The caller has to wait for it.
pid_t spawnWriter(const std::string& folder, int times) {
  std::string exe = STORE_COUNT_WRITER;
  // argv needs writable characters, so the arguments are copied into local strings, which live
  // until the spawn call has returned.
  std::string dir = folder;
  std::string count = std::to_string(times);
  char* argv[] = {exe.data(), dir.data(), count.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

TEST_F(SettingsStoreCountTest, TwoProcessesAddingSideBySideLoseNothing) {
  // A temporary store, closed at the end of this statement, before the writers start.
  SettingsStore(folder.path()).setInt("TotalCoins", 1000);
  constexpr int Times = 300;
  std::vector<pid_t> writers;
  // Both are started before either is waited for, so that their changes can overlap.
  for (int i = 0; i < 2; ++i) writers.push_back(spawnWriter(folder.path().string(), Times));
  for (const pid_t pid : writers) {
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
  }
  // Opened after both writers have ended, so its copy in memory starts from their final counts.
  SettingsStore s(folder.path());
  // Each writer adds 300 to both keys: 1000 + 600 = 1600 coins, and 600 on the counter.
  EXPECT_EQ(s.getInt("TotalCoins"), 1000 + 2 * Times);
  EXPECT_EQ(s.getInt("AdCounter"), 2 * Times);
}

// Runs SQL over a connection of its own, past the store, as another program would. The error text
// belongs to SQLite and is released with sqlite3_free, which accepts null.
void execSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Something else changes the file while the game runs: triggers that drop every change.
TEST_F(SettingsStoreCountTest, AWriteTheFileSwallowsIsReportedFailed) {
  const auto path = folder / "settings.sqlite3";
  {
    SettingsStore s(folder.path());
    ASSERT_TRUE(s.setInt("TotalCoins", 10));
    // RAISE(IGNORE) drops the change to the row without an error, so SQLite reports success. The
    // store must check that the change arrived and cannot rely on the result code.
    execSql(path,
            "CREATE TRIGGER keepRows BEFORE UPDATE ON settings BEGIN SELECT RAISE(IGNORE); END;"
            "CREATE TRIGGER noNewRows BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END;"
            "CREATE TRIGGER noErase BEFORE DELETE ON settings BEGIN SELECT RAISE(IGNORE); END;");
    EXPECT_FALSE(s.setInt("TotalCoins", 20));
    EXPECT_FALSE(s.setString("UserName", "Ada"));
    EXPECT_FALSE(s.addInt("AdCounter", 1).saved);
    const engine::CountChange paid = s.deductInt("TotalCoins", 5);
    EXPECT_FALSE(paid.saved);
    // The failed setInt still put 20 in memory and the payment took 5 from it, while the file
    // keeps its 10.
    EXPECT_EQ(s.getInt("TotalCoins"), 15) << "the run goes on with its changes in memory";
    EXPECT_FALSE(s.deleteAll());
    EXPECT_FALSE(s.isDurable());
    EXPECT_TRUE(log.contains(LogLevel::Error, "did not take \"TotalCoins\""));
    EXPECT_TRUE(log.contains(LogLevel::Error, "did not take \"AdCounter\""));
    EXPECT_TRUE(log.contains(LogLevel::Error, "still holds settings after erasing"));
  }
  // Next start: the file is no longer the store's own, so it is kept aside as it is.
  log.clear();
  // Opening finds the foreign trigger, moves the file aside and starts an empty one, which is why
  // the store is durable again but has no coins.
  SettingsStore reopened(folder.path());
  EXPECT_TRUE(log.contains(LogLevel::Error, "it holds the trigger"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "kept it as"));
  EXPECT_TRUE(reopened.isDurable());
  EXPECT_FALSE(reopened.hasKey("TotalCoins"));
}

}  // namespace

namespace {

// One purchase: the balance before, the price, whether it goes through, and the balance and
// product count expected afterwards.
struct PurchaseCase {
  const char* name;
  std::optional<std::int32_t> balance;  // nothing: the key is absent
  std::int32_t price;
  bool applied;
  std::int32_t balanceAfter;
  std::int32_t countAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class SettingsStorePurchaseTest : public SettingsStoreCountTest,
                                  public ::testing::WithParamInterface<PurchaseCase> {};

// A purchase pays and counts in one change of the file, or changes nothing; a reopened store
// sees exactly what the run saw.
TEST_P(SettingsStorePurchaseTest, PaysAndCountsTogetherOrNotAtAll) {
  const PurchaseCase& c = GetParam();
  {
    SettingsStore s(folder.path());
    if (c.balance) s.setInt("TotalCoins", *c.balance);
    // The count starts at 2 and the purchase adds 5, so it ends at 7 when paid and at 2 when
    // refused.
    s.setInt("Product3", 2);
    const engine::PurchaseChange bought = s.purchase("TotalCoins", c.price, "Product3", 5);
    EXPECT_EQ(bought.applied, c.applied);
    // True for the refused cases too, since nothing was left unwritten.
    EXPECT_TRUE(bought.saved);
    EXPECT_EQ(bought.balance, c.balanceAfter);
    EXPECT_EQ(bought.count, c.countAfter);
  }
  SettingsStore reopened(folder.path());
  EXPECT_EQ(reopened.getInt("TotalCoins"), c.balanceAfter);
  EXPECT_EQ(reopened.getInt("Product3"), c.countAfter);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A balance equal to the price is enough, and one coin less is not: 30 pays 30, 29 does not. An
// absent balance counts as 0, which still covers a price of 0.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsStorePurchaseTest,
                         ::testing::Values(PurchaseCase{"BalanceAbovePrice", 100, 30, true, 70, 7},
                                           PurchaseCase{"BalanceEqualToPrice", 30, 30, true, 0, 7},
                                           PurchaseCase{"BalanceBelowPrice", 29, 30, false, 29, 2},
                                           PurchaseCase{"AbsentBalance", std::nullopt, 1, false, 0, 2},
                                           PurchaseCase{"FreeWithAbsentBalance", std::nullopt, 0, true, 0,
                                                        7}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreCountTest, APurchaseTheFileRefusesChangesNeitherPart) {
  const auto path = folder / "settings.sqlite3";
  SettingsStore s(folder.path());
  // Stored before the trigger exists, so the balance to be paid from is in the file.
  ASSERT_TRUE(s.setInt("TotalCoins", 10));
  // The count cannot be written; the payment made just before it must be rolled back.
  execSql(path,
          "CREATE TRIGGER noProducts BEFORE INSERT ON settings WHEN NEW.key = 'Product0'"
          " BEGIN SELECT RAISE(ABORT, 'no products'); END;");
  // The payment alone would leave 10 - 4 = 6. The trigger raises a real error on the product's
  // row, so both halves have to be undone.
  const engine::PurchaseChange bought = s.purchase("TotalCoins", 4, "Product0", 1);
  EXPECT_FALSE(bought.saved);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Product0"));
  // A separate read-only store looks at the file, because the memory of s could differ from it
  // after a failed write.
  EXPECT_EQ(SettingsStore::readOnly(folder.path()).getInt("TotalCoins"), 10) << "paid without the product";
  // A negative price would add coins, so it is refused and logged.
  EXPECT_EQ(s.purchase("TotalCoins", -1, "Product0", 1).applied, false);
  EXPECT_TRUE(log.contains(LogLevel::Error, "negative price"));
}

}  // namespace
