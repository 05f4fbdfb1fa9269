/*
 * Checks coroutine sequences: in which frame each step runs, how the waits measure time, and what
 * ends a sequence early. A test passes one of the coroutines below to startSequence, which runs it
 * up to its first wait, then advances the world and compares the steps written. The behaviour that
 * starts a sequence owns it, even when the coroutine belongs to another.
 */
#include <gtest/gtest.h>

#include "runtime/content/registry.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Steps write to a journal so the tests see exactly when each one ran.
class Stepper : public Behaviour {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Sequence Waits(float s) {
    steps.push_back("begin");
    co_await seconds(s);
    steps.push_back("after " + std::to_string(Time::frameCount()));
  }
  // The name is taken by value because the coroutine outlives the call: a reference to the
  // caller's temporary string would dangle after the first wait.
  Sequence Frames(int n, std::string name) {
    for (int i = 0; i < n; ++i) {
      steps.push_back(name + std::to_string(i));
      co_await nextFrame();
    }
  }
  Sequence Flagged() {
    co_await until([this] { return flag; });
    steps.push_back("flag " + std::to_string(Time::frameCount()));
  }
  Sequence Outer() {
    steps.push_back("outer");
    co_await Frames(2, "inner");
    steps.push_back("outer done");
  }
  Sequence StopsItself() {
    steps.push_back("one");
    // A coroutine can be destroyed only while suspended, so this step runs on to the next co_await
    // and ends there.
    stopAllSequences();
    co_await nextFrame();
    steps.push_back("never");
  }
  Sequence Real(float s) {
    co_await realSeconds(s);
    steps.push_back("real " + std::to_string(Time::frameCount()));
  }
};

class Sequences : public ::testing::Test {
 protected:
  Stepper* make(const std::string& name = "s") { return world->createObject(name)->addComponent<Stepper>(); }
  TestWorld world;
};

TEST_F(Sequences, FirstStepRunsInsideTheCall) {
  Stepper* s = make();
  s->startSequence(s->Frames(3, "f"));
  EXPECT_EQ(s->steps, (std::vector<std::string>{"f0"}));
  world.frames(1);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"f0", "f1"}));
}

TEST_F(Sequences, SecondsCountScaledGameTime) {
  struct Case {
    float scale;
    float wait;
    int frames;  // frames until the wait is over at 1/60 s real time
  };
  // Frames are wait / scale * 60: 0.1 s at half speed is 0.2 s of real time, 12 frames, and 0.0001
  // s at 0.00001 is 10 s, 600 frames. A wait of zero still gives way until the next frame.
  for (Case c : {Case{1, 0.1f, 6}, Case{1, 0, 1}, Case{0.5f, 0.1f, 12}, Case{0.00001f, 0.0001f, 600}}) {
    TestWorld w;
    Time::setTimeScale(c.scale);
    auto* s = w->createObject("s")->addComponent<Stepper>();
    w.frames(1);
    std::int64_t start = Time::frameCount();
    s->startSequence(s->Waits(c.wait));
    w.frames(c.frames - 1);
    EXPECT_EQ(s->steps.size(), 1u) << "scale " << c.scale << " wait " << c.wait;
    w.frames(1);
    ASSERT_EQ(s->steps.size(), 2u) << "scale " << c.scale << " wait " << c.wait;
    // The first frame run after the start still sees the count start, so the n-th sees start + n -
    // 1.
    EXPECT_EQ(s->steps[1], "after " + std::to_string(start + c.frames - 1));
  }
}

TEST_F(Sequences, RealSecondsIgnoreTheTimeScale) {
  Stepper* s = make();
  Time::setTimeScale(0.00001f);
  // 0.1 s of real time is six frames; counted in game time at this scale it would take 600,000.
  s->startSequence(s->Real(0.1f));
  world.frames(5);
  EXPECT_TRUE(s->steps.empty());
  world.frames(1);
  EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Sequences, UntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
  Stepper* s = make();
  s->startSequence(s->Flagged());
  world.frames(3);
  EXPECT_TRUE(s->steps.empty());
  s->flag = true;
  world.frames(1);
  // The count begins at 0, so the fourth frame is number 3.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"flag 3"}));
  s->startSequence(s->Flagged());
  // With the flag already set, the sequence runs to its end inside startSequence, with no frame
  // between.
  EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(Sequences, StopByHandleAndStopAll) {
  Stepper* s = make();
  SequenceHandle a = s->startSequence(s->Frames(5, "a"));
  s->startSequence(s->Frames(5, "b"));
  EXPECT_EQ(s->runningSequences(), 2);
  s->stopSequence(a);
  world.frames(1);
  // Both first steps ran at the start; after the stop only b goes on.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"a0", "b0", "b1"}));
  s->stopSequence(a);  // a stale handle is harmless
  s->stopAllSequences();
  world.frames(2);
  EXPECT_EQ(s->steps.size(), 3u);
  EXPECT_EQ(s->runningSequences(), 0);
}

TEST_F(Sequences, AStopInsideItsOwnStepEndsItAtTheNextWait) {
  Stepper* s = make();
  s->startSequence(s->StopsItself());
  world.frames(2);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"one"}));
  EXPECT_EQ(s->runningSequences(), 0);
}

TEST_F(Sequences, EndWithTheOwnersObjectButNotWithItsEnabledFlag) {
  Stepper* s = make();
  s->startSequence(s->Frames(10, "f"));
  s->setEnabled(false);
  world.frames(1);
  // f0 came at the start and f1 in this frame, although the behaviour is disabled.
  EXPECT_EQ(s->steps.size(), 2u);
  s->object()->setActive(false);
  EXPECT_EQ(s->runningSequences(), 0);
  // Switching the object off ended the sequence for good; switching it on again does not resume
  // it.
  s->object()->setActive(true);
  world.frames(2);
  EXPECT_EQ(s->steps.size(), 2u);

  s->startSequence(s->Frames(10, "g"));
  // The object goes within the frames below, so s must not be used after them.
  destroy(s->object());
  world.frames(3);
  EXPECT_EQ(find("s"), nullptr);
}

TEST_F(Sequences, ASequenceStartedForAnotherBehaviourBelongsToTheStarter) {
  Stepper* starter = make("starter");
  Stepper* other = make("other");
  // The steps are written into other, so other must stay alive as long as the starter runs this.
  starter->startSequence(other->Frames(10, "x"));
  EXPECT_EQ(starter->runningSequences(), 1);
  EXPECT_EQ(other->runningSequences(), 0);
  other->object()->setActive(false);
  world.frames(1);
  EXPECT_EQ(other->steps.size(), 2u);  // still running: its owner is active
  starter->object()->setActive(false);
  world.frames(1);
  EXPECT_EQ(other->steps.size(), 2u);
}

TEST_F(Sequences, SeveralRunAtOnceAndNestedOnesRunToTheirEnd) {
  Stepper* s = make();
  s->startSequence(s->Outer());
  s->startSequence(s->Frames(2, "p"));
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer", "inner0", "p0"}));
  world.frames(3);
  // Sequences step in the order they were started, so inner1 comes before p1. The outer one goes
  // on only once the inner loop has waited out its last frame.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"outer", "inner0", "p0", "inner1", "p1", "outer done"}));
  EXPECT_EQ(s->runningSequences(), 0);
}

}  // namespace
}  // namespace gloam::test
