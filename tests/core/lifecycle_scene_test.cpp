/*
 * Pins down when behaviour callbacks run and in what order, from creation through frames to
 * disabling and destruction. Each test adds recorders to a world, switches, destroys or steps
 * them, and compares the shared journal with the exact list expected. Clearing the journal midway
 * limits the next comparison to what happened since.
 */
#include <gtest/gtest.h>

#include "core/recorder.h"
#include "runtime/content/registry.h"
#include "support/test_world.h"

namespace gloam::test {
GLOAM_REGISTER(Recorder) { type.base<Behaviour>().field("recordFrames", &Recorder::recordFrames); }

namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal outlives each test, so entries of an earlier one would otherwise still be in it.
  void SetUp() override { journal().clear(); }
  Recorder* make(const std::string& label, SceneObject* parent = nullptr) {
    SceneObject* o = world->createObject(label);
    // Parented before the recorder is added: under a switched-off parent, adding it then writes
    // neither create nor enable.
    if (parent) o->setParent(parent, false);
    return o->addComponent<Recorder>();
  }
  TestWorld world;
};

TEST_F(Lifecycle, CallbacksComeInTheFrameOrder) {
  make("a");
  // Create and enable come from adding the component, before any frame; start waits for the first
  // frame.
  EXPECT_EQ(journal(), (Journal{"a:create", "a:enable"}));
  journal().clear();
  // 1/50 s frames: exactly one fixed step each.
  world.frames(1, 0.02f);
  EXPECT_EQ(journal(), (Journal{"a:start", "a:fixed", "a:frame", "a:after"}));
  journal().clear();
  world.frames(1, 0.02f);
  EXPECT_EQ(journal(), (Journal{"a:fixed", "a:frame", "a:after"}));
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
  Recorder* r = make("a");
  world.frames(1);
  journal().clear();
  world.frames(6);  // 0.1 s at 1/60 s is five steps of 0.02 s
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:fixed"), 5);
  Time::setTimeScale(0.5f);
  journal().clear();
  // 12 frames are 0.2 s of real time, 0.1 s at half speed: five fixed steps again.
  world.frames(12);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:fixed"), 5);
  // Frame time is capped at a third of a second before scaling.
  Time::setTimeScale(1);
  world.frames(1, 5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  (void)r;
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstSwitchedOn) {
  SceneObject* parent = world->createObject("parent");
  parent->setActive(false);
  make("child", parent);
  EXPECT_TRUE(journal().empty());
  world.frames(1);
  EXPECT_TRUE(journal().empty());
  parent->setActive(true);
  EXPECT_EQ(journal(), (Journal{"child:create", "child:enable"}));
  journal().clear();
  world.frames(1);
  EXPECT_EQ(journal().front(), "child:start");
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled) {
  Recorder* r = make("a");
  r->setEnabled(false);
  world.frames(2);
  // Enable was already written when the component was added; the start, still pending, is held
  // back for as long as the behaviour is disabled.
  EXPECT_EQ(journal(), (Journal{"a:create", "a:enable", "a:disable"}));
  journal().clear();
  r->setEnabled(true);
  world.frames(1, 0.02f);
  EXPECT_EQ(journal(), (Journal{"a:enable", "a:start", "a:fixed", "a:frame", "a:after"}));
}

// Behaviours leave the pending starts where they stand and join again at the end.
TEST_F(Lifecycle, BehavioursThatLeaveBeforeTheirStartStartOnlyIfTheyCameBack) {
  std::vector<Recorder*> r;
  for (const char* label : {"a", "b", "c", "d", "e"}) r.push_back(make(label));
  for (Recorder* each : r) each->recordFrames = false;
  // The pending starts are a b c d e. With b, d and a gone, c and e are left; b comes back behind
  // them, giving c, e, b. Later a and d return in that order and start in it.
  r[1]->object()->setActive(false);
  r[3]->setEnabled(false);
  r[0]->object()->setActive(false);
  r[1]->object()->setActive(true);
  journal().clear();
  world.frames(1);
  EXPECT_EQ(journal(), (Journal{"c:start", "e:start", "b:start"}));
  journal().clear();
  r[0]->object()->setActive(true);
  r[3]->setEnabled(true);
  world.frames(2);
  EXPECT_EQ(journal(), (Journal{"a:enable", "d:enable", "a:start", "d:start"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameOrTheDelay) {
  Recorder* r = make("a");
  world.frames(1);
  Ref<Recorder> ref = r;
  destroy(r->object());
  EXPECT_TRUE(ref);
  journal().clear();
  world.frames(1, 0.02f);
  // A destroyed object still gets its full last frame; disable and destroy follow after it.
  EXPECT_EQ(journal(), (Journal{"a:fixed", "a:frame", "a:after", "a:disable", "a:destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(find("a"), nullptr);

  Ref<Recorder> later = make("b");
  destroy(later->object(), 0.5f);
  // 29 frames are about 0.483 s, short of the delay, and 31 are about 0.517 s, past it. The 30th
  // lands on 0.5 s itself, where rounding could decide, so it is not checked alone.
  world.frames(29);
  EXPECT_TRUE(later);
  world.frames(2);
  EXPECT_FALSE(later);
}

TEST_F(Lifecycle, RemovingAComponentTakesEffectAtTheEndOfTheFrame) {
  Recorder* r = make("a");
  SceneObject* o = r->object();
  world.frames(1);
  // Passed as a component, so only the recorder goes and its object stays in the scene.
  destroy(static_cast<Component*>(r));
  EXPECT_NE(o->getComponent<Recorder>(), nullptr);
  world.frames(1);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_NE(find("a"), nullptr);
}

TEST_F(Lifecycle, PauseAndQuitReachLiveBehaviours) {
  make("a");
  make("b")->setEnabled(false);
  journal().clear();
  world->pause(true);
  world->pause(false);
  world->quit();
  // Pause and quit are delivered inside the calls, without a frame, and the disabled b gets none
  // of them.
  EXPECT_EQ(journal(), (Journal{"a:pause", "a:resume", "a:quit"}));
}

TEST_F(Lifecycle, SwitchingOffRunsDisableDownTheTree) {
  Recorder* p = make("p");
  make("c", p->object());
  journal().clear();
  p->object()->setActive(false);
  EXPECT_EQ(journal(), (Journal{"p:disable", "c:disable"}));
  // The child still exists, but find does not return an object under a switched-off parent.
  EXPECT_FALSE(find("c"));
}

}  // namespace
}  // namespace gloam::test
