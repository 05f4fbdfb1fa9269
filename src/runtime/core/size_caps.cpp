#include "runtime/core/size_caps.h"

#include <fstream>

#include "runtime/core/content_error.h"

namespace gloam::caps {

std::vector<unsigned char> readCapped(const std::filesystem::path& file, std::uintmax_t cap, const std::string& kind) {
  // A FIFO or a device would block the open or never end; only plain files are content.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    throw ContentError(file.string(), "", "the " + kind + " file " + (error ? "cannot be read" : "is not a regular file"));
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw ContentError(file.string(), "", "the " + kind + " file cannot be read");
  const std::streamoff size = in.tellg();
  if (size < 0) throw ContentError(file.string(), "", "the " + kind + " file cannot be read");
  if (static_cast<std::uintmax_t>(size) > cap)
    throw ContentError(file.string(), "", "the " + kind + " file holds " + std::to_string(size) + " bytes, more than the " +
                                              std::to_string(cap) + " a " + kind + " file may hold");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw ContentError(file.string(), "", "the " + kind + " file cannot be read");
  return bytes;
}

}  // namespace gloam::caps
