#pragma once
// Makes every file write of this process fail, as a full disk would, for root too: a file size
// limit of one byte, with the signal that the limit raises ignored, so that write() returns EFBIG.
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>

namespace gloam::test {

class FailingWrites {
 public:
  FailingWrites() {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = before_;
    tiny.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FailingWrites() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

  // The fault that a failed write names.
  static std::string fault() { return std::strerror(EFBIG); }

 private:
  struct rlimit before_ {};
  void (*previous_)(int) = nullptr;
};

}  // namespace gloam::test
