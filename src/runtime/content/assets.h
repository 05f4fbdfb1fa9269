#pragma once
// Loaders for the asset types that content fields name by path (sound clips, meshes, textures,
// animation controllers, ...). Each facility registers the loaders of its own types.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace gloam {

// A content path may name a part inside its file after a '#' ("animations/door.gltf#Open"); the
// library finds the file by the path before it and hands the loader the whole path.
inline std::string contentFilePath(const std::string& contentPath) { return contentPath.substr(0, contentPath.find('#')); }
inline std::string contentPartName(const std::string& contentPath) {
  const std::size_t mark = contentPath.find('#');
  return mark == std::string::npos ? std::string() : contentPath.substr(mark + 1);
}

class AssetLoaders {
 public:
  // Reads one asset file; throws ContentError naming the file and the fault.
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& contentPath)>;

  template <class T>
  static bool add(std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> load) {
    return add(typeid(T), [load = std::move(load)](const std::filesystem::path& f, const std::string& p) {
      return std::static_pointer_cast<void>(load(f, p));
    });
  }
  static bool add(std::type_index type, Loader loader);
  static const Loader* find(std::type_index type);
};

}  // namespace gloam
