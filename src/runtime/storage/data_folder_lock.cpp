#include "runtime/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace gloam::storage {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : file_(folder / "gloam.lock") {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Not followed: a link at the lock's name could make the game create a file anywhere.
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    fault_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  const int failure = errno;
  if (failure == EWOULDBLOCK) {
    state_ = State::TakenByAnother;
  } else {
    fault_ = std::strerror(failure);
  }
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gloam::storage
