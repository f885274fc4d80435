#pragma once
// The game's claim on its data folder: an operating-system lock (flock) on a small file in the
// folder, held for as long as the game runs, so a second copy of the game started on the same
// folder can tell and keeps out instead of writing over the first one's progress. The system
// drops the lock when the process ends, however it ends, so a killed game leaves nothing stale.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolderLock {
 public:
  static constexpr std::string_view FileName = "game.lock";

  enum class State {
    Held,            // this run owns the folder
    TakenByAnother,  // another run holds it
    Unavailable,     // no lock could be made here (the folder cannot be written, or the file
                     // system has no locks); nothing is known about other runs
  };

  // Creates the folder when missing and tries the lock once, without waiting.
  static DataFolderLock take(const std::filesystem::path& folder);

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // Why the lock is not held: the holder's process id, or the system's reason.
  const std::string& detail() const { return detail_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string detail_;
};

}  // namespace engine
