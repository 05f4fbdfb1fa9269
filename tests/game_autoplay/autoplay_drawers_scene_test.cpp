// The autoplay and a lever locked to a key that lies in a closed drawer across the room: it opens
// the drawer, takes the key off its tray and unlocks the lever; a drawer locked to a second key
// on a shelf is unlocked with that first.
#include <gtest/gtest.h>

#include "game_autoplay/autoplay_rig.h"
#include "game/world/objDrawer.h"

namespace gloam::test {
namespace {

// A chest with one drawer, its front towards the player: the slide (the frame's first child)
// carries the key on its tray; its solid parts are the tray and the front, so that what lies in
// the open drawer is seen, and its trigger, which meets the player, covers the front alone. Its
// top is its own, or a desk's that hides the drawer's middle from the eye (its own static object
// overhanging the front).
std::string chest(const std::string& drawerFields, bool deskTop) {
  const std::string top = deskTop ? "" : R"(
      {"name": "Top", "position": [0, 0.14, 0.01], "scale": [0.84, 0.04, 0.54], "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},)";
  const std::string desk = deskTop ? R"(
    {"name": "DeskTop", "static": true, "position": [-3, 0.8, 1.2], "scale": [1.2, 0.04, 0.96], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},)" : "";
  return desk + 
R"({"name": "Chest", "position": [-3, 0.65, 1], "components": [
      {"type": "PhysicsBody", "fields": {"isKinematic": true}}, {"type": "AudioSource", "fields": {"playOnAwake": false}},
      {"type": "Interactable", "fields": {"_Name": "Drawer")" + drawerFields + R"(}}, {"type": "objDrawer"}],
     "children": [
      {"name": "Slide", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, -0.09, 0.01], "size": [0.68, 0.02, 0.46]}},
        {"type": "BoxCollider", "fields": {"center": [0, 0, -0.23], "size": [0.74, 0.24, 0.03]}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0, -0.25], "size": [0.76, 0.3, 0.08]}}],
       "children": [
        {"name": "Front", "position": [0, 0, -0.23], "scale": [0.74, 0.24, 0.03], "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}]},
        {"name": "Key", "template": "templates/Key", "position": [0, -0.06, 0], "components": [
          {"type": "PhysicsBody", "fields": {"isKinematic": true}}]}]},
)" + top + R"(
      {"name": "Base", "position": [0, -0.4, 0.01], "scale": [0.8, 0.5, 0.52], "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]}]},)";
}

nlohmann::json chestRoom(const std::string& drawerFields, bool deskTop) {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Floor", "static": true, "position": [0, -0.25, 0], "scale": [10, 0.5, 10], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},
    {"name": "Shelf", "static": true, "position": [3, 1.1, -3], "scale": [1, 0.1, 0.4], "components": [
      {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -2]},
    {"name": "Objects", "tag": "Objects", "children": [)" +
                               chest(drawerFields, deskTop) + R"(
      {"name": "Drawer key", "template": "templates/Key", "position": [3, 1.2, -3]},
      {"name": "Lever", "tag": "Interactable", "position": [2.5, 1.1, 3], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever", "itemName": "Key"}}, {"type": "objStage"}]}]}]})");
}

struct DrawerCase {
  const char* name;
  bool touchscreen;
  std::string drawerFields;
  bool deskTop;
  bool drawerKeyTaken;
};

class AutoplayDrawers : public ::testing::TestWithParam<DrawerCase> {};

TEST_P(AutoplayDrawers, OpensTheDrawerTakesTheKeyAndUnlocksTheLever) {
  const DrawerCase& c = GetParam();
  TestWorld w;
  loadInMode(w, chestRoom(c.drawerFields, c.deskTop), c.touchscreen);
  Autoplay autoplay(w.world(), 20);
  const SceneObject* key = w->find("Key");
  const SceneObject* drawerKey = w->find("Drawer key");
  const objDrawer* drawer = w->find("Chest")->getComponent<objDrawer>();
  bool keyTaken = false, drawerKeyTaken = false, openedBeforeTheKey = false;
  playToStage2(w, autoplay, 40, [&] {
    const SceneObject* player = w->findWithTag("Playr");
    if (!keyTaken && key && key->isChildOf(player)) openedBeforeTheKey = drawer->_State;
    keyTaken = keyTaken || (key && key->isChildOf(player));
    drawerKeyTaken = drawerKeyTaken || (drawerKey && drawerKey->isChildOf(player));
  });
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_TRUE(keyTaken);
  EXPECT_TRUE(openedBeforeTheKey);
  EXPECT_EQ(drawerKeyTaken, c.drawerKeyTaken);
}

std::vector<DrawerCase> drawerCases() {
  std::vector<DrawerCase> cases;
  for (bool touchscreen : {false, true}) {
    cases.push_back({"KeyInAClosedDrawer", touchscreen, "", false, false});
    cases.push_back({"KeyInADrawerUnderADeskTop", touchscreen, "", true, false});
    cases.push_back({"KeyInADrawerLockedToAKeyOnAShelf", touchscreen, R"(, "itemName": "Drawer key")", false, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Drawers, AutoplayDrawers, ::testing::ValuesIn(drawerCases()),
                         modeAndCase<DrawerCase>);

}  // namespace
}  // namespace gloam::test
