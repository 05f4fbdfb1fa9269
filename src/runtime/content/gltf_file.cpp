#include "runtime/content/gltf_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "runtime/content/assets.h"
#include "runtime/content/library.h"
#include "runtime/core/content_error.h"
#include "runtime/core/json_text.h"
#include "runtime/core/size_caps.h"

namespace gloam::gltf {
namespace {

namespace fs = std::filesystem;

bool inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The content folder of the world that reads the file, when the file lies in it; a file read
// outside any (a tool, a test) keeps to its own folder.
fs::path contentFolderOf(const fs::path& file) {
  const fs::path at = fs::absolute(file).lexically_normal();
  if (World* world = World::currentOrNull())
    if (const auto* library = world->system<ContentLibrary>()) {
      const fs::path root = fs::absolute(library->root()).lexically_normal();
      if (inside(at, root)) return root;
    }
  return at.parent_path();
}

// The files that a glTF file names (buffers, pictures), opened through these instead of the
// library's own callbacks, which open whatever a uri leads to: a FIFO blocks its file-exists test
// for ever, and "../../etc/passwd" reads a file of the system. Only regular files inside the
// content folder are read, and the file's buffers together within the mesh file cap.
class NamedFiles {
 public:
  NamedFiles(fs::path folder, fs::path base) : folder_(std::move(folder)), base_(std::move(base)) {}

  tinygltf::FsCallbacks callbacks() { return {exists, expand, read, nullptr, this}; }
  // Why a named file was not read ("uri \"x.bin\"", "is not a regular file"); empty if none was refused.
  const std::string& refusedAt() const { return refusedAt_; }
  const std::string& refusal() const { return refusal_; }

 private:
  // The library joins a uri to the file's folder, then to "." as well: the working directory is
  // no place that content comes from, and is passed over without a word.
  static bool exists(const std::string& path, void* self) {
    return !path.starts_with("./") && static_cast<NamedFiles*>(self)->readable(path);
  }
  static std::string expand(const std::string& path, void*) { return path; }
  static bool read(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* self) {
    auto& files = *static_cast<NamedFiles*>(self);
    try {
      if (!files.readable(path)) throw ContentError(path, "", "cannot be read");
      *out = caps::readCapped(path, caps::kMeshFileBytes - files.read_, "glTF buffer");
      files.read_ += out->size();
      return true;
    } catch (const ContentError& e) {
      *error = e.what();
      return false;
    }
  }

  bool readable(const std::string& path) {
    const fs::path at = fs::absolute(path).lexically_normal();
    if (!inside(at, folder_)) return refuse(path, "lies outside the content folder");
    std::error_code error;
    const fs::file_status status = fs::status(at, error);
    if (status.type() == fs::file_type::not_found) return false;
    if (error || status.type() != fs::file_type::regular) return refuse(path, "is not a regular file");
    std::uintmax_t size = fs::file_size(at, error);
    if (!error && size > caps::kMeshFileBytes - read_)
      return refuse(path, "takes the file's buffers past the " + std::to_string(caps::kMeshFileBytes) +
                              " bytes that one glTF file may read");
    return true;
  }

  bool refuse(const std::string& path, const std::string& fault) {
    if (refusal_.empty()) {
      const std::string prefix = base_.string() + "/";
      refusedAt_ = "uri \"" + (path.starts_with(prefix) ? path.substr(prefix.size()) : path) + "\"";
      refusal_ = fault;
    }
    return false;
  }

  fs::path folder_, base_;
  std::uintmax_t read_ = 0;
  std::string refusedAt_, refusal_;
};

// Reporting success without decoding lets tinygltf go on with the rest of the file.
bool skipPicture(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// The JSON of a .glb file: its first chunk, when the header says it is one.
std::string_view binaryJson(const std::vector<unsigned char>& bytes) {
  constexpr std::size_t kHeader = 12, kChunkHeader = 8;
  constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
  if (bytes.size() < kHeader + kChunkHeader) return {};
  std::uint32_t length = 0, type = 0;
  std::memcpy(&length, bytes.data() + kHeader, sizeof length);
  std::memcpy(&type, bytes.data() + kHeader + 4, sizeof type);
  if (type != kJsonChunk || length > bytes.size() - kHeader - kChunkHeader) return {};
  return {reinterpret_cast<const char*>(bytes.data()) + kHeader + kChunkHeader, length};
}

// The library parses the JSON recursively, so a file nested some thousands of levels deep
// overflows the stack before any check of ours could run: the nesting is measured first, with
// the cap of JSON content.
void checkNesting(const fs::path& file, const std::vector<unsigned char>& bytes, bool binary) {
  const std::string_view json =
      binary ? binaryJson(bytes) : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const std::size_t at = jsonTooDeepAt(json))
    throw ContentError(file.string(), (binary ? "JSON chunk, " : "") + textPlace(json, at),
                       "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

}  // namespace

tinygltf::Model load(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = caps::readCapped(file, caps::kMeshFileBytes, "glTF");
  const bool binary = file.extension() == ".glb";
  checkNesting(file, bytes, binary);
  const fs::path base = fs::absolute(file).lexically_normal().parent_path();
  NamedFiles named(contentFolderOf(file), base);
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(skipPicture, nullptr);
  loader.SetFsCallbacks(named.callbacks());
  tinygltf::Model model;
  std::string error, warning;
  const auto size = static_cast<unsigned>(bytes.size());
  const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size, base.string())
                         : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                      size, base.string());
  if (!ok && !named.refusal().empty()) throw ContentError(file.string(), named.refusedAt(), named.refusal());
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

bool normalizable(int componentType) {
  return componentType == TINYGLTF_COMPONENT_TYPE_BYTE || componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
         componentType == TINYGLTF_COMPONENT_TYPE_SHORT || componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
}

float componentAsFloat(const unsigned char* p, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(static_cast<float>(static_cast<std::int8_t>(*p)) / 127.0f, -1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*p) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, sizeof v);
      return std::max(static_cast<float>(v) / 32767.0f, -1.0f);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return static_cast<float>(v) / 65535.0f;
    }
    default: {
      float v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
  }
}

namespace {
// A level's nodes, meshes and materials read their file once, through the content library.
const bool modelLoader = AssetLoaders::add<tinygltf::Model>([](const std::filesystem::path& file, const std::string&) {
  return std::make_shared<tinygltf::Model>(load(file));
});
}  // namespace

}  // namespace gloam::gltf
