#pragma once
// The content folder: project settings, scene and template files, and the assets they name.
// Plugs into a world as its scene source and as the copier of object trees.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/load_budget.h"
#include "runtime/core/world.h"

namespace gloam {

class ContentLibrary : public System {
 public:
  // Reads project.json of the folder into the world's settings; throws ContentError.
  ContentLibrary(World& world, std::filesystem::path root);
  ~ContentLibrary() override;

  const std::filesystem::path& root() const { return root_; }

  // The detached trees of content/scenes/NAME.json, or of scenes/NAME.gltf or .glb.
  std::vector<std::unique_ptr<SceneObject>> loadScene(const std::string& name);
  // The file that loadScene reads for NAME in the content folder ROOT (the .json first), or an
  // empty path when there is none or NAME is not a plain name.
  static std::filesystem::path sceneFile(const std::filesystem::path& root, const std::string& name);
  // Builds detached trees from a document already in memory (tests, generated content).
  std::vector<std::unique_ptr<SceneObject>> loadObjects(const nlohmann::json& document, const std::string& file);
  // The detached root of a template file, loaded once: "templates/Icon" names
  // templates/Icon.json; a path ending in .gltf or .glb names a prop made as a glTF file.
  SceneObject* templateRoot(const std::string& contentPath);
  std::shared_ptr<void> asset(std::type_index type, const std::string& contentPath);
  template <class T>
  std::shared_ptr<T> asset(const std::string& contentPath) {
    return std::static_pointer_cast<T>(asset(typeid(T), contentPath));
  }
  // A file inside the content folder; throws ContentError for paths that leave it.
  std::filesystem::path resolve(const std::string& contentPath, const std::string& referringFile) const;

  // Parses a JSON file; syntax errors name the line and column.
  static nlohmann::json readJson(const std::filesystem::path& file, const std::string& displayName);

  // What the scene or template load in progress (or the last one) has made; asset loaders
  // count the vertices of the meshes they read into it.
  LoadBudget& budget() { return budget_; }

 private:
  void readProjectSettings();
  std::vector<std::unique_ptr<SceneObject>> loadGltf(const std::string& contentPath);

  World& world_;
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<SceneObject>> templates_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
  LoadBudget budget_;
};

// A copy of a tree with every registered field value; references into the tree point into the copy.
std::unique_ptr<SceneObject> cloneTree(const SceneObject& original);

}  // namespace gloam
