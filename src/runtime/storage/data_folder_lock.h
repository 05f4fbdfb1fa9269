#pragma once
// A data folder belongs to one running game: two games writing the same saves and key parameters
// would undo each other's writes. The lock is an advisory flock on a file in the folder, released
// by the system when the process ends however it ends, so a crash never leaves it taken.
#include <filesystem>
#include <string>

namespace gloam::storage {

class DataFolderLock {
 public:
  enum class State { Held, TakenByAnother, Unavailable };

  // Makes the folder if need be. Unavailable (with the reason in fault()) when the folder or the
  // lock file cannot be had at all: the game then plays on, and its saves report their own faults.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  const std::string& fault() const { return fault_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string fault_;
};

}  // namespace gloam::storage
