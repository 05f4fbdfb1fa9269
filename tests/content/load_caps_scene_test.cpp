// What one scene load may make: templates that fan out, meshes that nodes share or repeat, and
// the colliders of a scene, each refused past its cap with the file, the place and the chain of
// files that led there; the game's own levels far within every cap.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <optional>

#include "runtime/core/content_error.h"
#include "runtime/core/size_caps.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/render/mesh_renderer.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::size_t countColliders(const std::vector<std::unique_ptr<SceneObject>>& roots) {
  std::size_t colliders = 0;
  for (const auto& root : roots)
    root->visit(true, [&](const SceneObject& o) {
      for (const auto& c : o.components()) colliders += dynamic_cast<const Collider*>(c.get()) != nullptr;
      return true;
    });
  return colliders;
}

// Every scene of the game, with what its load makes beside the caps: a cap that came near a
// level's needs would break the game before it broke an attack.
TEST(LoadCaps, EveryLevelOfTheGameLoadsFarWithinThem) {
  constexpr std::size_t kMargin = 16;
  for (const auto& entry : fs::directory_iterator(projectContent() / "scenes")) {
    if (entry.path().extension() != ".json" && entry.path().extension() != ".gltf") continue;
    const std::string name = entry.path().stem().string();
    TestWorld t;
    const auto roots = t.content().loadScene(name);
    const LoadBudget& made = t.content().budget();
    const std::size_t colliders = countColliders(roots);
    std::cout << name << ": " << made.objects() << " objects (cap " << caps::kSceneObjects << "), " << made.components()
              << " components (cap " << caps::kSceneComponents << "), " << made.vertices() << " vertices (cap "
              << caps::kSceneVertices << "), " << colliders << " colliders (cap " << caps::kSceneColliders << ")\n";
    EXPECT_LE(made.objects() * kMargin, caps::kSceneObjects) << name;
    EXPECT_LE(made.components() * kMargin, caps::kSceneComponents) << name;
    EXPECT_LE(made.vertices() * kMargin, caps::kSceneVertices) << name;
    EXPECT_LE(colliders * kMargin, caps::kSceneColliders) << name;
  }
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A content folder of the project's settings and nothing else.
void writeProject(const fs::path& content) {
  fs::create_directories(content / "scenes");
  fs::copy(projectContent() / "project.json", content / "project.json");
}

std::optional<ContentError> sceneError(const fs::path& content, const std::string& scene) {
  TestWorld t(content);
  try {
    t.content().loadScene(scene);
  } catch (const ContentError& e) {
    return e;
  }
  ADD_FAILURE() << scene << " loaded";
  return std::nullopt;
}

// --- templates that fan out ----------------------------------------------------------------------

// Eight templates of ten children each, every child a copy of the next template: eleven million
// objects from a few kilobytes. As JSON files, or as glTF props whose nodes name the next.
void writeFanningTemplates(const fs::path& content, bool gltf) {
  for (int k = 1; k <= 8; ++k) {
    const std::string next = "templates/Fan" + std::to_string(k + 1) + (gltf ? ".gltf" : "");
    json children = json::array();
    for (int i = 0; i < 10; ++i) {
      const std::string part = "Part " + std::to_string(i);
      if (!gltf) children.push_back(k < 8 ? json{{"template", next}} : json{{"name", part}});
      else children.push_back(k < 8 ? json{{"name", part}, {"extras", {{"template", next}}}} : json{{"name", part}});
    }
    const std::string file = "templates/Fan" + std::to_string(k) + (gltf ? ".gltf" : ".json");
    if (!gltf) {
      write(content / file, json{{"name", "Fan"}, {"children", children}}.dump());
      continue;
    }
    const json roots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    write(content / file,
          json{{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"scenes", {{{"nodes", roots}}}}, {"nodes", children}}.dump());
  }
}

struct FanOut {
  const char* name;
  bool gltfTemplates;
  const char* scene;  // file of the scene "Fan" under scenes/
  const char* sceneText;
  const char* file;  // the file refused, under the content folder
  const char* where;
  const char* fault;
};

const FanOut kFanOuts[] = {
    {"JsonSceneJsonTemplates", false, "Fan.json", R"({"objects": [{"template": "templates/Fan1"}]})",
     "templates/Fan4.json", ".children[7].template",
     "more than the 100000 objects that one scene load may make, by scenes/Fan.json > templates/Fan1 > templates/Fan2 > "
     "templates/Fan3 > templates/Fan4 > templates/Fan5"},
    {"GltfLevelJsonTemplates", false, "Fan.gltf",
     R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
         "nodes": [{"name": "Hall", "extras": {"template": "templates/Fan1"}}]})",
     "templates/Fan4.json", ".children[7].template",
     "more than the 100000 objects that one scene load may make, by scenes/Fan.gltf > templates/Fan1 > templates/Fan2 > "
     "templates/Fan3 > templates/Fan4 > templates/Fan5"},
    {"JsonSceneGltfTemplates", true, "Fan.json", R"({"objects": [{"template": "templates/Fan1.gltf"}]})",
     "templates/Fan4.gltf", "node Part 7.template",
     "more than the 100000 objects that one scene load may make, by scenes/Fan.json > templates/Fan1.gltf > "
     "templates/Fan2.gltf > templates/Fan3.gltf > templates/Fan4.gltf > templates/Fan5.gltf"},
};

class FanningTemplates : public ::testing::TestWithParam<FanOut> {};

TEST_P(FanningTemplates, AreRefusedAtTheCapWithTheChainThatLedThere) {
  const FanOut& c = GetParam();
  TempDir content;
  writeProject(content.path());
  writeFanningTemplates(content.path(), c.gltfTemplates);
  write(content.path() / "scenes" / c.scene, c.sceneText);
  const std::optional<ContentError> e = sceneError(content.path(), "Fan");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file(), (content.path() / c.file).string());
  EXPECT_TRUE(e->where().ends_with(c.where)) << e->what();
  EXPECT_EQ(e->fault(), c.fault) << e->what();
}

INSTANTIATE_TEST_SUITE_P(Cases, FanningTemplates, ::testing::ValuesIn(kFanOuts),
                         [](const auto& info) { return std::string(info.param.name); });

// --- meshes --------------------------------------------------------------------------------------

// A glTF file of `meshes` meshes, each of `vertices` vertices read from one shared accessor, and
// of `nodes` nodes naming the meshes in turn; its buffer of zeros lies beside it.
json meshesFile(const fs::path& folder, const std::string& name, int meshes, int nodes, std::size_t vertices, bool colliders) {
  write(folder / (name + ".bin"), std::string(vertices * 12, '\0'));
  json gltf = {{"asset", {{"version", "2.0"}}},
               {"scene", 0},
               {"buffers", {{{"uri", name + ".bin"}, {"byteLength", vertices * 12}}}},
               {"bufferViews", {{{"buffer", 0}, {"byteLength", vertices * 12}}}},
               {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}}}},
               {"meshes", json::array()},
               {"nodes", json::array()}};
  for (int m = 0; m < meshes; ++m) gltf["meshes"].push_back({{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}});
  json roots = json::array();
  for (int n = 0; n < nodes; ++n) {
    json node = {{"name", "Part " + std::to_string(n)}, {"mesh", n % meshes}, {"translation", {n, 0, 0}}};
    if (colliders) node["extras"] = {{"collider", "mesh"}};
    gltf["nodes"].push_back(node);
    roots.push_back(n);
  }
  gltf["scenes"] = {{{"nodes", roots}}};
  return gltf;
}

// 2,000 nodes placing one mesh built 2,000 copies of it, 7.7 GB for a mesh of 131,072 vertices.
TEST(LoadCaps, NodesPlacingOneMeshShareOneCopyOfIt) {
  TempDir content;
  writeProject(content.path());
  write(content.path() / "scenes" / "Hall.gltf", meshesFile(content.path() / "scenes", "Hall", 1, 2000, 3, true).dump());
  TestWorld t(content.path());
  const auto roots = t.content().loadScene("Hall");
  ASSERT_EQ(roots.size(), 2000u);
  const MeshRenderer* first = roots.front()->getComponent<MeshRenderer>();
  ASSERT_NE(first, nullptr);
  for (const auto& root : roots) {
    EXPECT_EQ(root->getComponent<MeshRenderer>()->mesh(), first->mesh()) << root->name;
    EXPECT_EQ(root->getComponent<MeshCollider>()->meshData(), &first->mesh()->data()) << root->name;
  }
  EXPECT_EQ(t.content().budget().vertices(), 3u);
}

struct TooManyVertices {
  const char* name;
  const char* scene;
  std::function<std::string(const fs::path& content)> write;
  const char* file;  // the file refused, under the content folder
  const char* where;
};

// 40 meshes of 65,536 vertices each: the 33rd passes the cap of 2,097,152.
const TooManyVertices kTooManyVertices[] = {
    {"GltfLevel", "Meshes",
     [](const fs::path& content) { return meshesFile(content / "scenes", "Meshes", 40, 40, 65536, false).dump(); },
     "scenes/Meshes.gltf", "node Part 32.mesh"},
    {"JsonSceneOfMeshRenderers", "Meshes",
     [](const fs::path& content) {
       write(content / "models" / "Big.gltf", meshesFile(content / "models", "Big", 40, 1, 65536, false).dump());
       json objects = json::array();
       for (int m = 0; m < 40; ++m)
         objects.push_back({{"name", "Part " + std::to_string(m)},
                            {"components",
                             {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "models/Big.gltf#meshes[" + std::to_string(m) + "]"}}}}}}});
       return json{{"objects", objects}}.dump();
     },
     "scenes/Meshes.json", "objects[32].components[0].fields.mesh"},
};

class TooManyVerticesTest : public ::testing::TestWithParam<TooManyVertices> {};

TEST_P(TooManyVerticesTest, AreRefusedAtTheMeshThatPassesTheCap) {
  const TooManyVertices& c = GetParam();
  TempDir content;
  writeProject(content.path());
  const std::string text = c.write(content.path());
  write(content.path() / c.file, text);
  const std::optional<ContentError> e = sceneError(content.path(), c.scene);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file(), (content.path() / c.file).string());
  EXPECT_EQ(e->where(), c.where) << e->what();
  EXPECT_TRUE(e->fault().starts_with("more than the 2097152 mesh vertices that one scene load may make, by scenes/Meshes."))
      << e->what();
}

INSTANTIATE_TEST_SUITE_P(Cases, TooManyVerticesTest, ::testing::ValuesIn(kTooManyVertices),
                         [](const auto& info) { return std::string(info.param.name); });

// --- colliders -----------------------------------------------------------------------------------

// 90 copies of a pile of 100 boxes: the 8,193rd collider is one too many.
TEST(LoadCaps, AScenesCollidersAreCountedThroughItsTemplatesAndCapped) {
  TempDir content;
  writeProject(content.path());
  json boxes = json::array();
  for (int i = 0; i < 100; ++i) boxes.push_back({{"name", "Box"}, {"components", {{{"type", "BoxCollider"}}}}});
  write(content.path() / "templates" / "Pile.json", json{{"name", "Pile"}, {"static", true}, {"children", boxes}}.dump());
  json piles = json::array();
  for (int i = 0; i < 90; ++i) piles.push_back({{"name", "Pile " + std::to_string(i)}, {"template", "templates/Pile"}});
  write(content.path() / "scenes" / "Piles.json", json{{"objects", piles}}.dump());
  const std::optional<ContentError> e = sceneError(content.path(), "Piles");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file(), (content.path() / "scenes" / "Piles.json").string());
  EXPECT_EQ(e->where(), "objects \"Pile 81\"/\"Box\"");
  EXPECT_EQ(e->fault(), "more than the 8192 colliders that one scene may hold");
}

}  // namespace
}  // namespace gloam::test
