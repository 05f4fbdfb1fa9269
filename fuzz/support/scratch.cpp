/*
 * Gives the harnesses one temporary folder per process, made on first use and shared by every
 * later call, so each input overwrites the file of the last.
 */
#include "support/scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "runtime/core/log.h"

namespace gloam::fuzz {
namespace {

struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloam-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX within the string itself, so the pattern then holds the real
    // path.
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() {
    // The error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& scratchFolder() {
  static const Folder folder;
  return folder.path;
}

std::filesystem::path scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = scratchFolder() / name;
  // Names may hold subfolders, as "saves/store.key" does.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

void silenceLog() {
  static const bool silenced = (Log::setSink([](std::string_view) {}), true);
  (void)silenced;
}

}  // namespace gloam::fuzz
