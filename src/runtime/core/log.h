#pragma once
// The game's diagnostics: plain lines without levels or prefixes, to whatever sink the run set up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;
  static void write(std::string_view line);
  // Replaces the sink and returns the previous one; a null sink writes to standard output.
  static Sink setSink(Sink sink);
};

// Collects every line written while it lives; tests read them back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace gloam
