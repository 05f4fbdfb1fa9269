#pragma once
// glTF 2.0 files as the mesh and animation loaders read them: the file and its buffers within the
// mesh size cap, its JSON within the nesting cap of JSON content, the files it names only regular
// files inside the content folder, pictures left undecoded (no loader uses them), and each accessor
// checked against its buffer view, its buffer and its element type before a byte of it is read.
#include <tiny_gltf.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace gloam::gltf {

// Reads a .gltf or .glb file; throws ContentError naming the file.
tinygltf::Model load(const std::filesystem::path& file);

// "accessors[3]", the place that errors about an accessor name.
std::string accessorPlace(int index);

// A content path's part that names one element of a file's array ("nodes[3]", "materials[0]"),
// so that a level's nodes share one read of their file through the content library.
std::string part(const char* array, std::size_t index);
// The index that a part names; throws ContentError naming the file when the part is not
// "ARRAY[N]" or N is not below `count`.
std::size_t partIndex(const std::string& part, const char* array, std::size_t count, const std::string& file);

// Where an accessor's elements lie: element k starts at first + k * stride and holds `components`
// components of `componentSize` bytes each, all inside the buffer.
struct Elements {
  const unsigned char* first = nullptr;
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  int components = 0;
  std::size_t componentSize = 0;

  const unsigned char* at(std::size_t element) const { return first + element * stride; }
};

// Whether components of this type may stand for floats in [0, 1] or [-1, 1], when the accessor
// says they are normalised: bytes and shorts, signed or not.
bool normalizable(int componentType);
// One component as a float: a float as it is, an integer as glTF normalises it.
float componentAsFloat(const unsigned char* component, int componentType);

// Throws ContentError naming the file and the accessor when the accessor, its view or its buffer is
// missing, when it is sparse, when its components are misaligned, or when any element lies outside
// its view or buffer. The arithmetic cannot wrap, whatever the counts and offsets claim.
Elements elements(const tinygltf::Model& model, int accessorIndex, const std::string& file);

}  // namespace gloam::gltf
