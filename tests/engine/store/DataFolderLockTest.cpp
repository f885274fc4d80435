/*
 * Takes the lock on a data folder from one process, then from two, and checks the reported state
 * and detail. A lock lives as long as its object or its process, so scopes and a killed child are
 * used to let it go. A refused attempt names the process that holds the folder.
 */
#include "engine/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using engine::DataFolderLock;
using State = engine::DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeAndFreeOnceLetGo) {
  testing_support::TempFolder folder;
  {
    const DataFolderLock first = DataFolderLock::take(folder / "new" / "data");
    EXPECT_EQ(first.state(), State::Held) << "the folder is made when missing";
    const DataFolderLock second = DataFolderLock::take(folder / "new" / "data");
    EXPECT_EQ(second.state(), State::TakenByAnother);
    EXPECT_EQ(second.detail(), "process " + std::to_string(getpid()));
  }
  // The holder went out of scope above, so the same folder can be taken again.
  EXPECT_EQ(DataFolderLock::take(folder / "new" / "data").state(), State::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
  testing_support::TempFolder folder;
  // The child reports through this pipe once it has tried the lock, so the parent never tests too
  // early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DataFolderLock held = DataFolderLock::take(folder.path());
    const char state = held.state() == State::Held ? 'y' : 'n';
    // _exit leaves the forked copy at once, without running the test program's own exit handlers.
    if (write(ready[1], &state, 1) != 1) _exit(2);
    for (;;) pause();
  }
  // With the parent's write end closed, the read below returns 0 if the child dies early instead
  // of waiting for ever.
  close(ready[1]);
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  close(ready[0]);
  EXPECT_EQ(state, 'y');
  const DataFolderLock whileHeld = DataFolderLock::take(folder.path());
  EXPECT_EQ(whileHeld.state(), State::TakenByAnother);
  EXPECT_EQ(whileHeld.detail(), "process " + std::to_string(child));

  kill(child, SIGKILL);
  // Waits until the child has really ended; the signal alone does not mean that its lock is
  // already free.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(DataFolderLock::take(folder.path()).state(), State::Held);
}

TEST(DataFolderLock, AFolderThatCannotBeMadeHasNoLock) {
  testing_support::TempFolder folder;
  // A folder cannot be made below a plain file, whatever the user's rights.
  std::ofstream(folder / "plain-file") << "x";
  const DataFolderLock lock = DataFolderLock::take(folder / "plain-file" / "data");
  EXPECT_EQ(lock.state(), State::Unavailable);
  EXPECT_FALSE(lock.detail().empty());
}

}  // namespace
