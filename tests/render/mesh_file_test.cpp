// Mesh files that once broke the loader: each is a content error naming the file and the accessor,
// node or place, never a read or write past a buffer, a misaligned read, an endless walk, a stack
// overflow or a read outside the file's folder.
#include <gtest/gtest.h>

#include "runtime/render/mesh.h"
#include "support/bad_file.h"

namespace gloam::test {
namespace {

class BadMeshFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMeshFiles, AreContentErrorsNamingTheFileAndThePlace) {
  expectRejected([](const std::filesystem::path& file) { Mesh::load(file, file.filename().string()); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Regressions, BadMeshFiles,
    ::testing::Values(BadFile{"gltf/accessor_count_wraps.gltf", "accessors[0]", "more than its buffer view has room for"},
                      BadFile{"gltf/normals_shorter_than_positions.gltf", "accessors[2]", "holds 1 elements, the positions 3"},
                      BadFile{"gltf/indices_at_odd_offset.gltf", "accessors[1]", "not aligned"},
                      BadFile{"gltf/node_with_two_parents.gltf", "nodes[40]", "two parents"},
                      // Deep enough to overflow the stack inside the library's own parse.
                      BadFile{"gltf/extras_nested_20000_deep.gltf", "line 2, column 1061", "nested deeper than 1024 levels"},
                      BadFile{"gltf/buffer_outside_the_content.gltf", "uri \"../../../../../../../../../../etc/passwd\"",
                              "lies outside the content folder"}),
    badFileName);

}  // namespace
}  // namespace gloam::test
