// Real OpenGL under Xvfb: the physics debug view draws collider edges, trigger edges and the
// navigation mesh over the scene, and nothing while switched off.
#include <gtest/gtest.h>

#include "gl_scene.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/box_collider.h"

namespace gloam {
namespace {

class DebugPhysics : public test::GlScene {
 protected:
  BoxCollider* collider(Vector3 at, Vector3 size, bool trigger) {
    SceneObject* o = world_->createObject(trigger ? "Zone" : "Wall");
    o->isStatic = true;
    o->setPosition(at);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }

  struct Counts {
    int green = 0, yellow = 0, blue = 0;
  };
  // Pixels by colour, in the left or right half of the screen (or both).
  Counts count(int fromX, int toX) {
    frame();
    std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
    Counts c;
    for (int y = 0; y < 120; ++y)
      for (int x = fromX; x < toX; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 160 + x) * 4];
        if (p[1] > 150 && p[0] < 100 && p[2] < 100) ++c.green;
        if (p[0] > 150 && p[1] > 150 && p[2] < 100) ++c.yellow;
        if (p[2] > 60 && p[2] > p[0] + 30 && p[2] > p[1] + 20) ++c.blue;
      }
    return c;
  }
};

TEST_F(DebugPhysics, CollidersGreenTriggersYellowOnlyWhileOn) {
  collider({-1.5f, 0, 5}, {1, 1, 1}, false);
  collider({1.5f, 0, 5}, {1, 1, 1}, true);
  Counts off = count(0, 160);
  EXPECT_EQ(off.green + off.yellow + off.blue, 0);
  renderer_->setDebugPhysics(true);
  Counts left = count(0, 80), right = count(80, 160);
  EXPECT_GT(left.green, 20);
  EXPECT_EQ(left.yellow, 0);
  EXPECT_GT(right.yellow, 20);
  EXPECT_EQ(right.green, 0);
  renderer_->setDebugPhysics(false);
  Counts again = count(0, 160);
  EXPECT_EQ(again.green + again.yellow, 0);
}

TEST_F(DebugPhysics, NavigationMeshShowsTranslucentOverTheScene) {
  // A floor below the view: its walkable top shows in the lower half.
  collider({0, -1.5f, 5}, {6, 1, 6}, false);
  auto* nav = world_->system<Navigation>();
  nav->build();
  ASSERT_TRUE(nav->hasMesh());
  renderer_->setDebugPhysics(true);
  Counts shown = count(0, 160);
  EXPECT_GT(shown.blue, 200);
  // Translucent: a red slab under the floor's top still shows through, tinted.
  box({0, -1.2f, 5}, Color::red(), "Unlit/Color")->object()->setLocalScale({4, 0.1f, 4});
  auto tinted = [&] {
    frame();
    std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
      if (pixels[i] > 120 && pixels[i + 2] > 50) ++count;
    return count;
  };
  EXPECT_GT(tinted(), 50);
  renderer_->setDebugPhysics(false);
  EXPECT_EQ(tinted(), 0);
}

// Render draws what any facility puts in the list, in the colours it gives.
class MagentaCross : public System, public DebugDrawSource {
 public:
  void debugDraw(DebugDrawList& list) override {
    list.lines.push_back({{-1, 0, 5}, {1, 0, 5}, Color(1, 0, 1, 1)});
    list.lines.push_back({{0, -1, 5}, {0, 1, 5}, Color(1, 0, 1, 1)});
  }
};

TEST_F(DebugPhysics, AnyFacilityFillsTheListInItsOwnColours) {
  world_->addSystem<MagentaCross>();
  renderer_->setDebugPhysics(true);
  frame();
  std::vector<std::uint8_t> pixels = renderer_->screenImage().readPixels();
  int magenta = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    if (pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] > 200) ++magenta;
  EXPECT_GT(magenta, 40);
}

}  // namespace
}  // namespace gloam
