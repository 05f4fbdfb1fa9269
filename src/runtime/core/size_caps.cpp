/*
 * Reads a whole plain file into memory once its type and size have passed, and reports each
 * refusal as a ContentError under the name to show.
 */
#include "runtime/core/size_caps.h"

#include <fstream>

#include "runtime/core/content_error.h"

namespace gloam::caps {

std::vector<unsigned char> readCapped(const std::filesystem::path& file, std::uintmax_t cap, const std::string& kind,
                                      const std::string& shownAs) {
  const std::string name = shownAs.empty() ? file.string() : shownAs;
  // A FIFO or a device would block the open or never end; only plain files are content.
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(file, error);
  if (error) throw ContentError(name, "", "cannot be read");
  if (!regular) throw ContentError(name, "", "is not a regular file");
  // Opened at its end, so tellg gives the size before any memory is taken. A failed open becomes
  // -1 and is refused ahead of the cast to unsigned, which would turn it into a huge size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) throw ContentError(name, "", "cannot be read");
  if (static_cast<std::uintmax_t>(size) > cap)
    throw ContentError(name, "", "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(cap) + " a " +
                                     kind + " file may hold");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw ContentError(name, "", "cannot be read");
  return bytes;
}

}  // namespace gloam::caps
