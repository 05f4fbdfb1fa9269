#pragma once
// A headless world over a content folder, stepped frame by frame from the tests.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/content/library.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"

namespace gloam::test {

std::filesystem::path fixture(const std::string& relative);
std::filesystem::path projectContent();
// A file that once broke a loader, kept under fuzz/regressions/ ("gltf/indices_at_odd_offset.gltf").
std::filesystem::path regression(const std::string& relative);
// A fresh, empty folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestWorld {
 public:
  // Uses the project's own content unless another folder is given.
  explicit TestWorld(std::filesystem::path content = projectContent());
  ~TestWorld();

  World& world() { return *world_; }
  World* operator->() { return world_.get(); }
  ContentLibrary& content() { return *world_->system<ContentLibrary>(); }
  // Runs frames of 1/60 s.
  void frames(int count = 1, float realDelta = 1.0f / 60.0f);
  // Loads objects given inline ({"objects": [...]}) as the scene "Test".
  void load(const nlohmann::json& document);
  LogCapture log;

 private:
  TempDir data_;
  std::unique_ptr<World> world_;
};

}  // namespace gloam::test
