/*
 * Starts a helper process that writes to a settings store, ends it with SIGKILL after a random
 * delay, then opens the same folder and compares what is stored with the numbers the helper sent
 * over a pipe. The writer is killed and reaped before the store is opened, so the two do not share
 * the file. The folder outlives the rounds: counters and purchases keep growing, while reports are
 * collected afresh for a round and added to a running total.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The writer process, its report pipe and the numbers it has reported so far.
class Writer {
 public:
  explicit Writer(const std::string& folder) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string exe = STORE_KILL_WRITER;
    std::string arg = folder;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept its copy of the write end, the pipe would never reach end of file and
    // draining it after the kill would block forever.
    close(fds[1]);
    readFd_ = fds[0];
    if (rc != 0) throw std::runtime_error("posix_spawn failed");
  }
  ~Writer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(readFd_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Reads reports until `deadline`, or until the first report when `untilFirst` is set.
  void readUntil(Clock::time_point deadline, bool untilFirst = false) {
    while (!(untilFirst && !reported_.empty())) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // The remaining time is cut down to whole milliseconds, so a delay of 700 microseconds
      // returns at once without reading the pipe.
      if (left.count() <= 0) return;
      pollfd p{readFd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      if (!drainOnce()) return;
    }
  }

  // Kills the writer and collects what it reported before it died. Returns the wait status.
  int killAndCollect() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Tells the destructor that the child is already reaped. Its check for a positive pid matters,
    // since kill with -1 would signal every process the user may signal.
    pid_ = -1;
    while (drainOnce()) {
    }
    return status;
  }

  const std::vector<int>& reported() const { return reported_; }

 private:
  bool drainOnce() {
    char buffer[4096];
    const ssize_t got = read(readFd_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
      reported_.push_back(std::stoi(pending_.substr(start, end - start)));
    }
    pending_.erase(0, start);
    return true;
  }

  pid_t pid_ = -1;
  int readFd_ = -1;
  std::string pending_;
  std::vector<int> reported_;
};

TEST(SettingsStoreKillTest, EveryReportedWriteAndPurchaseSurvivesSigkillAtRandomMoments) {
  testing_support::TempFolder folder;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 40000);

  constexpr int Rounds = 40;
  int totalReported = 0;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer(folder.path().string());
    // Half of the rounds kill at any moment from the start (opening, loading, first writes);
    // the others once the writer is well into its loop.
    const bool fromStart = round % 2 == 0;
    if (!fromStart) writer.readUntil(Clock::now() + std::chrono::seconds(10), true);
    writer.readUntil(Clock::now() + std::chrono::microseconds(delayMicros(random)));
    const int status = writer.killAndCollect();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;

    engine::LogCapture log;
    engine::SettingsStore store(folder.path());
    ASSERT_TRUE(store.isDurable());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    const auto& reported = writer.reported();
    totalReported += static_cast<int>(reported.size());
    for (const int n : reported) {
      ASSERT_EQ(store.getInt("Write" + std::to_string(n)), n) << "reported write lost";
    }
    if (!reported.empty()) {
      const int last = *std::max_element(reported.begin(), reported.end());
      // The writer may have stored one more number than it lived to report.
      EXPECT_GE(store.getInt("Counter"), last);
      // The writer stores Counter first and reports last: if it dies in the pass after reporting
      // 57, Counter may already hold 58.
      EXPECT_LE(store.getInt("Counter"), last + 1);
      EXPECT_GE(store.getFloat("CounterFloat"), static_cast<float>(last));
      EXPECT_GE(std::stoi(store.getString("CounterText")), last);
    }
    // Every purchase is paid and counted together, or not at all.
    const int units = store.getInt("PurchaseProduct");
    if (store.hasKey("PurchaseCoins")) {
      // Five units, for example, must leave 999,999,985 coins. The long long factor keeps the
      // product from overflowing an int.
      EXPECT_EQ(static_cast<long long>(store.getInt("PurchaseCoins")) + 3LL * units, 1'000'000'000LL);
    } else {
      EXPECT_EQ(units, 0);
    }
    // Both sides count over the rounds so far. Units may be ahead, since a kill can fall between a
    // purchase and its report.
    EXPECT_GE(units, totalReported) << "a reported purchase lost";
  }
  EXPECT_GT(totalReported, Rounds);
  RecordProperty("reported_writes", totalReported);
}

}  // namespace
