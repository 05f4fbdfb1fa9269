/*
 * Checks that component searches down a tree pass over what is switched off or lies under a
 * switched-off ancestor, unless called with true. Both tests hand the same chain of four to one
 * set of checks, once with the objects in a world and once detached, so both must give the same
 * answers. The checks switch the shelf on, so a tree serves for one run.
 */
#include <gtest/gtest.h>

#include "core/recorder.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// Room > Shelf (switched off) > Box > Lid, each with a recorder.
struct Tree {
  SceneObject* room;
  SceneObject* shelf;
  SceneObject* box;
  SceneObject* lid;
};

// The pointers returned own nothing: the objects must outlive the tree, held by the world or by
// the detached room.
Tree build(SceneObject& room, SceneObject& shelf, SceneObject& box, SceneObject& lid) {
  for (SceneObject* o : {&room, &shelf, &box, &lid}) o->addComponent<Recorder>();
  shelf.setActive(false);
  return {&room, &shelf, &box, &lid};
}

void expectOnlyTheActivePartFound(const Tree& t) {
  EXPECT_EQ(t.box->getComponentInChildren<Recorder>(), nullptr) << "the box lies under a switched-off shelf";
  EXPECT_TRUE(t.lid->getComponentsInChildren<Recorder>().empty());
  EXPECT_EQ(t.room->getComponentsInChildren<Recorder>().size(), 1u) << "the room itself, not the shelf's subtree";
  // The search starts at the box itself, so with switched-off objects let in it finds the box's
  // own recorder, not the lid's.
  EXPECT_EQ(t.box->getComponentInChildren<Recorder>(true), t.box->getComponent<Recorder>());
  EXPECT_EQ(t.box->getComponentsInChildren<Recorder>(true).size(), 2u);
  t.shelf->setActive(true);
  EXPECT_EQ(t.box->getComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(t.room->getComponentsInChildren<Recorder>().size(), 4u);
}

TEST(ComponentQueries, InChildrenSkipsEverythingUnderASwitchedOffAncestorInTheScene) {
  TestWorld w;
  SceneObject* room = w->createObject("Room");
  SceneObject* shelf = w->createObject("Shelf");
  SceneObject* box = w->createObject("Box");
  SceneObject* lid = w->createObject("Lid");
  shelf->setParent(room, false);
  box->setParent(shelf, false);
  lid->setParent(box, false);
  expectOnlyTheActivePartFound(build(*room, *shelf, *box, *lid));
}

SceneObject* adopt(SceneObject& parent, const std::string& name) {
  auto child = std::make_unique<SceneObject>(name);
  // Taken before the move, which leaves child empty.
  SceneObject* raw = child.get();
  parent.adoptChild(std::move(child));
  return raw;
}

// Templates and copies being built are detached: no object is in the scene, yet a switched-on
// subtree still finds its components and a switched-off ancestor still hides them.
TEST(ComponentQueries, InChildrenOnADetachedTreeFollowsTheSwitchesAlone) {
  auto room = std::make_unique<SceneObject>("Room");
  SceneObject* shelf = adopt(*room, "Shelf");
  SceneObject* box = adopt(*shelf, "Box");
  SceneObject* lid = adopt(*box, "Lid");
  expectOnlyTheActivePartFound(build(*room, *shelf, *box, *lid));
}

}  // namespace
}  // namespace gloam::test
