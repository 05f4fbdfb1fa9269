// The headless renderer: the same objects and state as with a window, nothing drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/content_error.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/quality.h"
#include "runtime/render/reflection_probe.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"
#include "support/test_world.h"

namespace gloam {
namespace {

// Compares each built-in shape with the box it should fill, and checks that its index list can be
// walked as triangles without leaving the vertex array.
TEST(Primitives, AreClosedUnitShapesWithUnitNormals) {
  // The corners fix the sizes that scenes rely on: capsule and cylinder are 2 high and 1 across,
  // the plane is 10 by 10, and the plane and quad have no thickness.
  struct Case {
    PrimitiveMesh kind;
    Vector3 min, max;
  } cases[] = {
      {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
      {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const MeshData& m = Mesh::primitive(c.kind)->data();
    EXPECT_EQ(m.indices.size() % 3, 0u);
    // An assertion, so a broken index list stops the test at its first bad entry instead of
    // reporting each one.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-4);
    // The tolerance applies to the length of the difference, so the three axes share the 0.02. It
    // leaves room for round shapes whose vertices do not land exactly on the extremes.
    EXPECT_LT((m.boundsMin - c.min).magnitude(), 0.02f) << m.name;
    EXPECT_LT((m.boundsMax - c.max).magnitude(), 0.02f) << m.name;
  }
}

// One triangle: three positions (36 bytes) and three 16-bit indices, as a base64 data URI.
const char* kTriangleGltf = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
    "nodes":[{"mesh":0,"translation":[0,0,1]}],
    "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
    "buffers":[{"byteLength":42,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
    "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
    "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                 {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";

TEST(MeshFiles, GltfTrianglesLoadAndBrokenFilesNameTheFile) {
  test::TempDir dir;
  std::ofstream(dir.path() / "tri.gltf") << kTriangleGltf;
  auto mesh = Mesh::load(dir.path() / "tri.gltf", "meshes/tri.gltf");
  // The index view is 6 bytes, three 16-bit indices, which make one triangle.
  EXPECT_EQ(mesh->triangleCount(), 1);
  // The node moves it one unit towards the glTF viewer, which is -z here.
  EXPECT_EQ(mesh->data().positions[0], Vector3(0, 0, -1));
  // The text ends inside an object, so it fails as JSON before any glTF rule can apply.
  std::ofstream(dir.path() / "bad.gltf") << "{ not json";
  try {
    Mesh::load(dir.path() / "bad.gltf", "meshes/bad.gltf");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.gltf"), std::string::npos);
  }
}

// The folder holds only the project file and one mesh, and the drawn and the solid shape both name
// that mesh.
TEST(MeshFiles, AMeshColliderSharesTheDrawnMeshAndRaysHitIt) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "meshes");
  std::filesystem::copy_file(test::projectContent() / "project.json", dir.path() / "project.json");
  std::ofstream(dir.path() / "meshes" / "tri.gltf") << kTriangleGltf;
  // Declared after the folder, so the world is destroyed first, and created only once the files it
  // needs are written.
  test::TestWorld w(dir.path());
  w.load(nlohmann::json::parse(R"({"objects": [{"name": "Ramp", "static": true, "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "meshes/tri.gltf"}},
    {"type": "MeshCollider", "fields": {"mesh": "meshes/tri.gltf"}}]}]})"));
  SceneObject* ramp = w->find("Ramp");
  // Compares addresses, not contents: two equal copies of the mesh would fail here.
  EXPECT_EQ(ramp->getComponent<MeshCollider>()->meshData(), &ramp->getComponent<MeshRenderer>()->mesh()->data());
  w.frames(1);
  // The triangle lies in the plane z = -1 after the handedness change; a ray along +z meets it there.
  auto hit = Physics::raycast({0.2f, 0.2f, -3}, Vector3::forward(), 5);
  // An assertion, because the next lines dereference the result.
  ASSERT_TRUE(hit.has_value());
  // From z = -3 to the plane at z = -1 is 2 units, within the ray's length of 5.
  EXPECT_NEAR(hit->distance, 2, 1e-3);
  EXPECT_EQ(hit->object, ramp);
}

// Two renderers start from one material. Changes go through material(), which gives the renderer
// its own copy, while drawnMaterial() reads what it draws with.
TEST(Materials, RenderersCopyOnFirstChangeAndKnowTheirProperties) {
  auto shared = std::make_shared<Material>();
  shared->setColor(Color::red());
  MeshRenderer a, b;
  a.sharedMaterial = shared;
  b.sharedMaterial = shared;
  // Had this handed out the shared material, the white emission would show up on the other
  // renderer below.
  a.material().setColor("_EmissionColor", Color::white());
  a.material().setColor(Color::red().withAlpha(0.5f));
  EXPECT_EQ(b.drawnMaterial().getColor("_EmissionColor"), Color::black());
  EXPECT_EQ(shared->color(), Color::red());
  // The alpha of 0.5 set above turns blending on for this renderer's copy; the other still draws
  // the opaque red.
  EXPECT_TRUE(a.drawnMaterial().blended()) << "fading objects blend";
  EXPECT_FALSE(b.drawnMaterial().blended());
  EXPECT_TRUE(shared->hasProperty("_Glossiness")) << "declared by the shader";
  EXPECT_FALSE(shared->hasProperty("_Lod"));
  // Setting an undeclared property in code adds it to the material, whereas a material file that
  // names one is refused.
  shared->setInt("_Lod", 5);
  EXPECT_TRUE(shared->hasProperty("_Lod"));
  EXPECT_EQ(shared->getInt("_Lod"), 5);
  EXPECT_TRUE(Shader::find("Unlit/Texture"));
  EXPECT_FALSE(Shader::find("No/Such"));
}

// Gives each test a fresh world, so resolution, cameras and objects are set up anew through the
// world rather than by a window.
class HeadlessRenderer : public ::testing::Test {
 protected:
  test::TestWorld world;
  RenderSystem& renderer() { return *world->system<RenderSystem>(); }
};

// Checks the camera's mappings against one another: viewport to ray, screen to ray, and a world
// point back to the viewport.
TEST_F(HeadlessRenderer, MainCameraRaysFollowTheCameraPose) {
  SceneObject* o = world->createObject("Eye");
  o->setTag("MainCamera");
  auto* camera = o->addComponent<Camera>();
  o->setPosition({1, 2, 3});
  // A yaw of 90 degrees turns forward, +z, to +x, which is why the centre ray must point right.
  o->setEulerAngles({0, 90, 0});
  ASSERT_EQ(Camera::main(), camera);
  Ray centre = camera->viewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_EQ(centre.direction, Vector3::right());
  // Screen coordinates are pixels, so the centre is half the size, 640 across at a width of 1280,
  // and must give the same ray as viewport 0.5.
  Ray screen = camera->screenPointToRay({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
  EXPECT_EQ(screen.direction, Vector3::right());
  Vector3 back = camera->worldToViewportPoint(centre.point(10));
  EXPECT_NEAR(back.x, 0.5f, 1e-4);
  EXPECT_NEAR(back.y, 0.5f, 1e-4);
  // Viewport y = 1 is the top edge. The field of view is the full vertical angle, so this ray lies
  // half of it from the centre: 30 degrees for a field of 60.
  Ray top = camera->viewportPointToRay({0.5f, 1, 0});
  EXPECT_NEAR(Vector3::angle(top.direction, centre.direction), camera->fieldOfView / 2, 1e-3);
  // The object keeps its tag, yet a disabled camera no longer counts as the main one.
  camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(HeadlessRenderer, ResolutionQualityAndProbesKeepTheirState) {
  EXPECT_EQ(Screen::width(), 1280);
  // The new size must be readable at once; no frame runs in between.
  Screen::setResolution(960, 540, true);
  EXPECT_EQ(Screen::width(), 960);
  EXPECT_EQ(Screen::height(), 540);
  EXPECT_TRUE(Screen::fullScreen());
  // Sets the multisampling to 0 with the expensive changes applied, the state that the next change
  // of level must leave alone.
  Quality::setLevel(0, true);
  EXPECT_EQ(Quality::level(), 0);
  EXPECT_FALSE(renderer().quality().shadows);
  // Level 7 is clamped to the highest, 2. That level multisamples by 4, but with false the samples
  // stay at the 0 of level 0.
  Quality::setLevel(7, false);
  EXPECT_EQ(Quality::level(), 2);
  EXPECT_EQ(renderer().quality().antiAliasing, 0) << "expensive change left out";

  auto* probe = world->createObject("Probe")->addComponent<ReflectionProbe>();
  probe->mode = ReflectionProbeMode::Realtime;
  // Only asks for a render: the probe stays pending until the next frame carries it out and counts
  // it once.
  probe->render();
  EXPECT_TRUE(probe->pending());
  world.frames(1);
  EXPECT_FALSE(probe->pending());
  EXPECT_EQ(probe->timesRendered(), 1);
}

// The rows run in order on one renderer, so each starts from the settings the row before it left.
TEST_F(HeadlessRenderer, QualityLevelsSetShadowsSamplingAndLights) {
  struct Case {
    int level;
    bool applyExpensive;
    bool shadows, soft;
    int shadowResolution, antiAliasing, pixelLights;
  };
  const Case cases[] = {
      {0, true, false, false, 0, 0, 4},   {1, true, true, false, 1024, 0, 8}, {2, true, true, true, 2048, 4, 8},
      {0, false, false, false, 0, 4, 4},  // keeps the multisampling of level 2 until asked
      {-3, true, false, false, 0, 0, 4},
  };
  for (const Case& c : cases) {
    // Without the expensive changes only the multisampling is held back; going from level 2 to 0
    // still drops shadows and pixel lights at once. The last row clamps -3 to 0 and, applying
    // everything, brings the 4 samples back to 0.
    Quality::setLevel(c.level, c.applyExpensive);
    const QualitySettings& q = renderer().quality();
    SCOPED_TRACE(c.level);
    EXPECT_EQ(q.shadows, c.shadows);
    EXPECT_EQ(q.softShadows, c.soft);
    EXPECT_EQ(q.shadowResolution, c.shadowResolution);
    EXPECT_EQ(q.antiAliasing, c.antiAliasing);
    EXPECT_EQ(q.pixelLights, c.pixelLights);
  }
}

TEST_F(HeadlessRenderer, ContentSetsHowALightCastsShadows) {
  world.load(nlohmann::json::parse(R"({"objects": [
    {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": "Soft"}}]},
    {"name": "Lamp", "components": [{"type": "Light"}]}
  ]})"));
  EXPECT_EQ(world->find("Sun")->getComponent<Light>()->shadows, LightShadows::Soft);
  // The lamp gives no fields, so this is the default: a light casts no shadows unless its content
  // asks for them.
  EXPECT_EQ(world->find("Lamp")->getComponent<Light>()->shadows, LightShadows::None);
  try {
    // An unknown name must be refused with an error that mentions the field, rather than fall back
    // to a default.
    world.load(nlohmann::json::parse(
        R"({"objects": [{"name": "Bad", "components": [{"type": "Light", "fields": {"shadows": "Blurry"}}]}]})"));
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("shadows"), std::string::npos) << e.what();
  }
}

TEST_F(HeadlessRenderer, DebugPhysicsDrawsNothingWithoutAWindow) {
  world->createObject("Eye")->addComponent<Camera>();
  world->createObject("Wall")->addComponent<BoxCollider>();
  world->createObject("Box")->addComponent<MeshRenderer>()->primitive = PrimitiveMesh::Box;
  renderer().setDebugPhysics(true);
  EXPECT_TRUE(renderer().debugPhysics());
  world.frames(2);
  // The wall has a collider but no renderer, so only the box counts. The result is still 1 after
  // two frames because the counts are per frame and do not add up.
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_EQ(renderer().stats().shadowDrawCalls, 0);
}

// Even with nothing drawn, the counts follow the scene: active renderers seen by a camera.
TEST_F(HeadlessRenderer, CountsWhatWouldBeDrawn) {
  SceneObject* eye = world->createObject("Eye");
  eye->addComponent<Camera>();
  for (int i = 0; i < 3; ++i) world->createObject("Box")->addComponent<MeshRenderer>()->primitive = PrimitiveMesh::Box;
  SceneObject* hidden = world->createObject("Hidden");
  hidden->addComponent<MeshRenderer>()->primitive = PrimitiveMesh::Box;
  hidden->setActive(false);
  world.frames(1);
  EXPECT_EQ(renderer().stats().drawCalls, 3);
  // Three boxes of 12 triangles each; the inactive fourth would make it 48.
  EXPECT_EQ(renderer().stats().triangles, 36);
  // There is no picture to save without a window, and the call reports that by its result.
  EXPECT_FALSE(renderer().saveScreenshot(world->app().dataPath / "x.png"));
}

}  // namespace
}  // namespace gloam
