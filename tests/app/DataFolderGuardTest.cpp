// The game's executables on their data folder, run as real processes: a second game, or a
// runner, on a folder another run holds refuses and writes nothing; a file-size limit on the
// process fails the store's write, reported, instead of killing the process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

struct Finished {
  int status = 0;
  std::string errors;  // what the process wrote to stderr

  bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs `exe` with `args`, with `extraEnv` added to this process's environment and, when
// `fileSizeLimit` is given, that limit on the files it writes (and SIGXFSZ at its default, so
// only the program's own handling counts).
Finished run(const std::string& exe, const std::vector<std::string>& args,
             const std::vector<std::string>& extraEnv = {}, rlim_t fileSizeLimit = RLIM_INFINITY) {
  std::vector<std::string> argText{exe};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = extraEnv;
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    signal(SIGXFSZ, SIG_DFL);
    if (fileSizeLimit != RLIM_INFINITY) {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = fileSizeLimit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execve(exe.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(errors[1]);
  Finished out;
  char buffer[4096];
  for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) {
    out.errors.append(buffer, static_cast<std::size_t>(got));
  }
  close(errors[0]);
  waitpid(pid, &out.status, 0);
  return out;
}

class DataFolderGuard : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  fs::path data = folder / "data";

  void SetUp() override { ASSERT_TRUE(engine::SettingsStore(data).setInt("TotalCoins", 700)); }
  int storedCoins() const { return engine::SettingsStore(data).getInt("TotalCoins"); }
};

TEST_F(DataFolderGuard, ARunnerOnAFolderAnotherRunHoldsRefusesAndWritesNothing) {
  const std::vector<std::string> args = {"--scene",    "Store",       "--frames", "1",
                                         "--data-dir", data.string(), "--set",    "TotalCoins=5"};
  {
    const DataFolderLock game = DataFolderLock::take(data);
    ASSERT_EQ(game.state(), DataFolderLock::State::Held);
    const Finished refused = run(RIDE_HEADLESS, args);
    EXPECT_TRUE(refused.exitedWith(1)) << refused.errors;
    EXPECT_NE(refused.errors.find("The game is already running on the data folder"), std::string::npos)
        << refused.errors;
    EXPECT_EQ(storedCoins(), 700);
  }
  const Finished ran = run(RIDE_HEADLESS, args);
  EXPECT_TRUE(ran.exitedWith(0)) << ran.errors;
  EXPECT_EQ(storedCoins(), 5);
}

// The game finds its folder where SDL puts an application's data: under XDG_DATA_HOME.
TEST_F(DataFolderGuard, ASecondGameSaysTheGameIsRunningAndEndsWithoutAWindow) {
  data = folder / "xdg" / "TOLV" / "BicycleTrafficRide";
  ASSERT_TRUE(engine::SettingsStore(data).setInt("TotalCoins", 700));
  const DataFolderLock first = DataFolderLock::take(data);
  ASSERT_EQ(first.state(), DataFolderLock::State::Held);
  const Finished second =
      run(BICYCLE_RIDE, {}, {"XDG_DATA_HOME=" + (folder / "xdg").string(), "SDL_VIDEODRIVER=offscreen"});
  EXPECT_TRUE(second.exitedWith(1)) << second.errors;
  EXPECT_NE(second.errors.find("The game is already running"), std::string::npos) << second.errors;
  EXPECT_EQ(second.errors.find("window"), std::string::npos) << "no window was opened: " << second.errors;
  EXPECT_EQ(storedCoins(), 700);
}

TEST_F(DataFolderGuard, AFileSizeLimitFailsTheWriteInsteadOfKillingTheRunner) {
  const std::string longName(100 * 1000, 'n');  // far more than the limit lets the store grow
  const Finished limited =
      run(RIDE_HEADLESS,
          {"--scene", "Store", "--frames", "1", "--data-dir", data.string(), "--set", "UserName=" + longName},
          {}, 64 * 1024);
  ASSERT_FALSE(WIFSIGNALED(limited.status)) << "ended by signal " << WTERMSIG(limited.status);
  EXPECT_TRUE(limited.exitedWith(0)) << limited.errors;
  EXPECT_NE(limited.errors.find("could not save \"UserName\""), std::string::npos) << limited.errors;
  const engine::SettingsStore after(data);
  EXPECT_EQ(after.getInt("TotalCoins"), 700);
  EXPECT_NE(after.getString("UserName"), longName);
}

}  // namespace
