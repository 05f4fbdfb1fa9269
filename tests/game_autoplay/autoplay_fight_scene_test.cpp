// The autoplay and a lever at the end of a corridor that a walking enemy guards: it takes the
// pistol off the shelf in the first room before it goes for the lever, shoots the enemy once it
// comes at it, and with a pistol that holds few cartridges takes the ammunition box first.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/world/Gun.h"
#include "game_autoplay/autoplay_rig.h"

namespace gloam::test {
namespace {

// The first room (z -4..2, 4 m wide) with the pistol on a shelf and the ammunition on a table, a
// corridor 1.6 m wide to z = 14 with the enemy waiting halfway, and the lever in the last room.
nlohmann::json level(int pistolAmmo) {
  // Each static object above stops right after its scale array and this string finishes it,
  // trailing comma included, so another object must follow; after the table that is the player.
  const std::string box = R"(, "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"}]},)";
  return nlohmann::json::parse(std::string(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Floor", "static": true, "position": [0, -0.25, 6], "scale": [4, 0.5, 20])") + box + R"(
    {"name": "CorridorWest", "static": true, "position": [-1.4, 1.25, 8], "scale": [1.2, 2.5, 12])" + box + R"(
    {"name": "CorridorEast", "static": true, "position": [1.4, 1.25, 8], "scale": [1.2, 2.5, 12])" + box + R"(
    {"name": "Shelf", "static": true, "position": [1.7, 1.2, -1], "scale": [0.5, 0.05, 0.6])" + box + R"(
    {"name": "Table", "static": true, "position": [-1.6, 0.4, -2], "scale": [0.6, 0.8, 0.6])" + box + R"(
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -3]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Pistol", "position": [1.7, 1.3, -1], "rotation": [0, 80, 0], "scale": [0.07, 0.12, 0.24], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Pistol", "actionEvent": [
          {"target": "Player/Head/Eyes/Camera/Weapon", "type": "Gun", "method": "Activate"},
          {"target": "Player/Head/Eyes/Camera/Weapon", "type": "Gun", "method": "AddAmmo", "arg": )" +
                               std::to_string(pistolAmmo) + R"(}]}},
        {"type": "objItemHands", "fields": {"_HandRotation": [0, 90, 0]}}]},
      {"name": "AmmoBox", "position": [-1.6, 0.9, -2], "scale": [0.3, 0.2, 0.2], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "objAmmo", "fields": {"_AmmunitionAmount": 8}},
        {"type": "Interactable", "fields": {"_Name": "Ammunition", "_DestroyAfter": true, "actionEvent": [
          {"target": "Player/Head/Eyes/Camera/Weapon", "type": "Gun", "method": "AddAmmoFromBox", "arg": "Objects/AmmoBox"}]}}]},
      {"name": "Enemy", "template": "templates/Enemy", "position": [0, 0, 8], "rotation": [0, 180, 0]},
      {"name": "Lever", "tag": "Interactable", "position": [0, 1.1, 15.3], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever"}}, {"type": "objStage"}]}]}]})");
}

// pistolAmmo is both what the pistol hands over when picked up and the mark the test measures
// against: a count above it must come from the box.
struct FightCase {
  const char* name;
  bool touchscreen;
  int pistolAmmo;
  bool ammunitionTaken;
};

class AutoplayFight : public ::testing::TestWithParam<FightCase> {};

// playToStage2 returns silently when its 60 s run out or the run quits, so the outcome is read
// afterwards from the log, the world and two values gathered frame by frame.
TEST_P(AutoplayFight, TakesThePistolFirstShootsTheEnemyAndReachesTheLever) {
  const FightCase& c = GetParam();
  TestWorld w;
  loadInMode(w, level(c.pistolAmmo), c.touchscreen);
  Autoplay autoplay(w.world(), 30);
  // This pointer and the gun's are taken before play and read after it, so both objects have to
  // stay in the scene, the enemy even when dead.
  const Enemy* enemy = w->find("Objects/Enemy")->getComponent<Enemy>();
  const Gun* gun = w->findWithTag("Playr")->getComponentInChildren<Gun>(true);
  const SceneObject* lever = w->find("Objects/Lever");
  float nearestToTheLeverUnarmed = 1e9f;
  int mostAmmo = 0;
  playToStage2(w, autoplay, 60, [&] {
    // Only unarmed frames count, since the player has to come close to the lever in the end
    // anyway.
    if (!gun->_Active)
      nearestToTheLeverUnarmed = std::min(nearestToTheLeverUnarmed, Vector3::distance(w->findWithTag("Playr")->position(), lever->position()));
    // Shots use up cartridges, so the count at the end could not show that the box was taken; the
    // peak does.
    mostAmmo = std::max(mostAmmo, gun->GetAmmo());
  });
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_TRUE(gun->_Active) << "the pistol was taken";
  // The player starts about 18.3 m from the lever (z -3 to 15.3) and is about 16.3 m away when
  // level with the pistol at z -1; 15 m is reached near z 0.3, short of the corridor's mouth at z
  // 2.
  EXPECT_GT(nearestToTheLeverUnarmed, 15) << "before it went for the lever";
  EXPECT_FALSE(enemy->alive) << "the enemy was shot dead";
  // With 8 cartridges in the pistol the peak must not pass 8, with 2 it must; a needless detour to
  // the box fails the first case.
  EXPECT_EQ(mostAmmo > c.pistolAmmo, c.ammunitionTaken);
  // _DestroyAfter on the box's Interactable removes it once used, so a null lookup means it was
  // taken.
  EXPECT_EQ(w->find("Objects/AmmoBox") == nullptr, c.ammunitionTaken);
}

// Both modes reuse the same names; modeAndCase puts the mode in front, as in
// TouchscreenPistolAndEnemy, which keeps them unique as GoogleTest demands.
std::vector<FightCase> fightCases() {
  std::vector<FightCase> cases;
  for (bool touchscreen : {false, true}) {
    cases.push_back({"PistolAndEnemy", touchscreen, 8, false});
    cases.push_back({"PistolLowOnAmmunition", touchscreen, 2, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Fight, AutoplayFight, ::testing::ValuesIn(fightCases()),
                         modeAndCase<FightCase>);

// The pistol walled in where no one can reach it, and the enemy in a pen of its own.
nlohmann::json levelWithThePistolOutOfReach() {
  nlohmann::json level = nlohmann::json::parse(R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 1}}, {"type": "Stages"}]},
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -2]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Pistol", "position": [3, 1, 3], "scale": [0.07, 0.12, 0.24], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Pistol", "actionEvent": [
          {"target": "Player/Head/Eyes/Camera/Weapon", "type": "Gun", "method": "Activate"}]}},
        {"type": "objItemHands"}]},
      {"name": "Enemy", "template": "templates/Enemy", "position": [-3, 0, 3]},
      {"name": "Lever", "tag": "Interactable", "position": [0, 1.1, 3], "scale": [0.3, 0.3, 0.3], "components": [
        {"type": "MeshRenderer", "fields": {"primitive": "Box"}}, {"type": "BoxCollider"},
        {"type": "Interactable", "fields": {"_Name": "Lever"}}, {"type": "objStage"}]}]}]})");
  // nlohmann turns a braced list into an object when all its items are pairs that begin with a
  // string, else into an array; the extra braces round the BoxCollider pair make it an object
  // within the components array.
  const auto add = [&](const char* name, nlohmann::json position, nlohmann::json scale) {
    level["objects"].push_back({{"name", name}, {"static", true}, {"position", position}, {"scale", scale},
                                {"components", {{{"type", "MeshRenderer"}, {"fields", {{"primitive", "Box"}}}}, {{"type", "BoxCollider"}}}}});
  };
  add("Floor", {0, -0.25, 0}, {10, 0.5, 10});
  // Each pen is centred on x 3 or -3 and z 3, round the pistol or the enemy. Its walls overlap at
  // the corners and leave no gap, while the strip from x -1.7 to 1.7 between the pens keeps the
  // way to the lever open.
  for (float x : {3.0f, -3.0f}) {
    add("PenNorth", {x, 1, 4.2}, {2.6, 2, 0.2});
    add("PenSouth", {x, 1, 1.8}, {2.6, 2, 0.2});
    add("PenEast", {x + 1.2f, 1, 3}, {0.2, 2, 2.6});
    add("PenWest", {x - 1.2f, 1, 3}, {0.2, 2, 2.6});
  }
  return level;
}

// An autoplay that kept trying for the pistol would use up the 20 s without logging stage 2; the
// last check shows that the pistol was passed over and not fetched through a wall.
TEST(AutoplayFightOutOfReach, APistolNoOneCanReachIsPassedOverForTheStoryGoal) {
  TestWorld w;
  w.load(levelWithThePistolOutOfReach());
  Autoplay autoplay(w.world(), 20);
  playToStage2(w, autoplay, 20);
  EXPECT_EQ(w->app().fatalError, "");
  EXPECT_TRUE(w.log.contains("Go To Stage 2"));
  EXPECT_FALSE(w->findWithTag("Playr")->getComponentInChildren<Gun>(true)->_Active);
}

}  // namespace
}  // namespace gloam::test
