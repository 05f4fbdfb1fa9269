// Scripted input played into a headless world, read by a behaviour through the game's Input calls.
#include <gtest/gtest.h>

#include "runtime/content/registry.h"
#include "runtime/input/input.h"
#include "runtime/input/input_system.h"
#include "support/test_world.h"

namespace gloam::test {

class InputProbe : public Behaviour {
 public:
  std::vector<std::int64_t> actionFrames, pointerFrames;
  std::vector<float> forward, forwardRaw;

 protected:
  void onFrame() override {
    if (Input::keyDown(Key::E)) actionFrames.push_back(Time::frameCount());
    if (Input::pointerDown()) pointerFrames.push_back(Time::frameCount());
    forward.push_back(Input::axis("Vertical"));
    forwardRaw.push_back(Input::axisRaw("Vertical"));
  }
};
GLOAM_REGISTER(InputProbe) { type.base<Behaviour>(); }

namespace {

TEST(InputScene, ScriptedFileDrivesTheGamesInputCalls) {
  TestWorld w;
  w->system<InputSystem>()->loadScript(fixture("input/fixtures/walk.json"));
  auto* probe = w->createObject("probe")->addComponent<InputProbe>();
  w.frames(60);
  EXPECT_EQ(probe->actionFrames, std::vector<std::int64_t>{2});
  EXPECT_EQ(probe->pointerFrames, std::vector<std::int64_t>{40});
  // W held from frame 2 until the frame whose end reaches 0.5 s (frame 29).
  EXPECT_FLOAT_EQ(probe->forwardRaw[1], 0);
  EXPECT_FLOAT_EQ(probe->forwardRaw[2], 1);
  EXPECT_FLOAT_EQ(probe->forwardRaw[28], 1);
  EXPECT_FLOAT_EQ(probe->forwardRaw[29], 0);
  // Smoothed: 3 units a second, so 0.05 a frame, full after 20 frames.
  EXPECT_NEAR(probe->forward[2], 0.05f, 1e-4);
  EXPECT_NEAR(probe->forward[11], 0.5f, 1e-4);
  EXPECT_NEAR(probe->forward[21], 1, 1e-5);
  EXPECT_NEAR(probe->forward[30], 0.9f, 1e-4);
}

TEST(InputScene, AWorldWithoutTheFacilityReadsNothingPressed) {
  World bare;
  EXPECT_FALSE(Input::key(Key::Space));
  EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace gloam::test
