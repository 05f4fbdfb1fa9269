// Finds by tag and by component type read the scene's index: they must still see what a walk of
// the scene would, the active objects in scene order, as objects switch on and off, change tag or
// parent, are copied in and destroyed, and as components come and go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/content/registry.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

class Marker : public Behaviour {};
GLOAM_REGISTER(Marker) { type.base<Behaviour>(); }
class Beacon : public Marker {};
GLOAM_REGISTER(Beacon) { type.base<Marker>(); }

template <class T>
std::vector<std::string> names(const std::vector<T*>& found) {
  std::vector<std::string> out;
  for (const T* t : found) {
    if constexpr (std::is_base_of_v<Component, T>)
      out.push_back(t->object()->name);
    else
      out.push_back(t->name);
  }
  return out;
}

SceneObject* child(TestWorld& w, const std::string& name, SceneObject* parent, const std::string& tag = "Untagged") {
  SceneObject* o = w->createObject(name);
  o->setTag(tag);
  if (parent) o->setParent(parent, false);
  return o;
}

struct Step {
  const char* what;
  std::function<void()> change;
  std::vector<std::string> found;  // in scene order; the first is what the single find returns
};

// Each step changes the scene, and the finds must name exactly what a walk of it would.
template <class Find>
void expectSteps(const std::vector<Step>& steps, Find find, const std::function<std::string()>& first) {
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(find(), step.found) << step.what;
    EXPECT_EQ(first(), step.found.empty() ? "" : step.found.front()) << step.what;
  }
}

// Hall > [Guard, Cupboard (off) > Rat]; Yard > Dog; Attic (off) > Bat: the enemies are Guard,
// Rat, Yard, Dog and Bat.
TEST(FindByTag, TheActiveObjectsInSceneOrderAsTheySwitchMoveChangeTagAndComeAndGo) {
  TestWorld w;
  SceneObject* hall = child(w, "Hall", nullptr);
  SceneObject* guard = child(w, "Guard", hall, "Enemy");
  SceneObject* cupboard = child(w, "Cupboard", hall);
  SceneObject* rat = child(w, "Rat", cupboard, "Enemy");
  SceneObject* yard = child(w, "Yard", nullptr, "Enemy");
  SceneObject* dog = child(w, "Dog", yard, "Enemy");
  SceneObject* attic = child(w, "Attic", nullptr);
  SceneObject* bat = child(w, "Bat", attic, "Enemy");
  cupboard->setActive(false);
  attic->setActive(false);
  const std::vector<Step> steps = {
      {"as made", [] {}, {"Guard", "Yard", "Dog"}},
      {"the guard switched off", [&] { guard->setActive(false); }, {"Yard", "Dog"}},
      {"the cupboard opened", [&] { cupboard->setActive(true); }, {"Rat", "Yard", "Dog"}},
      {"the rat runs to the yard, after the dog", [&] { rat->setParent(yard); }, {"Yard", "Dog", "Rat"}},
      {"the dog untagged", [&] { dog->setTag("Untagged"); }, {"Yard", "Rat"}},
      {"the dog tagged again, once", [&] { dog->setTag("Enemy"); }, {"Yard", "Dog", "Rat"}},
      {"the yard untagged", [&] { yard->setTag("Untagged"); }, {"Dog", "Rat"}},
      {"the dog destroyed", [&] { destroy(dog); w.frames(1); }, {"Rat"}},
      {"a bat copied into the hall, before the yard", [&] { w->instantiate(*bat, hall)->name = "Copy"; }, {"Copy", "Rat"}},
      {"the guard back", [&] { guard->setActive(true); }, {"Guard", "Copy", "Rat"}},
      {"the hall switched off", [&] { hall->setActive(false); }, {"Rat"}},
  };
  expectSteps(steps, [&] { return names(w->findAllWithTag("Enemy")); },
              [&] {
                const SceneObject* o = w->findWithTag("Enemy");
                return o ? o->name : "";
              });
  EXPECT_EQ(w->findWithTag("Nobody"), nullptr);
  EXPECT_TRUE(w->findAllWithTag("Nobody").empty());
}

// The same for components of a type (a Beacon is a Marker too): the list is kept from the first
// find on, through components added to objects already there, components removed, copies made in
// the middle of the scene, objects moved and destroyed.
TEST(FindByType, TheComponentsOfActiveObjectsInSceneOrderAsTheyComeMoveAndGo) {
  TestWorld w;
  SceneObject* hall = child(w, "Hall", nullptr);
  SceneObject* lamp = child(w, "Lamp", hall);
  SceneObject* shelf = child(w, "Shelf", hall);
  SceneObject* clock = child(w, "Clock", shelf);
  SceneObject* yard = child(w, "Yard", nullptr);
  lamp->addComponent<Marker>();
  clock->addComponent<Beacon>();
  yard->addComponent<Marker>();
  shelf->setActive(false);
  Marker* hallMarker = nullptr;
  const std::vector<Step> steps = {
      {"as made", [] {}, {"Lamp", "Yard"}},
      {"the shelf switched on", [&] { shelf->setActive(true); }, {"Lamp", "Clock", "Yard"}},
      {"a marker added to the hall, first in scene order", [&] { hallMarker = hall->addComponent<Marker>(); },
       {"Hall", "Lamp", "Clock", "Yard"}},
      {"the hall's marker removed", [&] { destroy(hallMarker); w.frames(1); }, {"Lamp", "Clock", "Yard"}},
      {"the lamp moved under the clock", [&] { lamp->setParent(clock); }, {"Clock", "Lamp", "Yard"}},
      {"a copy of the yard made on the shelf", [&] { w->instantiate(*yard, shelf)->name = "Copy"; },
       {"Clock", "Lamp", "Copy", "Yard"}},
      {"the clock destroyed with the lamp under it", [&] { destroy(clock); w.frames(1); }, {"Copy", "Yard"}},
      {"the shelf switched off", [&] { shelf->setActive(false); }, {"Yard"}},
  };
  expectSteps(steps, [&] { return names(w->findComponents<Marker>()); },
              [&] {
                const Marker* m = w->findComponent<Marker>();
                return m ? m->object()->name : "";
              });
  // A type first looked for now finds what the scene holds now.
  shelf->setActive(true);
  EXPECT_EQ(names(w->findComponents<Beacon>()), std::vector<std::string>{});
  clock = child(w, "Clock", shelf);
  clock->addComponent<Beacon>();
  EXPECT_EQ(names(w->findComponents<Beacon>()), std::vector<std::string>{"Clock"});
  EXPECT_EQ(names(w->findComponents<Marker>()), (std::vector<std::string>{"Copy", "Clock", "Yard"}));
}

// Templates and copies being built are no part of the scene.
TEST(FindByType, ADetachedTreeIsNotFoundUntilItIsAdded) {
  TestWorld w;
  auto tree = std::make_unique<SceneObject>("Crate");
  tree->setTag("Enemy");
  tree->addComponent<Marker>();
  EXPECT_EQ(w->findComponent<Marker>(), nullptr);
  EXPECT_EQ(w->findWithTag("Enemy"), nullptr);
  SceneObject* crate = w->addTree(std::move(tree));
  EXPECT_EQ(w->findComponent<Marker>(), crate->getComponent<Marker>());
  EXPECT_EQ(w->findWithTag("Enemy"), crate);
}

}  // namespace
}  // namespace gloam::test
