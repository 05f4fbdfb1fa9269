/*
 * Sends log lines to a replaceable sink, or to stdout when none is set.
 */
#include "runtime/core/log.h"

#include <algorithm>
#include <cstdio>

namespace gloam {
namespace {
// Built on first use, so logging works during static initialisation too.
Log::Sink& sink() {
  static Log::Sink s;
  return s;
}
}  // namespace

void Log::write(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

Log::Sink Log::setSink(Sink s) {
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

// Captures have to end in reverse order, since each puts back the sink it replaced.
LogCapture::LogCapture() {
  previous_ = Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
}
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace gloam
