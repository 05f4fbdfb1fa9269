// Mesh files that once broke the loader: each is a content error naming the file and the accessor
// or node, never a read or write past a buffer, a misaligned read or an endless walk.
#include <gtest/gtest.h>

#include "runtime/core/content_error.h"
#include "runtime/render/mesh.h"
#include "support/test_world.h"

namespace gloam {
namespace {

struct BadMesh {
  const char* file;
  const char* where;
  const char* fault;
};

class BadMeshFiles : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshFiles, AreContentErrorsNamingTheFileAndThePlace) {
  const BadMesh& bad = GetParam();
  const std::filesystem::path file = test::regression(std::string("gltf/") + bad.file);
  try {
    Mesh::load(file, bad.file);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.where(), bad.where) << e.what();
    EXPECT_NE(e.fault().find(bad.fault), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Regressions, BadMeshFiles,
    ::testing::Values(BadMesh{"accessor_count_wraps.gltf", "accessors[0]", "more than its buffer view has room for"},
                      BadMesh{"normals_shorter_than_positions.gltf", "accessors[2]", "holds 1 elements, the positions 3"},
                      BadMesh{"indices_at_odd_offset.gltf", "accessors[1]", "not aligned"},
                      BadMesh{"node_with_two_parents.gltf", "nodes[40]", "two parents"}),
    [](const ::testing::TestParamInfo<BadMesh>& info) { return std::filesystem::path(info.param.file).stem().string(); });

}  // namespace
}  // namespace gloam
