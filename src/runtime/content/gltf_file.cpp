/*
 * Reads glTF files into tinygltf models under a size cap and turns accessor indices into checked
 * pointers to their elements. load hands tinygltf its callbacks before parsing, so that buffers in
 * other files meet the same cap, and reports a failed parse as a ContentError. elements works on a
 * model already loaded and returns a pointer into its buffers, so the model must outlive the
 * result. part and partIndex write and read one spelling of an array element, and a static
 * initializer registers load for the content library.
 */
#include "runtime/content/gltf_file.h"

#include <charconv>

#include "runtime/content/assets.h"
#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"

namespace gloam::gltf {
namespace {

// Buffers in other files are read within the same cap as the model file itself.
bool readCappedBuffer(std::vector<unsigned char>* out, std::string* error, const std::string& path, void*) {
  // tinygltf expects false and a text from this callback rather than an exception; load puts the
  // parser's text into its own ContentError.
  try {
    *out = caps::readCapped(path, caps::kMeshFileBytes, "glTF buffer");
    return true;
  } catch (const ContentError& e) {
    *error = e.what();
    return false;
  }
}

// Reporting success without decoding lets tinygltf go on with the rest of the file.
bool skipPicture(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

}  // namespace

tinygltf::Model load(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kMeshFileBytes, "glTF");
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipPicture, nullptr);
  loader.SetFsCallbacks({tinygltf::FileExists, tinygltf::ExpandFilePath, readCappedBuffer, tinygltf::WriteWholeFile, nullptr});
  tinygltf::Model model;
  std::string error, warning;
  // The parser is given bytes and not a path, so it needs the folder to find buffers that the file
  // names relative to itself.
  const std::string base = file.parent_path().string();
  const auto size = static_cast<unsigned>(bytes.size());
  const bool ok = file.extension() == ".glb"
                      ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size, base)
                      : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()), size, base);
  if (!ok) throw ContentError(file.string(), "", "not a readable glTF file: " + error);
  return model;
}

std::string accessorPlace(int index) { return "accessors[" + std::to_string(index) + "]"; }

std::string part(const char* array, std::size_t index) {
  std::string p(array);
  p += '[';
  p += std::to_string(index);
  p += ']';
  return p;
}

std::size_t partIndex(const std::string& partName, const char* array, std::size_t count, const std::string& file) {
  const std::string prefix = std::string(array) + "[";
  std::size_t index = 0;
  const char* last = partName.data() + partName.size();
  // The pointer arithmetic below rests on this test: with prefix and bracket both present, the
  // range of digits cannot end before it begins.
  const bool shaped = partName.starts_with(prefix) && partName.ends_with("]");
  const auto [end, error] = shaped ? std::from_chars(partName.data() + prefix.size(), last - 1, index)
                                   : std::from_chars_result{nullptr, std::errc::invalid_argument};
  // The number must end exactly at the bracket: "nodes[12]" gives 12, "nodes[3x]" stops at the x,
  // and "nodes[]" or "nodes[-1]" gives no number.
  if (error != std::errc() || end != last - 1)
    throw ContentError(file, partName, std::string("expected a part ") + array + "[N]");
  if (index >= count) throw ContentError(file, partName, "the file has " + std::to_string(count) + " " + array);
  return index;
}

Elements elements(const tinygltf::Model& model, int index, const std::string& file) {
  const std::string at = accessorPlace(index);
  auto fail = [&](const std::string& fault) -> void { throw ContentError(file, at, fault); };
  if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) fail("there is no such accessor");
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) fail("sparse accessors are not supported");
  if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size()) fail("has no buffer view");
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) fail("its buffer view has no buffer");
  const std::size_t bufferSize = model.buffers[static_cast<std::size_t>(view.buffer)].data.size();

  Elements e;
  e.componentType = a.componentType;
  e.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // tinygltf answers -1 for a type it does not know, so this test must come before the casts to
  // unsigned sizes.
  if (e.components <= 0 || componentSize <= 0) fail("has an unknown type or component type");
  e.componentSize = static_cast<std::size_t>(componentSize);
  const std::size_t element = e.componentSize * static_cast<std::size_t>(e.components);
  // A stride of 0 means packed elements: vectors of three floats then start 12 bytes apart.
  e.stride = view.byteStride ? view.byteStride : element;
  e.count = a.count;
  if (e.stride < element) fail("its elements are longer than the byte stride of its buffer view");
  // The length is tested first, so the subtraction cannot wrap below zero.
  if (view.byteLength > bufferSize || view.byteOffset > bufferSize - view.byteLength)
    fail("its buffer view reaches past the end of its buffer");
  if ((view.byteOffset + a.byteOffset) % e.componentSize != 0 || e.stride % e.componentSize != 0)
    fail("its components are not aligned to their size");
  // With a view of 100 bytes, an offset of 4, elements of 12 bytes and a stride of 16, (100 - 4 -
  // 12) / 16 is 5, so six elements fit and the last ends at byte 96. An empty accessor skips the
  // test, as count - 1 would wrap.
  if (e.count > 0) {
    // Element count-1 ends at byteOffset + stride * (count - 1) + element; compared by division so
    // that no claimed count can wrap it.
    if (a.byteOffset > view.byteLength || element > view.byteLength - a.byteOffset ||
        (e.count - 1) > (view.byteLength - a.byteOffset - element) / e.stride)
      fail("holds " + std::to_string(e.count) + " elements, more than its buffer view has room for");
  }
  e.first = model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset + a.byteOffset;
  return e;
}

namespace {
// A level's nodes, meshes and materials read their file once, through the content library.
const bool modelLoader = AssetLoaders::add<tinygltf::Model>([](const std::filesystem::path& file, const std::string&) {
  return std::make_shared<tinygltf::Model>(load(file));
});
}  // namespace

}  // namespace gloam::gltf
