#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/recorder.h"
#include "runtime/core/sequence.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using DestroyJournal = std::vector<std::string>;

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

std::string childNames(const SceneObject& parent) {
  std::vector<std::string> names;
  for (const auto& c : parent.children()) names.push_back(c->name);
  return join(names);
}

std::string rootNames(const World& world) {
  std::vector<std::string> names;
  for (const auto& r : world.roots()) names.push_back(r->name);
  return join(names);
}

// A recorder whose destroyed callback looks at the scene around it and changes it: it notes the
// children of its parent and its own place among them, then destroys and moves what it is told.
class Bystander : public Recorder {
 public:
  std::vector<Ref<SceneObject>> destroys;
  Ref<SceneObject> delayedDestroy;
  Ref<SceneObject> movesToRoot;

 protected:
  void onDestroy() override {
    note("sees " + childNames(*object()->parent()) + " at " + std::to_string(object()->siblingIndex()));
    Recorder::onDestroy();
    for (SceneObject* o : destroys) destroy(o);
    destroy(delayedDestroy.get(), 1.0f);
    if (SceneObject* o = movesToRoot.get()) o->setParent(nullptr);
  }
};

class Destruction : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  template <class T = Recorder>
  T* make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = world->createObject(name);
    if (parent) o->setParent(parent, false);
    T* recorder = o->addComponent<T>();
    recorder->recordFrames = false;
    return recorder;
  }
  TestWorld world;
};

// Destroys a scattered part of a parent's children and of the roots each frame, with moves
// between the two lists and new children between the destructions, and checks both orders
// against a plain list of names.
TEST_F(Destruction, ChildrenAndRootsKeepTheirOrderThroughManyDestructions) {
  SceneObject* parent = world->createObject("parent");
  std::vector<std::string> children, roots = {"parent"};
  int made = 0;
  auto addChild = [&] {
    std::string name = "c" + std::to_string(made++);
    world->createObject(name)->setParent(parent, false);
    children.push_back(name);
  };
  for (int i = 0; i < 300; ++i) addChild();
  for (int i = 0; i < 100; ++i) roots.push_back(world->createObject("r" + std::to_string(i))->name);

  std::mt19937 shuffle(7);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Two children out to the roots and two roots in under the parent, before anything goes.
    for (int i = 0; i < 2; ++i) {
      std::string out = children[static_cast<std::size_t>(5 + 11 * i)];
      world->find(out)->setParent(nullptr, false);
      std::erase(children, out);
      roots.push_back(out);
      std::string in = roots[static_cast<std::size_t>(3 + 7 * i)];
      world->find(in)->setParent(parent, false);
      std::erase(roots, in);
      children.push_back(in);
    }
    std::vector<std::string> doomed;
    for (std::size_t i = 0; i < children.size(); i += 3) doomed.push_back(children[i]);
    for (std::size_t i = 1; i < roots.size(); i += 4) doomed.push_back(roots[i]);
    std::shuffle(doomed.begin(), doomed.end(), shuffle);
    for (const std::string& name : doomed) destroy(world->find(name));
    for (int i = 0; i < 10; ++i) addChild();
    world.frames(1);
    for (const std::string& name : doomed) {
      std::erase(children, name);
      std::erase(roots, name);
    }

    EXPECT_EQ(childNames(*parent), join(children));
    EXPECT_EQ(rootNames(world.world()), join(roots));
    ASSERT_EQ(parent->childCount(), static_cast<int>(children.size()));
    for (int i = 0; i < parent->childCount(); ++i) {
      EXPECT_EQ(parent->child(i)->name, children[static_cast<std::size_t>(i)]);
      EXPECT_EQ(parent->child(i)->siblingIndex(), i);
    }
  }
}

TEST_F(Destruction, AParentAndItsChildrenGoingInOneFrameGoOnceEachInTheOrderOfTheCalls) {
  struct Case {
    std::vector<std::string> destroyed;
    DestroyJournal journal;
    std::string left;  // the children of p afterwards, or "gone"
  };
  const DestroyJournal p = {"p:disable", "p:destroy"}, a = {"a:disable", "a:destroy"},
                       b = {"b:disable", "b:destroy"}, b1 = {"b1:disable", "b1:destroy"},
                       c = {"c:disable", "c:destroy"};
  auto cat = [](std::initializer_list<DestroyJournal> parts) {
    DestroyJournal out;
    for (const DestroyJournal& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  const Case cases[] = {
      {{"p", "b"}, cat({p, a, b, b1, c}), "gone"},
      {{"b", "p"}, cat({b, b1, p, a, c}), "gone"},
      {{"b1", "b", "b1"}, cat({b1, b}), "a c"},
      {{"c", "b1", "a"}, cat({c, b1, a}), "b"},
      {{"b1", "p", "a"}, cat({b1, p, a, b, c}), "gone"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(join(k.destroyed));
    Ref<SceneObject> root = make("p")->object();
    make("a", root);
    SceneObject* bObject = make("b", root)->object();
    make("b1", bObject);
    make("c", root);
    world.frames(1);
    journal().clear();
    for (const std::string& name : k.destroyed) destroy(world->find(name));
    world.frames(1);
    EXPECT_EQ(journal(), k.journal);
    EXPECT_EQ(root ? childNames(*root) : "gone", k.left);
    if (root) destroy(root.get());
    world.frames(1);
  }
}

// What a destroyed callback sees is the scene with everything destroyed before it gone, and what
// it destroys goes in the same frame end, after what was already going.
TEST_F(Destruction, DestroyedCallbacksSeeTheSceneAsItStandsAndWhatTheyDestroyGoesInTheSameFrameEnd) {
  SceneObject* parent = world->createObject("p");
  auto* a = make<Bystander>("a", parent);
  make("b", parent);
  auto* c = make<Bystander>("c", parent);
  make("d", parent);
  Ref<Recorder> e = make("e");
  Ref<Recorder> f = make("f");
  a->destroys = {e->object(), c->object()};
  a->movesToRoot = world->find("p/d");
  c->destroys = {a->object(), c->object()};
  c->delayedDestroy = f->object();
  world.frames(1);
  journal().clear();

  destroy(a->object());
  destroy(c->object());
  world.frames(1);
  EXPECT_EQ(journal(), (DestroyJournal{"a:disable", "a:sees a b c d at 0", "a:destroy", "c:disable",
                                       "c:sees b c at 1", "c:destroy", "e:disable", "e:destroy"}));
  EXPECT_EQ(childNames(*parent), "b");
  EXPECT_EQ(rootNames(world.world()), "p f d");
  EXPECT_FALSE(e);
  EXPECT_TRUE(f);
  world.frames(60);
  EXPECT_FALSE(f);
}

// Many owners, each with two sequences, some stopped by hand first, and one running a sequence
// on another's object; destroying a scattered half ends their sequences and no other.
TEST_F(Destruction, SequencesEndWithTheirDestroyedOwnersAlone) {
  struct Counting : Behaviour {
    Sequence Count(int& into) {
      for (;;) {
        ++into;
        co_await nextFrame();
      }
    }
  };
  constexpr int kOwners = 60;
  std::vector<int> ticks(kOwners * 2, 0);
  std::vector<Counting*> owners;
  for (int i = 0; i < kOwners; ++i) {
    auto* owner = world->createObject("o" + std::to_string(i))->addComponent<Counting>();
    SequenceHandle first = owner->startSequence(owner->Count(ticks[static_cast<std::size_t>(2 * i)]));
    owner->startSequence(owner->Count(ticks[static_cast<std::size_t>(2 * i + 1)]));
    if (i % 5 == 0) owner->stopSequence(first);
    owners.push_back(owner);
  }
  std::vector<int> doomed;
  for (int i = 0; i < kOwners; i += 2) doomed.push_back((i * 7 + 2) % kOwners);
  int borrowed = 0;
  owners[static_cast<std::size_t>(doomed[3])]->startSequence(owners[1]->Count(borrowed));
  world.frames(1);

  for (int i : doomed) destroy(owners[static_cast<std::size_t>(i)]->object());
  world.frames(1);
  const std::vector<int> before = ticks;
  const int borrowedBefore = borrowed;
  world.frames(3);
  EXPECT_EQ(borrowed, borrowedBefore);
  for (int i = 0; i < kOwners; ++i) {
    SCOPED_TRACE("owner " + std::to_string(i));
    const bool gone = std::find(doomed.begin(), doomed.end(), i) != doomed.end();
    for (int k = 0; k < 2; ++k) {
      const auto slot = static_cast<std::size_t>(2 * i + k);
      const bool stoppedByHand = k == 0 && i % 5 == 0;
      EXPECT_EQ(ticks[slot] - before[slot], gone || stoppedByHand ? 0 : 3);
    }
    if (!gone) {
      EXPECT_EQ(owners[static_cast<std::size_t>(i)]->runningSequences(), i % 5 == 0 ? 1 : 2);
    }
  }
}

}  // namespace
}  // namespace gloam::test
