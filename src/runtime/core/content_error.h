#pragma once
// A fault in a content file (scene, template, settings, scripted input): names the file, the
// place inside it and the fault, so the author can go straight to it.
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
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& fault() const { return fault_; }

 private:
  std::string file_, where_, fault_;
};

}  // namespace gloam
