// Real OpenGL under Xvfb: a skinned arm bent by its clip draws where its forearm's joint put it,
// and is drawn when the bend brings it into a view that its unbent mesh lies outside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/content/library.h"
#include "runtime/engine.h"
#include "runtime/render/camera.h"
#include "runtime/render/material.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "skinned_arm.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// A 160 x 120 window looking along +z from the origin at the arm, bent by "Bend" over 1 s.
class SkinnedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    EngineOptions options;
    options.content = content.root();
    options.dataDir = data.path();
    options.headless = false;
    world = createWorld(options);
    renderer = world->system<RenderSystem>();
    ASSERT_TRUE(renderer->drawsPixels());
  }

  // The arm's rig with its shoulder at `at`, drawn flat white, under a camera.
  void place(Vector3 at) {
    json rig = armRig("Bend");
    rig["position"] = {at.x, at.y, at.z};
    ContentLibrary& library = *world->system<ContentLibrary>();
    world->setSceneSource([&library, rig](const std::string&) { return library.loadObjects({{"objects", {rig}}}, "Test"); });
    world->loadSceneNow("Test");
    Screen::setResolution(160, 120, false);
    camera = world->createObject("Camera")->addComponent<Camera>();
    camera->object()->setTag("MainCamera");
    camera->clearColor = Color::black();
    auto* skin = world->find("Rig")->findChild("Arm/Skin")->getComponent<SkinnedMeshRenderer>();
    skin->setMaterial(std::make_shared<Material>(Shader::find("Unlit/Color")));
    skin->material().setColor(Color::white());
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world->frame(1.0f / 60);
  }
  // Whether the arm covers the pixel that a world point shows at.
  bool lit(Vector3 at) {
    const Vector3 p = camera->worldToScreenPoint(at);
    const Color c = renderer->screenImage().readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r + c.g + c.b > 2.5f;
  }

  ArmContent content;
  TempDir data;
  std::unique_ptr<World> world;
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
};

TEST_F(SkinnedDrawing, TheForearmDrawsWhereItsJointTurnedIt) {
  place({0, -1, 4});  // the elbow at (0, 0, 4)
  frames(1);
  EXPECT_TRUE(lit({0, -0.5f, 4})) << "the upper arm";
  EXPECT_TRUE(lit({0, 0.6f, 4})) << "the forearm, upright";
  EXPECT_FALSE(lit({-0.6f, 0, 4}));
  frames(70);
  EXPECT_TRUE(lit({0, -0.5f, 4})) << "the upper arm stays";
  EXPECT_FALSE(lit({0, 0.6f, 4})) << "nothing left where the forearm stood";
  EXPECT_TRUE(lit({-0.6f, 0, 4})) << "the forearm, turned to the left";
  EXPECT_TRUE(lit({-0.9f, 0.1f, 4}));
  EXPECT_FALSE(lit({-1.3f, 0, 4})) << "past the hand";
}

// With a wall behind it, the depth pre-pass lays down the arm's depths too: they must be those of
// the bent pose, or the wall would be missing where the unbent forearm stood.
TEST_F(SkinnedDrawing, BeforeAWallTheBentArmHidesOnlyWhatItCovers) {
  place({0, -1, 4});
  auto* wall = world->createObject("Wall")->addComponent<MeshRenderer>();
  wall->primitive = PrimitiveMesh::Box;
  wall->object()->setPosition({0, 0, 6});
  wall->object()->setLocalScale({6, 6, 0.2f});
  wall->setMaterial(std::make_shared<Material>(Shader::find("Unlit/Color")));
  wall->material().setColor({0.5f, 0.5f, 0.5f});
  frames(70);
  EXPECT_TRUE(lit({-0.6f, 0, 4})) << "the forearm, turned to the left";
  const Vector3 p = camera->worldToScreenPoint({0, 0.6f, 4});
  const Color c = renderer->screenImage().readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_NEAR(c.r, 0.5f, 0.02f) << "the wall, where the unbent forearm stood";
}

// At 4 m the view reaches 3.08 m to the right: the upright arm at x 3.5 lies outside it, and the
// bent forearm reaches back in to x 2.5.
TEST_F(SkinnedDrawing, ABendIntoTheViewIsDrawnThoughTheUnbentMeshLiesOutside) {
  place({3.5f, -1, 4});
  frames(1);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  frames(70);
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_TRUE(lit({2.8f, 0, 4}));
}

}  // namespace
}  // namespace gloam::test
