/*
 * Names a table row after its file and checks that loading the file throws a ContentError with the
 * expected path, place and fault text.
 */
#include "support/bad_file.h"

#include "runtime/core/content_error.h"
#include "support/test_world.h"

namespace gloam::test {

std::string badFileName(const ::testing::TestParamInfo<BadFile>& info) {
  return std::filesystem::path(info.param.file).stem().string();
}

void expectRejected(const std::function<void(const std::filesystem::path&)>& load, const BadFile& bad) {
  const std::filesystem::path file = regression(bad.file);
  try {
    load(file);
    // Reached only when the loader returns normally; an exception of another type passes through.
    ADD_FAILURE() << bad.file << " loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.where(), bad.where) << e.what();
    EXPECT_NE(e.fault().find(bad.fault), std::string::npos) << e.what();
  }
}

}  // namespace gloam::test
