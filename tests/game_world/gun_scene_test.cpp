// The pistol of the real player template: magazine and reserve with the counter, the cooldown,
// the empty click, the alarm that reaches waiting enemies within 18 units and no farther, and a
// weapon lying in the level that glides into the item tray.
#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/world/Gun.h"
#include "game/world/objWeapon.h"
#include "runtime/audio/audio_source.h"
#include "runtime/ui/text.h"
#include "trigger_rig.h"

namespace gloam::test {
namespace {

using nlohmann::json;

struct GunRun : TriggerRun {
  explicit GunRun(json extra = json::array()) : TriggerRun(triggerLevel(std::move(extra))) {
    gun = player->getComponentInChildren<Gun>(true);
  }
  std::string counter() { return gun->_AmmoText->text; }
  // Shoots and lets the cooldown pass.
  bool shoot() {
    const bool fired = gun->Shoot(nullptr);
    t.frames(15);
    return fired;
  }
  Gun* gun = nullptr;
};

TEST(Gun, TheMagazineRefillsFromTheReserveAndTheCounterFollows) {
  GunRun run;
  ASSERT_NE(run.gun, nullptr);
  run.gun->SetAmmo(20);
  EXPECT_EQ(run.counter(), "8/12");
  for (int shot = 1; shot <= 20; ++shot) {
    ASSERT_TRUE(run.shoot()) << shot;
    if (shot == 8) {
      EXPECT_EQ(run.counter(), "8/4");
    }
    if (shot == 16) {
      EXPECT_EQ(run.counter(), "4/0");
    }
  }
  EXPECT_EQ(run.counter(), "0/0");
  EXPECT_FALSE(run.shoot());  // the empty click
  run.gun->AddAmmo(3);
  EXPECT_EQ(run.counter(), "3/0");
  EXPECT_EQ(run.gun->GetAmmo(), 3);
}

TEST(Gun, ASecondShotDuringTheCooldownIsRefusedAndNoShotSoundRepeats) {
  GunRun run;
  run.gun->SetAmmo(10);
  std::vector<int> sounds;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(run.gun->Shoot(nullptr));
    sounds.push_back(run.gun->_SunSndRNG);
    run.t.frames(6);  // 0.1 s later
    EXPECT_FALSE(run.gun->Shoot(nullptr));
    run.t.frames(15);
  }
  EXPECT_NE(sounds.front(), 0);  // never the first sound first
  for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_NE(sounds[i], sounds[i - 1]);
  EXPECT_EQ(run.gun->GetAmmo(), 4);
}

TEST(Gun, TheAlarmReachesWaitingEnemiesWithin18UnitsButNotTheOneShot) {
  // The gun hangs at the player's eyes; enemies stand along x on the floor, measured from it.
  GunRun probe;
  const Vector3 at = probe.gun->object()->position();
  const float drop = at.y - 0.05f;  // the enemies' origin stands just above the floor
  auto along = [&](float distance) { return at.x + std::sqrt(distance * distance - drop * drop); };
  json enemies = {{"name", "Objects"}, {"tag", "Objects"}, {"children", {
      {{"name", "Edge"}, {"template", "templates/Enemy"}, {"position", {along(17.99f), 0, at.z}}},
      {{"name", "Beyond"}, {"template", "templates/Enemy"}, {"position", {along(18.3f), 0, at.z}}},
      {{"name", "Shot"}, {"template", "templates/Enemy"}, {"position", {along(12), 0, at.z + 0.01f}}}}}};
  json level = triggerLevel({});
  level["objects"].erase(2);  // the empty "Objects" container of the rig
  level["objects"].push_back(enemies);
  TriggerRun run(level);
  Gun& gun = *run.player->getComponentInChildren<Gun>(true);
  gun.SetAmmo(5);
  auto enemy = [&](const char* name) { return run.t->find(name)->getComponent<Enemy>(); };
  ASSERT_TRUE(enemy("Edge")->wait);
  ASSERT_TRUE(gun.Shoot(enemy("Shot")));
  EXPECT_FALSE(enemy("Edge")->wait);
  EXPECT_TRUE(enemy("Beyond")->wait);
  EXPECT_TRUE(enemy("Shot")->wait);
}

TEST(Weapon, APistolOnTheFloorGlidesIntoTheTrayAtItsSpeed) {
  json pistol = {{"name", "Pistol"}, {"position", {0, 0.5, 2}},
                 {"components", {triggerPart("MeshRenderer", {{"primitive", "Box"}}), triggerPart("BoxCollider"),
                                 triggerPart("objWeapon", {{"flytoPos", {0, 0, 0}}, {"pickupRotation", {0, 90, 0}}})}}};
  json loose = {{"name", "Loose"}, {"components", {triggerPart("objWeapon")}}};
  GunRun run({pistol, loose});
  EXPECT_TRUE(run.t.log.contains("Renderer or Collider is missing on Item!"));
  EXPECT_EQ(run.t->find("Loose")->getComponent<objWeapon>(), nullptr);
  SceneObject* tray = run.t->findWithTag("ItemTray");
  SceneObject* weapon = run.t->find("Pistol");
  weapon->setPosition(tray->transformPoint({0, 0, 1.7f}));
  weapon->getComponent<objWeapon>()->Action();
  EXPECT_EQ(weapon->parent(), tray);
  EXPECT_EQ(weapon->layer, 5);
  run.seconds(0.5f);
  EXPECT_NEAR(weapon->localPosition().z, 0.85f, 0.1f);
  run.seconds(0.55f);
  EXPECT_LT(weapon->localPosition().magnitude(), 0.01f);
  EXPECT_NEAR(weapon->localEulerAngles().y, 90, 0.5f);
  EXPECT_FALSE(weapon->getComponent<objWeapon>()->_isLerping);
}

}  // namespace
}  // namespace gloam::test
