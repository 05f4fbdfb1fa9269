// The Workshop level as a player meets it: the drawer, its lock buttons, the lamp, the vase, the
// fuse, the walker, the gong and the alarm clock, each acted on through its interactable.
#include <gtest/gtest.h>

#include "game/interaction/Interactable.h"
#include "game/interaction/Interactions.h"
#include "game/world/AlarmClock.h"
#include "game/world/objDrawer.h"
#include "runtime/physics/sphere_collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/light.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// Loads the Workshop level afresh for each test and works its objects by scene path. SetUp loads
// the scene and runs two frames; act then finds an object and calls its Interactable's Action(),
// and most effects are read after stepping some frames. A failed ASSERT in act leaves only act, so
// the test body carries on after it. Each test has its own fixture and world, so what one test
// smashes, locks or uses up does not reach the next.
class WorkshopScene : public ::testing::Test {
 protected:
  void SetUp() override {
    w->loadSceneNow("Workshop");
    w.frames(2);
  }
  void act(const std::string& path) {
    SceneObject* o = w->find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_NE(o->getComponent<Interactable>(), nullptr) << path;
    o->getComponent<Interactable>()->Action();
  }

  TestWorld w;
};

TEST_F(WorkshopScene, LoadsWithoutComplaints) {
  w.frames(60);
  // The search is case sensitive, so both spellings of the word are looked for.
  for (const std::string& line : w.log.lines()) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    EXPECT_EQ(line.find("Missing"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cant"), std::string::npos) << line;
  }
}

TEST_F(WorkshopScene, TheDrawerOpensLocksAndUnlocksFromItsButtons) {
  auto& drawer = *w->find("Furniture/Drawer")->getComponent<objDrawer>();
  act("Furniture/Drawer");
  w.frames(60);
  EXPECT_TRUE(drawer._State);
  act("Furniture/Drawer");
  w.frames(60);
  EXPECT_FALSE(drawer._State);
  act("Furniture/LockButton");
  act("Furniture/Drawer");
  w.frames(30);
  EXPECT_FALSE(drawer._State) << "locked";
  act("Furniture/UnlockButton");
  act("Furniture/Drawer");
  // No frames are stepped before this check: _State has to change within the Action() call itself.
  EXPECT_TRUE(drawer._State);
}

TEST_F(WorkshopScene, TheSwitchDarkensTheRoomAndLightsItAgain) {
  auto& bulb = *w->find("Furniture/LampSwitch/Lamp/Bulb")->getComponent<Light>();
  act("Furniture/LampSwitch");
  EXPECT_FALSE(bulb.enabled());
  act("Furniture/LampSwitch");
  EXPECT_TRUE(bulb.enabled());
  EXPECT_FLOAT_EQ(bulb.intensity, 1.5f);
}

TEST_F(WorkshopScene, AHardThrowSmashesTheVase) {
  SceneObject* ball = w->createObject("Stone");
  // Starts one unit short of the vase along z and flies at 10 units a second, without gravity so
  // that it keeps its height. It needs about 0.1 s, 6 frames of 1/60 s, out of the 30 given.
  ball->setPosition(w->find("Furniture/Vase")->position() + Vector3(0, 0, -1));
  ball->addComponent<SphereCollider>()->radius = 0.08f;
  auto* body = ball->addComponent<PhysicsBody>();
  body->useGravity = false;
  body->setVelocity({0, 0, 10});
  w.frames(30);
  EXPECT_EQ(w->find("Furniture/Vase"), nullptr);
}

TEST_F(WorkshopScene, TheFuseVanishesAndItsLampComesOn) {
  act("Furniture/FuseBox/Fuse");
  EXPECT_NE(w->find("Furniture/FuseBox/Lit"), nullptr);
  w.frames(30);
  EXPECT_EQ(w->find("Furniture/FuseBox/Fuse"), nullptr);
}

TEST_F(WorkshopScene, TheFigurineGoesOntoItsShelfAndThePhotographCanBeWatched) {
  act("Furniture/PlacementSpot/Figurine");
  w.frames(120);
  act("Furniture/PlacementSpot/Shelf");
  w.frames(120);
  EXPECT_NE(w->find("Furniture/PlacementSpot/Shelf/Figurine"), nullptr);
  act("Furniture/Photograph");
  EXPECT_TRUE(w->findWithTag("Playr")->getComponentInChildren<Interactions>(true)->_Watching);
}

TEST_F(WorkshopScene, TheWalkerCrossesTheRoomAndTheGongAndTheAlarmClockSound) {
  const auto& gong = *w->find("Ambience/Gong")->getComponent<AudioSource>();
  bool struck = false;
  // Stepped one frame at a time to catch the strike, for at most 21 * 60 = 1260 frames. The clock
  // and walker checks below rely on the time spent here, as both need more than 10 s of the level
  // to have passed.
  for (int frame = 0; frame < 21 * 60 && !struck; ++frame) {
    w.frames(1);
    struck = gong.isPlaying();
  }
  EXPECT_TRUE(struck) << "the gong strikes 20 s in";
  auto& clock = *w->find("Ambience/AlarmClock")->getComponent<AlarmClock>();
  EXPECT_TRUE(clock.AlarmActive) << "rings from 10 s in";
  act("Ambience/AlarmClock");
  EXPECT_FALSE(clock.AlarmActive) << "silenced by acting on it";
  EXPECT_EQ(w->find("Figures/WalkerGroup"), nullptr) << "8 m at 0.8 m/s: gone after 10 s";
}

}  // namespace
}  // namespace gloam::test::world
