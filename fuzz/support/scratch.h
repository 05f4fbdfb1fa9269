#pragma once
// What the harnesses share: the fuzzer's bytes as a file (the loaders read files, as the game does),
// and a log that stays quiet.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace gloam::fuzz {

// Writes the bytes to `name` in a folder of this process's own, removed when the process ends.
std::filesystem::path scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
const std::filesystem::path& scratchFolder();
// Drops every log line; a fuzzer's loaders log thousands of faults.
void silenceLog();

}  // namespace gloam::fuzz
