#pragma once
// Tables of files under fuzz/regressions/ that a loader must reject with a content error naming
// the file, the place inside it and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace gloam::test {

struct BadFile {
  const char* file;  // relative to fuzz/regressions/
  const char* where;
  const char* fault;  // a part of the fault's text
};

// The file's stem, so a failing case reads as the file that broke.
std::string badFileName(const ::testing::TestParamInfo<BadFile>& info);

void expectRejected(const std::function<void(const std::filesystem::path&)>& load, const BadFile& bad);

}  // namespace gloam::test
