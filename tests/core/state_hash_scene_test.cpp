// The state fingerprint of replays: each part moves with what it covers and with nothing else, and
// the per-object listing names the object that changed.
#include <gtest/gtest.h>

#include <map>

#include "runtime/core/random.h"
#include "runtime/core/state_hash.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Each row of a change table gets a fresh world: hash and listing are taken, one change is
// applied, a frame runs, and both are taken again. The frame is common to all rows, so a row that
// changes nothing shows that time alone moves no part. A second test pins the listing's paths and
// their order.
class Waiter : public Behaviour {
 public:
  Sequence Wait(float s) { co_await seconds(s); }
};

std::map<std::string, std::uint64_t> objectHashes(const World& world) {
  std::map<std::string, std::uint64_t> out;
  // Keyed by path, so a path reported twice would keep just its last hash; the number in brackets
  // keeps twins apart.
  hashEachObject(world, [&](const std::string& path, std::uint64_t hash) { out[path] = hash; });
  return out;
}

struct Change {
  const char* name;
  void (*apply)(World& world, SceneObject& hidden);
  bool objects, sequences, random;
};

const Change kChanges[] = {
    {"InactiveChildMoves", [](World&, SceneObject& hidden) { hidden.setLocalPosition({0, 0, 1e-6f}); }, true, false, false},
    {"InactiveChildTurnsOn", [](World&, SceneObject& hidden) { hidden.setActive(true); }, true, false, false},
    {"ObjectRenamed", [](World&, SceneObject& hidden) { hidden.name = "Other"; }, true, false, false},
    {"SequenceStarts",
     [](World& world, SceneObject&) {
       Waiter* w = world.find("Root")->getComponent<Waiter>();
       // Waits two seconds, far longer than the one frame that follows, so the sequence is still
       // pending when the second hash is taken.
       w->startSequence(w->Wait(2));
     },
     false, true, false},
    {"RandomDraw", [](World&, SceneObject&) { Random::value(); }, false, false, true},
    {"NothingButTime", [](World&, SceneObject&) {}, false, false, false},
};

TEST(StateHash, EachPartMovesWithWhatItCoversAlone) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    TestWorld w;
    // The generator is shared by all worlds, so each row seeds it afresh.
    Random::seed(3);
    SceneObject* root = w->createObject("Root");
    root->addComponent<Waiter>();
    SceneObject* hidden = w->createObject("Hidden");
    hidden->setParent(root);
    hidden->setActive(false);
    w.frames(1);
    const StateHash before = hashState(w.world());
    const auto objectsBefore = objectHashes(w.world());
    change.apply(w.world(), *hidden);
    w.frames(1);
    const StateHash after = hashState(w.world());
    // Comparing with the flag checks both directions: a part that should move and does not fails
    // just as one that moves unasked.
    EXPECT_EQ(before.objects != after.objects, change.objects);
    EXPECT_EQ(before.sequences != after.sequences, change.sequences);
    EXPECT_EQ(before.random != after.random, change.random);
    const auto objectsAfter = objectHashes(w.world());
    EXPECT_EQ(objectsAfter.at("Root[0]"), objectsBefore.at("Root[0]")) << "the root's own part holds only itself";
    EXPECT_EQ(objectsAfter != objectsBefore, change.objects) << "the listing shows what the hash saw";
  }
}

TEST(StateHash, TheListingNamesEveryObjectByItsPathAndPlace) {
  TestWorld w;
  SceneObject* a = w->createObject("A");
  w->createObject("Twin")->setParent(a);
  w->createObject("Twin")->setParent(a);
  w->createObject("B");
  std::vector<std::string> paths;
  hashEachObject(w.world(), [&](const std::string& path, std::uint64_t) { paths.push_back(path); });
  // The number is the place among all siblings, not among namesakes: B is the second root, hence
  // B[1]. Parents come before their children.
  EXPECT_EQ(paths, (std::vector<std::string>{"A[0]", "A[0]/Twin[0]", "A[0]/Twin[1]", "B[1]"}));
}

}  // namespace
}  // namespace gloam::test
