// Levels and props made as glTF files: the level written by tools/make_gltf_room.py loaded into
// scene objects, colliders and a navigation mesh, and the faults of a broken copy of it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "runtime/content/gltf_file.h"
#include "runtime/content/schema.h"
#include "runtime/core/content_error.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "support/bad_file.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

void expectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class GltfRoomTest : public ::testing::Test {
 protected:
  GltfRoomTest() {
    t->loadSceneNow("GltfRoom");
    t.frames(2);
  }
  SceneObject& object(const std::string& name) {
    SceneObject* o = t->find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  TestWorld t;
};

TEST_F(GltfRoomTest, NodesBecomeObjectsWithTheirTransformsAndExtras) {
  // glTF's -z is the game's +z: the pillar stands ahead and to the right of the start.
  SceneObject& pillar = object("Room/Pillar");
  expectNear(pillar.position(), {2, 1, 2}, "pillar position");
  expectNear(pillar.localScale(), {0.6f, 2, 0.6f}, "pillar scale");
  // A turn of 30 degrees about glTF's +y is one of -30 degrees about the mirrored space's +y.
  EXPECT_NEAR(pillar.eulerAngles().y, 330, 1e-2f);
  EXPECT_EQ(pillar.tag(), "Objects");
  EXPECT_TRUE(pillar.isStatic);
  EXPECT_EQ(pillar.layer, 0);
  EXPECT_TRUE(object("Room").isStatic);
  EXPECT_EQ(object("Management").tag(), "Management");

  // The glTF material's base colour is the renderer's colour.
  const auto* floor = object("Room/Floor").getComponent<MeshRenderer>();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->mesh()->triangleCount(), 12);
  EXPECT_NEAR(floor->drawnMaterial().color().r, 0.35f, 1e-4f);
  EXPECT_NEAR(floor->drawnMaterial().color().b, 0.3f, 1e-4f);
  EXPECT_NE(object("Room/Floor").getComponent<MeshCollider>(), nullptr);
  // Components given as JSON text, as Blender keeps them, read as a list would.
  EXPECT_NE(t->find("Room/Fill")->getComponent<Light>(), nullptr);
}

TEST_F(GltfRoomTest, APropTemplateKeepsItsLayerScaleAndBoxCollider) {
  SceneObject& crate = object("Crate");
  expectNear(crate.position(), {-1.5f, crate.position().y, 1.5f}, "crate position");
  EXPECT_EQ(crate.layer, 9);  // "Tool", from the prop's own extras
  SceneObject* box = crate.findChild("Box");
  ASSERT_NE(box, nullptr);
  expectNear(box->localScale(), {0.6f, 0.6f, 0.6f}, "box scale");
  const auto* collider = box->getComponent<BoxCollider>();
  ASSERT_NE(collider, nullptr);
  expectNear(collider->size, {1, 1, 1}, "the box fits the unit cube");
  expectNear(collider->center, {0, 0, 0}, "box centre");
}

TEST_F(GltfRoomTest, BulletHitsTheCollidersWhereTheMeshesAre) {
  // The floor's mesh collider: its top at y = 0.
  auto down = Physics::raycast({-3, 2, -3}, {0, -1, 0}, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->object->name, "Floor");
  EXPECT_NEAR(down->point.y, 0, 1e-3f);
  // The pillar's box, 0.6 wide and turned by 30 degrees about (2, 2): along z = 2 its near face
  // lies 0.3 / cos 30 from its centre.
  auto across = Physics::raycast({0, 1, 2}, {1, 0, 0}, 10);
  ASSERT_TRUE(across);
  EXPECT_EQ(across->object->name, "Pillar");
  EXPECT_NEAR(across->point.x, 2 - 0.3f / std::cos(0.5235988f), 2e-3f);
  // The north wall: its inner face at z = 4.
  auto ahead = Physics::raycast({0, 1.5f, 0}, {0, 0, 1}, 10, ~(1 << 9));
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->object->name, "WallNorth");
  EXPECT_NEAR(ahead->point.z, 4, 1e-3f);
}

TEST_F(GltfRoomTest, TheNavigationMeshCoversTheFloorAroundThePillar) {
  auto* nav = t->system<Navigation>();
  ASSERT_NE(nav, nullptr);
  nav->build();
  ASSERT_TRUE(nav->hasMesh());
  auto onFloor = Navigation::samplePosition({-3, 0.5f, -3}, 1);
  ASSERT_TRUE(onFloor);
  EXPECT_NEAR(onFloor->y, 0, 0.25f);
  // Nothing walkable inside the pillar, and a complete path past it.
  auto inPillar = Navigation::samplePosition({2, 0, 2}, 0.05f);
  EXPECT_FALSE(inPillar && std::abs(inPillar->x - 2) < 0.05f && std::abs(inPillar->z - 2) < 0.05f);
  NavPath path = Navigation::calculatePath({2, 0, 0.5f}, {2, 0, 3.5f});
  EXPECT_EQ(path.status, NavPath::Status::Complete);
}

TEST(GltfSchema, CoversTheNodeExtras) {
  const nlohmann::json schema = contentSchema();
  const nlohmann::json& extras = schema["$defs"]["gltfNodeExtras"];
  for (const char* member : {"template", "tag", "layer", "static", "active", "collider", "components"})
    EXPECT_TRUE(extras["properties"].contains(member)) << member;
  EXPECT_EQ(extras["additionalProperties"], false);
  EXPECT_TRUE(schema["$defs"]["gltfMaterialExtras"]["properties"].contains("material"));
}

// --- faults ---------------------------------------------------------------------------------------

struct Fault {
  const char* name;
  std::function<void(nlohmann::json& gltf)> edit;
  const char* where;
  const char* fault;
};

nlohmann::json& node(nlohmann::json& gltf, const std::string& name) {
  for (auto& n : gltf["nodes"])
    if (n["name"] == name) return n;
  throw std::runtime_error("no node " + name);
}

nlohmann::json& lampLight(nlohmann::json& gltf) { return node(gltf, "Lamp")["extras"]["components"][0]; }

// The walls' material with a base colour picture, named beside the file or embedded.
void texturedWalls(nlohmann::json& g, const std::string& uri) {
  g["images"] = {{{"uri", uri}}};
  g["textures"] = {{{"source", 0}}};
  g["materials"][1]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
}

const Fault kFaults[] = {
    {"UnknownComponent", [](nlohmann::json& g) { lampLight(g)["type"] = "Lantern"; },
     "node Room/Lamp.components[0]", "unknown component type \"Lantern\""},
    {"WrongFieldType", [](nlohmann::json& g) { lampLight(g)["fields"]["intensity"] = "bright"; },
     "node Room/Lamp.components[0].fields.intensity", "expected a number"},
    {"UnknownExtra", [](nlohmann::json& g) { node(g, "Floor")["extras"]["colour"] = "red"; },
     "node Room/Floor.extras", "unknown member \"colour\""},
    {"UnknownTag", [](nlohmann::json& g) { node(g, "Pillar")["extras"]["tag"] = "Nope"; },
     "node Room/Pillar.tag", "tag \"Nope\" is not in the project's tag list"},
    {"BadCollider", [](nlohmann::json& g) { node(g, "Floor")["extras"]["collider"] = "sphere"; },
     "node Room/Floor.extras.collider", "expected \"mesh\", \"box\" or \"none\""},
    {"ColliderWithoutMesh", [](nlohmann::json& g) { node(g, "Lamp")["extras"]["collider"] = "box"; },
     "node Room/Lamp.extras.collider", "the node has no mesh to collide with"},
    {"ComponentsTextNotJson", [](nlohmann::json& g) { node(g, "Fill")["extras"]["components"] = "[{"; },
     "node Room/Fill.extras.components", "the components are not valid JSON"},
    // Every mesh of the room is the one cube: a broken accessor breaks the first node to use it.
    {"BrokenMesh", [](nlohmann::json& g) { g["accessors"][3]["count"] = 100000; },
     "node Room/Floor.mesh", "accessors[3]: holds 100000 elements, more than its buffer view has room for"},
    {"EmbeddedPicture", [](nlohmann::json& g) { texturedWalls(g, "data:image/png;base64,iVBORw0KGgo="); },
     "materials[1].pbrMetallicRoughness.baseColorTexture", "the picture must be a file beside the glTF file"},
    {"SharedMaterialNotAPath", [](nlohmann::json& g) { g["materials"][2]["extras"] = {{"material", 3}}; },
     "materials[2].extras.material", "expected the content path of a material"},
    {"SharedMaterialMissing", [](nlohmann::json& g) { g["materials"][2]["extras"] = {{"material", "materials/Nope.json"}}; },
     "materials[2].extras.material", "no material file \"materials/Nope.json\""},
    {"SharedMaterialOutsideTheContent", [](nlohmann::json& g) { g["materials"][2]["extras"] = {{"material", "../Stone.json"}}; },
     "materials[2].extras.material", "is not a path inside the content folder"},
    // Blender writes an object of several material slots as one mesh of several primitives.
    {"MeshOfTwoMaterials",
     [](nlohmann::json& g) {
       nlohmann::json second = g["meshes"][0]["primitives"][0];
       second["material"] = 1;
       g["meshes"][0]["primitives"].push_back(second);
     },
     "node Room/Floor.mesh", "the mesh has parts of different materials"},
    {"NodeInACycle", [](nlohmann::json& g) { node(g, "Pillar")["children"] = {g["scenes"][0]["nodes"][2]}; },
     "nodes[", "the node has two parents or sits in a cycle"},
    // The library's own callbacks read the file and named its size in the error.
    {"BufferOutsideTheContent", [](nlohmann::json& g) { g["buffers"][0]["uri"] = "../../../../../../../../../etc/passwd"; },
     "uri \"../../../../../../../../../etc/passwd\"", "lies outside the content folder"},
    {"BufferIsAFolder", [](nlohmann::json& g) { g["buffers"][0]["uri"] = "../templates"; },
     "uri \"../templates\"", "is not a regular file"},
};

// Faults found while the nodes' objects are read name the node as its author named it, and
// what on it is wrong, as the message of a JSON file names its objects.
struct NodeMessage {
  const char* name;
  std::function<void(nlohmann::json& gltf)> edit;
  const char* message;
};

const NodeMessage kNodeMessages[] = {
    {"FieldOfAComponent", [](nlohmann::json& g) { lampLight(g)["fields"]["intensity"] = "bright"; },
     "node Room/Lamp component Light field intensity: expected a number"},
    {"Tag", [](nlohmann::json& g) { node(g, "Pillar")["extras"]["tag"] = "Nope"; },
     "node Room/Pillar tag: tag \"Nope\" is not in the project's tag list"},
    // Blender names copies "Lamp.001": the dot is the name's, not a step into the object.
    {"NameWithADot",
     [](nlohmann::json& g) {
       lampLight(g)["type"] = "Lantern";
       node(g, "Lamp")["name"] = "Lamp.components";
     },
     "node Room/Lamp.components component Lantern: unknown component type \"Lantern\""},
};

// A content folder for an edited copy of the GltfRoom level, all but the level file itself.
void writeRoomFolder(const std::filesystem::path& content) {
  std::filesystem::copy(projectContent() / "project.json", content / "project.json");
  std::filesystem::create_directories(content / "scenes");
  std::filesystem::copy(projectContent() / "templates", content / "templates");
  std::filesystem::copy(projectContent() / "models", content / "models");
  std::filesystem::copy(projectContent() / "scenes" / "GltfRoom.bin", content / "scenes" / "GltfRoom.bin");
}

// The GltfRoom level edited (without the player, whose template brings sounds and more).
nlohmann::json editedRoom(const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json gltf = ContentLibrary::readJson(projectContent() / "scenes" / "GltfRoom.gltf", "GltfRoom.gltf");
  gltf["scenes"][0]["nodes"].erase(gltf["scenes"][0]["nodes"].size() - 1);
  edit(gltf);
  return gltf;
}

void writeEditedRoom(const std::filesystem::path& content, const std::function<void(nlohmann::json&)>& edit) {
  writeRoomFolder(content);
  std::ofstream(content / "scenes" / "GltfRoom.gltf") << editedRoom(edit).dump();
}

// A binary glTF file: the JSON chunk, then the buffer as the BIN chunk.
void writeGlb(const std::filesystem::path& file, std::string json, std::vector<char> bin) {
  json.resize((json.size() + 3) & ~std::size_t{3}, ' ');
  bin.resize((bin.size() + 3) & ~std::size_t{3}, 0);
  std::ofstream out(file, std::ios::binary);
  auto word = [&](std::uint32_t w) { out.write(reinterpret_cast<const char*>(&w), sizeof w); };
  out.write("glTF", 4);
  word(2);
  word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  word(static_cast<std::uint32_t>(json.size()));
  out.write("JSON", 4);
  out.write(json.data(), static_cast<std::streamsize>(json.size()));
  word(static_cast<std::uint32_t>(bin.size()));
  out.write("BIN\0", 4);
  out.write(bin.data(), static_cast<std::streamsize>(bin.size()));
}

// The error that loading the room of the content folder raises; a failure of the test when it loads.
std::optional<ContentError> loadError(const std::filesystem::path& content) {
  TestWorld t(content);
  try {
    t->loadSceneNow("GltfRoom");
  } catch (const ContentError& e) {
    return e;
  }
  ADD_FAILURE() << "loaded";
  return std::nullopt;
}

void expectRefused(const std::filesystem::path& content, const std::string& file, const std::string& where,
                   const std::string& fault) {
  const std::optional<ContentError> e = loadError(content);
  if (!e) return;
  EXPECT_EQ(e->file(), (content / "scenes" / file).string());
  EXPECT_TRUE(e->where().starts_with(where)) << e->what();
  EXPECT_NE(e->fault().find(fault), std::string::npos) << e->what();
}

// The room with a custom property of the lamp nested 20,000 lists deep.
std::string deeplyNestedRoom(bool binary) {
  const nlohmann::json room = editedRoom([binary](nlohmann::json& g) {
    node(g, "Lamp")["extras"]["deep"] = "DEEP";
    if (binary) g["buffers"][0].erase("uri");
  });
  std::string text = room.dump();
  text.replace(text.find("\"DEEP\""), 6, std::string(20000, '[') + std::string(20000, ']'));
  return text;
}

// Custom properties nested 20,000 deep overflowed the stack inside the library's JSON parse,
// before any check of ours ran; they are measured first, in text and binary files alike.
TEST(GltfNesting, TwentyThousandLevelsOfCustomPropertiesAreRefusedBeforeTheParse) {
  {
    TempDir content;
    writeRoomFolder(content.path());
    std::ofstream(content.path() / "scenes" / "GltfRoom.gltf") << deeplyNestedRoom(false);
    expectRefused(content.path(), "GltfRoom.gltf", "line 1, column ", "invalid JSON: nested deeper than 1024 levels");
  }
  TempDir content;
  writeRoomFolder(content.path());
  std::ifstream in(projectContent() / "scenes" / "GltfRoom.bin", std::ios::binary);
  writeGlb(content.path() / "scenes" / "GltfRoom.glb", deeplyNestedRoom(true),
           std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  expectRefused(content.path(), "GltfRoom.glb", "JSON chunk, line 1, column ", "invalid JSON: nested deeper than 1024 levels");
}

// The library's own file-exists test opened the FIFO and waited for a writer for ever.
TEST(GltfBuffers, AFifoInTheContentFolderIsRefusedWithoutOpeningIt) {
  TempDir content;
  writeEditedRoom(content.path(), [](nlohmann::json& g) { g["buffers"][0]["uri"] = "pipe.bin"; });
  ASSERT_EQ(::mkfifo((content.path() / "scenes" / "pipe.bin").c_str(), 0600), 0) << std::strerror(errno);
  expectRefused(content.path(), "GltfRoom.gltf", "uri \"pipe.bin\"", "is not a regular file");
}

TEST(GltfMaterial, TheBaseColourPictureBesideTheFileIsTheMainTexture) {
  TempDir content;
  writeEditedRoom(content.path(), [](nlohmann::json& g) { texturedWalls(g, "wall.png"); });
  std::filesystem::copy(projectContent() / "textures" / "ammo_box_1.png", content.path() / "scenes" / "wall.png");
  TestWorld t(content.path());
  t->loadSceneNow("GltfRoom");
  const Material& wall = t->find("Room/WallNorth")->getComponent<MeshRenderer>()->drawnMaterial();
  ASSERT_NE(wall.mainTexture(), nullptr);
  EXPECT_GT(wall.mainTexture()->width(), 0);
  EXPECT_EQ(t->find("Room/Floor")->getComponent<MeshRenderer>()->drawnMaterial().mainTexture(), nullptr);
}

TEST(GltfMaterial, OneNamedInTheExtrasIsTheSharedContentMaterial) {
  TempDir content;
  writeEditedRoom(content.path(), [](nlohmann::json& g) { g["materials"][2]["extras"] = {{"material", "materials/Stone.json"}}; });
  std::filesystem::copy(projectContent() / "materials", content.path() / "materials");
  TestWorld t(content.path());
  t->loadSceneNow("GltfRoom");
  const auto stone = t->system<ContentLibrary>()->asset<Material>("materials/Stone.json");
  EXPECT_EQ(t->find("Room/Pillar")->getComponent<MeshRenderer>()->sharedMaterial, stone);
  // Materials without the property stay the file's own.
  const Material& floor = t->find("Room/Floor")->getComponent<MeshRenderer>()->drawnMaterial();
  EXPECT_NE(&floor, stone.get());
  EXPECT_NEAR(floor.color().r, 0.35f, 1e-4f);
}

class GltfFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(GltfFaultTest, NamesTheFileTheNodeAndTheFault) {
  TempDir content;
  writeEditedRoom(content.path(), GetParam().edit);
  expectRefused(content.path(), "GltfRoom.gltf", GetParam().where, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Gltf, GltfFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

class GltfNodeMessageTest : public ::testing::TestWithParam<NodeMessage> {};

TEST_P(GltfNodeMessageTest, NamesTheNodeAndWhatOnItIsWrong) {
  TempDir content;
  writeEditedRoom(content.path(), GetParam().edit);
  const std::optional<ContentError> e = loadError(content.path());
  ASSERT_TRUE(e);
  EXPECT_EQ(std::string(e->what()), (content.path() / "scenes" / "GltfRoom.gltf").string() + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Gltf, GltfNodeMessageTest, ::testing::ValuesIn(kNodeMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels that once broke the loader, kept for the glTF objects harness: each, placed as a level
// of a content folder of the project's own templates and assets, is a content error naming the
// file, the place and the fault.
class BadGltfLevels : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadGltfLevels, AreContentErrorsNamingTheFileAndThePlace) {
  TempDir content;
  for (const auto& entry : std::filesystem::directory_iterator(projectContent()))
    if (entry.path().filename() != "scenes") std::filesystem::create_symlink(entry.path(), content.path() / entry.path().filename());
  std::filesystem::create_directories(content.path() / "scenes");
  const std::filesystem::path file = content.path() / "scenes" / ("Bad" + std::filesystem::path(GetParam().file).extension().string());
  std::filesystem::copy_file(regression(GetParam().file), file);
  TestWorld t(content.path());
  try {
    t.content().loadScene("Bad");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), file.string());
    EXPECT_EQ(e.where(), GetParam().where) << e.what();
    EXPECT_NE(e.fault().find(GetParam().fault), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Regressions, BadGltfLevels,
    ::testing::Values(BadFile{"gltf_objects/extras_nested_20000_deep.glb", "JSON chunk, line 1, column 1133",
                              "invalid JSON: nested deeper than 1024 levels"},
                      BadFile{"gltf_objects/meshes_past_the_vertex_cap.glb", "node Part 32.mesh",
                              "more than the 2097152 mesh vertices that one scene load may make, by scenes/Bad.glb > "
                              "scenes/Bad.glb#meshes[32]"},
                      BadFile{"gltf_objects/template_copies_past_the_cap.gltf", "node Menu 1427.template",
                              "more than the 100000 components that one scene load may make, by scenes/Bad.gltf > "
                              "templates/TouchMenu"}),
    badFileName);

}  // namespace
}  // namespace gloam::test
