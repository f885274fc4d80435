#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
  DataFolderLock lock;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = folder / FileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A folder that may only be read can still be locked through a lock file already there.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    lock.detail_ = std::strerror(errno);
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      lock.state_ = State::TakenByAnother;
      std::array<char, 32> text{};
      const ssize_t got = ::pread(fd, text.data(), text.size() - 1, 0);
      const std::string pid = got > 0 ? std::string(text.data(), static_cast<std::size_t>(got)) : "";
      lock.detail_ = pid.empty() ? "process unknown" : "process " + pid;
    } else {
      lock.detail_ = std::strerror(err);
    }
    ::close(fd);
    return lock;
  }
  // The holder's process id, for the message a second copy of the game shows.
  const std::string pid = std::to_string(::getpid());
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only the message of a second copy misses the id; the lock itself holds.
  }
  lock.fd_ = fd;
  lock.state_ = State::Held;
  return lock;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      detail_(std::move(other.detail_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
    detail_ = std::move(other.detail_);
  }
  return *this;
}

}  // namespace engine
