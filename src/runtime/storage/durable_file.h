#pragma once
// Whole-file writes that a crash or a power cut cannot leave half done: the bytes go to a temporary
// file beside the target, are flushed, and replace the target in one rename whose folder entry is
// flushed too. Errors come back as error codes; none of these functions logs.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "runtime/storage/record_format.h"

namespace gloam::storage {

// Ends the name of the temporary file that a write fills before it replaces the target: the
// target's name, a part unique to the write, then this.
inline constexpr std::string_view kPartialSuffix = ".partial";

// Faults of a file found where a store file belongs; whatever it is, it is not a store file.
enum class FileFault { NotRegular = 1, TooLarge };
std::error_code make_error_code(FileFault fault);
bool isFileFault(const std::error_code& error);

// On failure the previous file, if any, is left as it was.
std::error_code writeDurably(const std::filesystem::path& path, std::span<const unsigned char> bytes);
// Like writeDurably, but never replaces an existing file: that case returns std::errc::file_exists.
std::error_code createDurably(const std::filesystem::path& path, std::span<const unsigned char> bytes);
// A missing file returns std::errc::no_such_file_or_directory. Anything but a regular file (a FIFO,
// a device, a folder, a symbolic link, which is not followed) returns FileFault::NotRegular without
// blocking; more than `cap` bytes returns FileFault::TooLarge.
std::error_code readWhole(const std::filesystem::path& path, Bytes& bytes, std::uintmax_t cap);
// Renames the file to the first free "<name>.damaged.<n>" and reports that name in `movedTo`.
std::error_code moveAside(const std::filesystem::path& path, std::filesystem::path& movedTo);
// Removing a missing file succeeds.
std::error_code removeDurably(const std::filesystem::path& path);
struct MovedAside {
  std::filesystem::path from, to;
  std::error_code error;
};
// Deletes the leftovers of writes that a crash interrupted. Whatever else sits at such a name (a
// folder, a FIFO, a link) is moved aside instead, and reported.
std::vector<MovedAside> removePartialFiles(const std::filesystem::path& folder);
// Anything at all at the name, a link not followed.
bool isPresent(const std::filesystem::path& path);
bool isPresentButNotRegular(const std::filesystem::path& path);

}  // namespace gloam::storage

template <>
struct std::is_error_code_enum<gloam::storage::FileFault> : std::true_type {};
