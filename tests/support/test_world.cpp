/*
 * Finds test files through paths set at build time, makes temporary folders and runs a headless
 * world whose data goes into such a folder.
 */
#include "support/test_world.h"

#include <atomic>
#include <random>

#include "runtime/engine.h"

namespace gloam::test {

std::filesystem::path fixture(const std::string& relative) {
  return std::filesystem::path(GLOAM_TEST_SOURCE_DIR) / relative;
}

std::filesystem::path projectContent() { return GLOAM_CONTENT_DIR; }
std::filesystem::path regression(const std::string& relative) { return std::filesystem::path(GLOAM_FUZZ_REGRESSIONS_DIR) / relative; }

TempDir::TempDir() {
  // The counter tells folders of one process apart, the random number those of processes running
  // side by side.
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("gloam-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

TestWorld::TestWorld(std::filesystem::path content) {
  EngineOptions options;
  options.content = std::move(content);
  options.dataDir = data_.path();
  options.headless = true;
  world_ = createWorld(options);
}

// Ends the world while its data folder and the log capture still exist.
TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::frames(int count, float realDelta) {
  for (int i = 0; i < count; ++i) world_->frame(realDelta);
}

void TestWorld::load(const nlohmann::json& document) {
  ContentLibrary& library = content();
  // Holds its own copy of the document, so it doesn't depend on the caller's, and ignores the
  // scene name it is asked for.
  world_->setSceneSource([&library, document](const std::string&) { return library.loadObjects(document, "Test"); });
  world_->loadSceneNow("Test");
}

}  // namespace gloam::test
