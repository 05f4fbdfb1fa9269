// The small object behaviours an interactable hands its action to, and the flashlight.
#include <gtest/gtest.h>

#include "game/interaction/Flashlight.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/objEnabler.h"
#include "game/interaction/objRemoveable.h"
#include "game/interaction/objStage.h"
#include "game/story/Management.h"
#include "runtime/core/random.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/collider.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "world_rig.h"

namespace gloam::test::world {
namespace {

// The game manager at a given stage and the "Objects" container, then the caller's objects.
json level(json objects, int stage = 3) {
  // Stage 3 is the starting point the tests below count from: a step to the next stage gives 4.
  // The manager carries the name as well as the tag, since objStage looks for the name.
  json all = {object("Management", {component("Management", {{"Stage", stage}})}, {{"tag", "Management"}}),
              object("Objects", json::array(), {{"tag", "Objects"}})};
  for (auto& o : objects) all.push_back(o);
  return {{"objects", all}};
}

// An object with all that the behaviours here ask for, except a PhysicsBody, which a caller adds
// in `more`. It sits at height 1, so a box that drops below 0 has clearly fallen.
json box(const std::string& name, json more) {
  json components = {component("BoxCollider"), component("MeshRenderer", {{"primitive", "Box"}}), component("Interactable")};
  for (auto& c : more) components.push_back(c);
  return object(name, components, {{"position", {0, 1, 0}}});
}

// Goes through the Interactable, not the behaviour, so each test also covers the handing over. The
// name must belong to an active object: find() gives null for one that is switched off or
// destroyed.
void act(TestWorld& w, const std::string& name) { w->find(name)->getComponent<Interactable>()->Action(); }

// A nextStage of zero or less means one past the current stage, so 0 and -2 both lead from 3 to 4;
// a positive value is taken as the stage itself, so 5 gives 5.
struct StageCase {
  const char* name;
  int nextStage;
  int expected;
};

class StageObject : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageObject, MovesTheGameToTheNextOrTheGivenStage) {
  TestWorld w;
  w.load(level({box("Gate", {component("objStage", {{"nextStage", GetParam().nextStage}})})}));
  w.frames(1);
  // The stage is read without running another frame, so the change has to happen within the
  // action.
  act(w, "Gate");
  EXPECT_EQ(w->find("Management")->getComponent<Management>()->Stage, GetParam().expected);
}

// GoogleTest builds the test names from `name`, so each has to be unique in the table and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Table, StageObject,
                         ::testing::Values(StageCase{"ZeroIsTheNext", 0, 4}, StageCase{"NegativeIsTheNext", -2, 4},
                                           StageCase{"GivenStage", 5, 5}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// The manager has the right tag but the name "Manager". A lookup by tag would find it, so the
// logged line and the removed component show that only the name counts.
TEST(SmallInteractables, StageObjectFindsTheManagerByNameOnlyAndLogsWithoutIt) {
  TestWorld w;
  w.load({{"objects", {object("Manager", {component("Management")}, {{"tag", "Management"}}),
                       box("Gate", {component("objStage")})}}});
  w.frames(2);
  EXPECT_TRUE(w.log.contains("Cant Find Management!"));
  EXPECT_EQ(w->find("Gate")->getComponent<objStage>(), nullptr);
}

// Hidden starts switched off, and find() sees active objects only, so getting it back at the end
// is the proof that it was switched on. Key has no sound to wait for and is gone after a single
// frame.
TEST(SmallInteractables, EnablerWithoutASoundGoesAtOnceAndSwitchesItsTargetOn) {
  TestWorld w;
  json target = object("Hidden", json::array(), {{"active", false}});
  w.load(level({box("Key", {component("objEnabler", {{"goToEnable", "Hidden"}})}), target}));
  w.frames(1);
  act(w, "Key");
  w.frames(1);
  EXPECT_EQ(w->find("Key"), nullptr) << "destroyed in the action's frame";
  EXPECT_NE(w->find("Hidden"), nullptr) << "switched on";
}

// The checks stand on both sides of the sound's 1.4 s: after 60 frames (1.0 s) the object must
// still exist, after 90 (1.5 s) it must be gone. A sound of another length needs other frame
// counts.
TEST(SmallInteractables, EnablerWithASoundStaysInvisibleUntilTheSoundEnds) {
  TestWorld w;
  w.load(level({box("Key", {source(nullptr), component("objEnabler", {{"pickupSound", "sounds/knock.wav"}})})}));
  w.frames(1);
  act(w, "Key");
  SceneObject* key = w->find("Key");
  ASSERT_NE(key, nullptr);
  // The renderer and the collider go off within the action, so the key can be neither seen nor hit
  // while the object stays alive for its sound.
  EXPECT_FALSE(key->getComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(key->getComponent<BoxCollider>()->enabled());
  w.frames(60);
  EXPECT_NE(w->find("Key"), nullptr) << "the 1.4 s knock still plays";
  w.frames(30);
  EXPECT_EQ(w->find("Key"), nullptr);
}

TEST(SmallInteractables, RemoveableFallsAwayAndIsSwitchedOffAfterItsTime) {
  TestWorld w;
  w.load(level({box("Plank", {component("PhysicsBody", {{"isKinematic", true}}), component("objRemoveable")})}));
  w.frames(1);
  // The pointer is taken beforehand because find() no longer returns the plank once it is off. It
  // stays valid to the end, as the plank is switched off and not destroyed.
  SceneObject* plank = w->find("Plank");
  act(w, "Plank");
  // The body starts kinematic and must be released for the plank to fall; with its collider off,
  // nothing can catch it on the way. It is still on after 60 frames (1 s) and off by frame 100
  // (about 1.7 s).
  EXPECT_FALSE(plank->getComponent<BoxCollider>()->enabled());
  w.frames(60);
  EXPECT_LT(plank->position().y, 0) << "falling";
  EXPECT_TRUE(plank->activeSelf());
  w.frames(40);
  EXPECT_FALSE(plank->activeSelf());
}

// One incomplete object: the parts it does have, and the log line its behaviour must write. The
// parts go on a plain object, because box() would supply the collider and the renderer that are
// meant to be absent.
struct MissingPart {
  const char* name;
  json components;
  const char* line;
};

class MissingParts : public ::testing::TestWithParam<MissingPart> {};

// Each case holds just one of the two behaviours, so one of the null checks holds from the start
// and the other tests the removal. Checking both lets one body serve the whole table.
TEST_P(MissingParts, LogTheirLineAndRemoveTheBehaviour) {
  TestWorld w;
  w.load(level({object("Thing", GetParam().components)}));
  w.frames(2);
  EXPECT_TRUE(w.log.contains(GetParam().line));
  EXPECT_EQ(w->find("Thing")->getComponent<objRemoveable>(), nullptr);
  EXPECT_EQ(w->find("Thing")->getComponent<objEnabler>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingParts,
    ::testing::Values(MissingPart{"RemoveableWithoutBody", {component("BoxCollider"), component("objRemoveable")},
                                  "Component is missing on Item!"},
                      MissingPart{"RemoveableWithoutCollider", {component("PhysicsBody"), component("objRemoveable")},
                                  "Component is missing on Item!"},
                      MissingPart{"EnablerWithoutRenderer", {component("BoxCollider"), component("objEnabler")},
                                  "Renderer or Collider is missing on Item!"},
                      MissingPart{"EnablerWithoutCollider",
                                  {component("MeshRenderer", {{"primitive", "Box"}}), component("objEnabler")},
                                  "Renderer or Collider is missing on Item!"}),
    [](const ::testing::TestParamInfo<MissingPart>& info) { return std::string(info.param.name); });

TEST(SmallInteractables, SpriteButtonMakesItsListedCalls) {
  TestWorld w;
  // Each call names an object, a component type on it and a method. This one reaches Gate's
  // objStage directly, past Gate's own Interactable, and moves the stage from 3 to 4.
  json calls = json::array({{{"target", "Gate"}, {"type", "objStage"}, {"method", "Action"}}});
  w.load(level({box("Button", {component("objSpriteBtn", {{"myEvent", calls}})}), box("Gate", {component("objStage")})}));
  w.frames(1);
  act(w, "Button");
  EXPECT_EQ(w->find("Management")->getComponent<Management>()->Stage, 4);
}

// The objStage comes last among the parts and asks for stage 7, which the default step to 4 could
// not produce. Reaching 7 shows that the kinds before it do not stop the action.
TEST(SmallInteractables, FieldOnlyKindsLoadAndTheirObjectsStillAct) {
  TestWorld w;
  w.load(level({box("Marks", {component("objTeleporter", {{"targetPosition", {1, 2, 3}}, {"modifyYPosition", true}}),
                              component("objAmmo", {{"_AmmunitionAmount", 6}}), component("objCameraMove"),
                              component("objCrouch", {{"modifyYPositionForCrouch", true}}),
                              component("objStage", {{"nextStage", 7}})})}));
  w.frames(1);
  act(w, "Marks");
  EXPECT_EQ(w->find("Management")->getComponent<Management>()->Stage, 7);
}

class FlashlightScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded before the load, so that the random values drawn from then on repeat from run to run.
    Random::seed(5);
    w.load({{"objects", {object("Torch", {component("Light", {{"intensity", 1.2}}), component("Flashlight")})}}});
    w.frames(1);
    torch = w->find("Torch")->getComponent<Flashlight>();
    light = w->find("Torch")->getComponent<Light>();
  }
  // Runs until the next burst begins; the time it took.
  double untilBurst(double limit = 130) {
    // Steps of 0.1 s keep the long waits cheap but can overshoot, hence the 0.2 s of slack in the
    // checks. The limit of 130 lies above the longest wait of 119, so a burst that never comes
    // fails the upper bound instead of looping forever.
    const double from = Time::time();
    while (!torch->BlinkOn && Time::time() - from < limit) w.frames(1, 0.1f);
    return Time::time() - from;
  }

  TestWorld w;
  Flashlight* torch = nullptr;
  Light* light = nullptr;
};

TEST_F(FlashlightScene, BurstsComeTenToAHundredAndNineteenSecondsApartAndFlickerWithinRange) {
  EXPECT_TRUE(torch->active);
  EXPECT_FLOAT_EQ(torch->origInt, 1.2f);
  for (int burst = 0; burst < 3; ++burst) {
    const double waited = untilBurst();
    EXPECT_GE(waited, 10 - 0.2) << "burst " << burst;
    EXPECT_LE(waited, 119 + 0.2) << "burst " << burst;
    // Back to normal short frames here, so that the flicker is sampled finely. The loop runs until
    // the burst ends, which also starts the next wait from that moment.
    while (torch->BlinkOn) {
      w.frames(1);
      EXPECT_GE(light->intensity, 0);
      EXPECT_LE(light->intensity, 2);
    }
    EXPECT_FLOAT_EQ(light->intensity, 1.2f) << "steady again after the burst";
  }
}

TEST_F(FlashlightScene, SwitchedOffInABurstItStaysDarkAndOnAgainWaitsForANewBurst) {
  untilBurst();
  ASSERT_TRUE(torch->BlinkOn);
  torch->Switch();
  EXPECT_FALSE(torch->active);
  // 600 steps of 0.1 s are a minute of darkness. The light must stay at 0 throughout, with no
  // burst left running.
  w.frames(600, 0.1f);
  EXPECT_EQ(light->intensity, 0);
  EXPECT_FALSE(torch->BlinkOn);
  torch->Switch();
  // Checked before any frame runs: switching on restores the original intensity at once. The
  // minute spent dark does not count towards the next burst, which is again at least 10 s away.
  EXPECT_FLOAT_EQ(light->intensity, 1.2f);
  EXPECT_GE(untilBurst(), 10 - 0.2);
}

}  // namespace
}  // namespace gloam::test::world
