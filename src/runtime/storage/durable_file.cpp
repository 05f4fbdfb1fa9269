#include "runtime/storage/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace gloam::storage {
namespace {

// Call it straight after the failed call, before anything else can change errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

class FileFaultCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "store file"; }
  std::string message(int fault) const override {
    return static_cast<FileFault>(fault) == FileFault::NotRegular ? "not a regular file" : "larger than a store file may be";
  }
};

// Error categories compare by address, so every fault has to refer to this single instance for
// isFileFault() to recognise it.
const FileFaultCategory& fileFaults() {
  static const FileFaultCategory category;
  return category;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // close() reports late write errors of some file systems, so it is checked on the write path.
  std::error_code close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int fd_;
};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// A new or changed name is stored in the folder, not in the file, so flushing the file does not
// cover it.
std::error_code syncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  return ::fsync(fd.get()) == 0 ? std::error_code{} : lastError();
}

std::error_code writeAll(int fd, std::span<const unsigned char> bytes) {
  // write() may accept only part of the data: if it takes 4 of 10 bytes, the span shrinks to the
  // last 6 and the loop continues. An interrupted call is repeated with the span unchanged.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastError();
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

// A name of its own for every write, created exclusively: two games on one folder, or a folder or
// FIFO left at some name, never make one write land in another's file.
FileDescriptor createPartial(const std::filesystem::path& path, std::filesystem::path& partial) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    char unique[24];
    std::snprintf(unique, sizeof unique, ".%08x%08x", ::arc4random(), ::arc4random());
    partial = withSuffix(withSuffix(path, unique), kPartialSuffix);
    FileDescriptor fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() >= 0 || errno != EEXIST) return fd;
  }
  return FileDescriptor(-1);
}

std::error_code writeFlushed(int fd, std::span<const unsigned char> bytes) {
  if (auto error = writeAll(fd, bytes)) return error;
  return ::fsync(fd) == 0 ? std::error_code{} : lastError();
}

// Writes the bytes to a flushed temporary file and hands it to `publish`; the temporary file never
// outlives the call.
template <class Publish>
std::error_code writeThenPublish(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                                 Publish publish) {
  std::filesystem::path partial;
  FileDescriptor fd = createPartial(path, partial);
  if (fd.get() < 0) return lastError();
  std::error_code error = writeFlushed(fd.get(), bytes);
  if (const auto closed = fd.close(); !error) error = closed;
  if (!error) error = publish(partial);
  ::unlink(partial.c_str());
  if (!error) error = syncFolder(path.parent_path());
  return error;
}

}  // namespace

std::error_code make_error_code(FileFault fault) { return {static_cast<int>(fault), fileFaults()}; }
bool isFileFault(const std::error_code& error) { return error.category() == fileFaults(); }

std::error_code writeDurably(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
  return writeThenPublish(path, bytes, [&](const std::filesystem::path& partial) {
    return ::rename(partial.c_str(), path.c_str()) == 0 ? std::error_code{} : lastError();
  });
}

std::error_code createDurably(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
  // link() publishes the complete file under its name, or fails when the name is taken.
  return writeThenPublish(path, bytes, [&](const std::filesystem::path& partial) {
    return ::link(partial.c_str(), path.c_str()) == 0 ? std::error_code{} : lastError();
  });
}

std::error_code readWhole(const std::filesystem::path& path, Bytes& bytes, std::uintmax_t cap) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes; a link may lead out of
  // the folder, and is no store file either.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
  if (fd.get() < 0) return errno == ELOOP ? make_error_code(FileFault::NotRegular) : lastError();
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return lastError();
  if (!S_ISREG(status.st_mode)) return FileFault::NotRegular;
  if (static_cast<std::uintmax_t>(status.st_size) > cap) return FileFault::TooLarge;
  bytes.clear();
  unsigned char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return lastError();
    if (got == 0) return {};
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A file that grows while it is read is held to the cap too.
    if (bytes.size() > cap) return FileFault::TooLarge;
  }
}

// If the names ending in .damaged.1 and .damaged.2 are taken, two attempts fail with EEXIST and
// the third uses 3.
std::error_code moveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
  for (int n = 1;; ++n) {
    movedTo = withSuffix(path, ".damaged." + std::to_string(n));
    // link() rather than rename(), because it never overwrites an earlier damaged file; a folder
    // cannot be linked, and is renamed with the same promise.
    if (::link(path.c_str(), movedTo.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) return lastError();
      break;
    }
    if (errno == EPERM && ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, movedTo.c_str(), RENAME_NOREPLACE) == 0) break;
    // errno comes from link(), or from renameat2() when that was tried; a taken name in either
    // case leads to the next number.
    if (errno != EEXIST) return lastError();
  }
  return syncFolder(path.parent_path());
}

std::error_code removeDurably(const std::filesystem::path& path) {
  // A missing file changes nothing in the folder, so there is nothing to flush.
  if (::unlink(path.c_str()) != 0) return errno == ENOENT ? std::error_code{} : lastError();
  return syncFolder(path.parent_path());
}

std::vector<MovedAside> removePartialFiles(const std::filesystem::path& folder) {
  std::vector<MovedAside> moved;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(kPartialSuffix)) continue;
    if (entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
      std::filesystem::remove(entry.path(), error);
      continue;
    }
    MovedAside aside{entry.path(), {}, {}};
    aside.error = moveAside(entry.path(), aside.to);
    moved.push_back(std::move(aside));
  }
  return moved;
}

bool isPresent(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found &&
         !error;
}

bool isPresentButNotRegular(const std::filesystem::path& path) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path, error).type();
  return !error && type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular;
}

}  // namespace gloam::storage
