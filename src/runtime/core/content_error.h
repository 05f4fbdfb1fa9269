#pragma once
// A fault in a content file (scene, template, settings, scripted input): names the file, the
// place inside it and the fault, so the author can go straight to it.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace gloam {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string where, std::string fault)
      : std::runtime_error(file + (where.empty() ? "" : ": " + where) + ": " + fault),
        file_(std::move(file)),
        where_(std::move(where)),
        fault_(std::move(fault)) {}
  // Where the line and column are known, the message reads as a compiler's does, and names the
  // place by what an author sees there ("objects "Room"/"Lamp" component Light field range"):
  // "Sandbox.json:118:7: objects ... : expected a number". where() stays the JSON path.
  ContentError(std::string file, std::string where, std::string fault, std::size_t line, std::size_t column,
               const std::string& place)
      : std::runtime_error(file + (line ? ":" + std::to_string(line) + ":" + std::to_string(column) : "") + ": " +
                           (place.empty() && where.empty() ? "" : (place.empty() ? where : place) + ": ") + fault),
        file_(std::move(file)),
        where_(std::move(where)),
        fault_(std::move(fault)),
        line_(line),
        column_(column) {}
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& fault() const { return fault_; }
  // From 1; 0 when unknown.
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }

 private:
  std::string file_, where_, fault_;
  std::size_t line_ = 0, column_ = 0;
};

}  // namespace gloam
