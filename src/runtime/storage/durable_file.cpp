#include "runtime/storage/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace gloam::storage {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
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

std::error_code syncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  return ::fsync(fd.get()) == 0 ? std::error_code{} : lastError();
}

std::error_code writeAll(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastError();
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code writeFlushed(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return lastError();
  if (auto error = writeAll(fd.get(), bytes)) return error;
  if (::fsync(fd.get()) != 0) return lastError();
  return fd.close();
}

// Writes the bytes to a flushed temporary file and hands it to `publish`; the temporary file never
// outlives the call.
template <class Publish>
std::error_code writeThenPublish(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                                 Publish publish) {
  const auto partial = withSuffix(path, kPartialSuffix);
  std::error_code error = writeFlushed(partial, bytes);
  if (!error) error = publish(partial);
  ::unlink(partial.c_str());
  if (!error) error = syncFolder(path.parent_path());
  return error;
}

}  // namespace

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

std::error_code readWhole(const std::filesystem::path& path, Bytes& bytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  bytes.clear();
  unsigned char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return lastError();
    if (got == 0) return {};
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

std::error_code moveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
  for (int n = 1;; ++n) {
    movedTo = withSuffix(path, ".damaged." + std::to_string(n));
    // link() rather than rename(), because it never overwrites an earlier damaged file.
    if (::link(path.c_str(), movedTo.c_str()) == 0) break;
    if (errno != EEXIST) return lastError();
  }
  if (::unlink(path.c_str()) != 0) return lastError();
  return syncFolder(path.parent_path());
}

std::error_code removeDurably(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return errno == ENOENT ? std::error_code{} : lastError();
  return syncFolder(path.parent_path());
}

void removePartialFiles(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(kPartialSuffix) && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace gloam::storage
