// The event kinds fired by a trigger without sensors (it fires on the first Action call): doors
// unlocked, closed and opened; objects pushed along the last chosen axis; the player teleported
// for good; materials faded; a picture flashed; and health, which triggers do not give back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/interaction/objAmmo.h"
#include "game/world/Event_Fade.h"
#include "game/world/Event_SpawnAmmo.h"
#include "game/world/Gun.h"
#include "runtime/ui/text3d.h"
#include "runtime/ui/widget.h"
#include "game/world/Event_JumpScare.h"
#include "game/world/Event_Teleport.h"
#include "game/world/Eventer.h"
#include "door_rig.h"
#include "game/interaction/Interactable.h"
#include "runtime/physics/physics_body.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "trigger_rig.h"

namespace gloam::test {
namespace {

using nlohmann::json;

// Builds a trigger from the event parts given, followed by the Eventer that runs them. It has no
// volume and no EventerCollision, so the player's position cannot set it off and a test decides
// the moment itself through fire().
json host(const std::string& name, json parts) {
  json components = json::array();
  for (auto& p : parts) components.push_back(p);
  components.push_back(triggerPart("Eventer"));
  return {{"name", name}, {"components", components}};
}

// Looks the host up with root() because that also finds objects that are switched off. An unknown
// name gives null there and is dereferenced here, so the name must be that of a top-level object
// carrying an Eventer.
void fire(TriggerRun& run, const std::string& name) { run.root(name)->getComponent<Eventer>()->Action(); }

// Front starts locked and closed, Back unlocked and closed. Slam leaves _Open and _Lock at their
// defaults, HoldOpen sets both, and OnlyUnlock sets _Open alone, so the three hosts cover closing,
// opening with a lock and opening a door that is open already.
TEST(Events, ADoorEventUnlocksAndSetsTheDoorOnlyWhenItIsNotAlreadyThere) {
  DoorOptions locked;
  locked.name = "Front";
  locked.interactable = {{"locked", true}};
  DoorOptions back;
  back.name = "Back";
  back.position = {5, 0, 0};
  TriggerRun run(triggerLevel({hingedDoor(locked), hingedDoor(back),
                               host("Slam", {triggerPart("Event_Door", {{"_Door", "Front"}})}),
                               host("HoldOpen", {triggerPart("Event_Door", {{"_Door", "Front"}, {"_Open", true}, {"_Lock", true}})}),
                               host("OnlyUnlock", {triggerPart("Event_Door", {{"_Door", "Back"}, {"_Open", true}})})}));
  objDoor& front = doorNamed(run.t, "Front");
  fire(run, "Slam");  // closed and locked: unlocked, left closed
  EXPECT_FALSE(front.getComponent<Interactable>()->locked);
  EXPECT_EQ(front.doorStatus, 0);
  // Opening and locking in one event must give both results: the door ends open (status 1) and
  // locked, so the lock must not stop the event's own opening.
  fire(run, "HoldOpen");
  EXPECT_EQ(front.doorStatus, 1);
  EXPECT_TRUE(front.getComponent<Interactable>()->locked);
  objDoor& backDoor = doorNamed(run.t, "Back");
  // The status is written straight into the field, without a swing. Any status but 0 counts as
  // open, so the event has to leave the 2 alone; a door opened afresh would show 1, as Front does
  // above.
  backDoor.doorStatus = 2;  // open to its back side
  fire(run, "OnlyUnlock");
  EXPECT_EQ(backDoor.doorStatus, 2);
}

TEST(Events, APushGoesAlongTheLastChosenAxisAndATeleportWithoutTimerIsForGood) {
  // Turned 90 degrees about y, the crate has its own forward along world x. It gets a collider but
  // no PhysicsBody in the level.
  json crate = {{"name", "Crate"}, {"position", {3, 3, 3}}, {"rotation", {0, 90, 0}},
                {"components", {triggerPart("BoxCollider")}}};
  json spot = {{"name", "Spot"}, {"position", {8, 7, 8}}};
  TriggerRun run(triggerLevel({crate, spot,
                               host("Push", {triggerPart("Event_MoveObject", {{"_TargetObject", "Crate"}, {"_MovePower", 500},
                                                                             {"selectDirection", {{"forward", true}, {"up", true}}}})}),
                               host("Jump", {triggerPart("Event_Teleport", {{"_Target", "Spot"}, {"_StaticY", true}})})}));
  // Both forward and up are chosen in selectDirection. Up comes later, so it alone should decide
  // the push: speed along y and none along z.
  fire(run, "Push");
  run.t.frames(1);
  // The level gave the crate no body, so finding one here shows that a push also works on an
  // object that had only a collider.
  PhysicsBody* body = run.root("Crate")->getComponent<PhysicsBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->velocity().y, 1.0f);
  EXPECT_NEAR(body->velocity().z, 0, 0.05f);

  // Spot lies at height 7. With _StaticY the player takes only its x and z, so the height noted
  // here must survive the jump.
  const float height = run.player->position().y;
  fire(run, "Jump");
  auto* teleport = run.root("Jump")->getComponent<Event_Teleport>();
  // The waits add up from the trigger: 3 frames (0.05 s) and the player is still at x = 0, 9
  // frames (0.15 s) and they have moved while _Active is still set, 18 frames (0.3 s) and the
  // event has ended. Changing one wait shifts all the later checks.
  run.seconds(0.05f);
  EXPECT_NEAR(run.player->position().x, 0, 0.05f);  // the eyes close first
  run.seconds(0.1f);
  EXPECT_NEAR(run.player->position().x, 8, 0.05f);
  EXPECT_NEAR(run.player->position().y, height, 0.05f);
  EXPECT_TRUE(teleport->_Active);
  run.seconds(0.15f);
  EXPECT_FALSE(teleport->_Active);
  // No timer is set on the event, so a second later the player must not have been sent back.
  run.seconds(1);
  EXPECT_NEAR(run.player->position().x, 8, 0.05f);
}

// Fade and scare run side by side on one clock. The picture is due from 0.5 s to 1.0 s, and the
// samples fall at 0.6 s and 1.1 s; the second is also past the end of the one-second fade, so the
// alpha read afterwards is the final one.
TEST(Events, AFadeStopsJustShortOfItsTargetAndAJumpScareFlashesOnce) {
  json ghostly = {{"name", "Ghostly"},
                  {"components", {triggerPart("MeshRenderer", {{"primitive", "Box"}, {"material", "materials/Ghost.json"}})}}};
  json scare = {{"name", "Scare"}};
  json level = triggerLevel({ghostly, scare,
                             host("Fade", {triggerPart("Event_Fade", {{"_TargetObject", "Ghostly"}, {"_time", 1}})}),
                             host("Boo", {triggerPart("Event_JumpScare", {{"_TargetObject", "Scare"}, {"_delay", 0.5}, {"_time", 0.5}})}),
                             host("Heal", {triggerPart("Event_RegainHP", {{"RegainHP", 2}})})});
  TriggerRun run(level);
  EXPECT_FALSE(run.on("Scare"));  // hidden until it flashes
  // Called straight, not through their triggers, which would switch off and end them at once.
  auto* fade = run.root("Fade")->getComponent<Event_Fade>();
  fade->Action();
  run.root("Boo")->getComponent<Event_JumpScare>()->Action();
  run.seconds(0.6f);
  EXPECT_TRUE(run.on("Scare"));
  run.seconds(0.5f);
  EXPECT_FALSE(run.on("Scare"));
  // The final alpha must be above zero yet below 0.05: the fade ends almost invisible, not exactly
  // at its target of nothing.
  const float alpha = run.root("Ghostly")->getComponent<MeshRenderer>()->material().color().a;
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 0.05f);

  // Health comes back through interactables only: a trigger does not run the regain.
  auto* player = run.player->getComponent<Player>();
  // A known value is set first, so that a regain of 2 set off by the trigger would show up in the
  // comparison.
  player->HP = 2;
  fire(run, "Heal");
  EXPECT_EQ(player->HP, 2);
}

// With reduce flashing on, a scare darkens the screen instead of flashing: its picture comes up
// at a fifth of its brightness or less, eases in and out, and keeps its own colour for the next
// scare; with the setting off it is shown whole at once.
TEST(Events, AJumpScareWithReduceFlashingDarkensInsteadOfFlashing) {
  // Both limits are fractions of the picture's own brightness. The checks multiply them by 0.9,
  // the red of Face's colour: with reduced flashing the first frame may reach 0.045 and the peak
  // 0.18, without it both may reach 0.9.
  struct Case {
    bool reduceFlashing;
    float brightest, shownAtOnce;
  };
  for (const Case& c : {Case{true, 0.2f, 0.05f}, Case{false, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.reduceFlashing ? "reduce flashing" : "flashing");
    json settings = {{"name", "Settings"}, {"tag", "Settings"},
                     {"components", {triggerPart("Settings", {{"reduceFlashing", c.reduceFlashing}})}}};
    json scare = {{"name", "Scare"}, {"components", {triggerPart("Canvas", {{"mode", "ScreenSpace"}})}},
                  {"children", {{{"name", "Face"}, {"components", {triggerPart("Picture", {{"color", {0.9, 0.8, 0.7, 1}}})}}}}}};
    // A new world for each case keeps the setting and the picture's colour of one from reaching
    // the other.
    TriggerRun run(triggerLevel({settings, scare,
                                 host("Boo", {triggerPart("Event_JumpScare", {{"_TargetObject", "Scare"}, {"_time", 0.7}})})}));
    const Widget& face = *run.root("Scare")->getComponentInChildren<Widget>(true);
    auto& boo = *run.root("Boo")->getComponent<Event_JumpScare>();
    boo.Action();
    // No _delay is given, so a single frame is enough for the scare to be showing.
    run.t.frames(1);
    ASSERT_TRUE(run.on("Scare"));
    EXPECT_LE(face.color.r, c.shownAtOnce * 0.9f + 1e-4f) << "its first frame";
    float brightest = 0;
    // The scare lasts 0.7 s, about 42 frames. The cap of 60 ends the loop even if the picture
    // never goes, and the check after it then reports that.
    for (int frame = 0; frame < 60 && run.on("Scare"); ++frame) {
      brightest = std::max(brightest, face.color.r);
      // The darkening is done in the colour, not by transparency: a lower alpha would let the
      // scene show through.
      EXPECT_NEAR(face.color.a, 1, 1e-4f);
      run.t.frames(1);
    }
    EXPECT_FALSE(run.on("Scare"));
    EXPECT_LE(brightest, c.brightest * 0.9f + 1e-4f);
    // The lower bound is 80 percent of the allowed peak, 0.144 or 0.72, so a picture left black
    // throughout does not pass.
    EXPECT_GT(brightest, c.brightest * 0.9f * 0.8f) << "it still shows the face";
    EXPECT_NEAR(face.color.r, 0.9f, 1e-4f) << "the picture keeps its own colour for the next scare";
  }
}

TEST(Events, AnAmmunitionBoxShowsWhatTheGunLacksOfItsTarget) {
  json box = {{"name", "Box"},
              {"components", {triggerPart("MeshRenderer", {{"primitive", "Box"}}), triggerPart("objAmmo")}},
              {"children", {{{"name", "Count"}, {"components", {triggerPart("Text3D")}}}}}};
  json spawn = host("Refill", {triggerPart("Event_SpawnAmmo", {{"_TargetAmmoBox", "Box"}, {"_TexAmmoBox1", "textures/ammo_box_1.png"},
                                                               {"_TexAmmoBox2", "textures/ammo_box_2.png"},
                                                               {"_TexAmmoBox3", "textures/ammo_box_3.png"}})});
  json again = host("Again", {triggerPart("Event_SpawnAmmo", {{"_TargetAmmoBox", "Box"}})});
  json lost = host("Lost", {triggerPart("Event_SpawnAmmo")});
  TriggerRun run(triggerLevel({box, spawn, again, lost}));
  // Lost names no box. That is found while the level loads or in its first two frames, before any
  // Action: it is logged and the object is switched off.
  EXPECT_TRUE(run.t.log.contains("AmmoBox target missing!"));
  EXPECT_FALSE(run.on("Lost"));
  Gun& gun = *run.player->getComponentInChildren<Gun>(true);
  // The amount is worked out when the event fires, so the gun is set first. With 5 rounds the box
  // offers 11, which makes the target 16, and 11 falls to the second of the three textures.
  gun.SetAmmo(5);
  fire(run, "Refill");
  SceneObject* b = run.root("Box");
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->getComponent<objAmmo>()->_AmmunitionAmount, 11);
  EXPECT_EQ(b->getComponentInChildren<Text3D>()->text, "11");
  EXPECT_EQ(b->getComponent<MeshRenderer>()->material().mainTexture(),
            run.root("Refill")->getComponent<Event_SpawnAmmo>()->_TexAmmoBox2);
  // Taking the 11 brings the gun to the full 16. Again then finds nothing lacking and switches the
  // box off instead of offering an empty one.
  gun.AddAmmoFromBox(b);
  EXPECT_EQ(gun.GetAmmo(), 16);
  fire(run, "Again");
  EXPECT_FALSE(b->activeSelf());
}

// A level fading a picture: the sprite renderers below the target fade as its meshes do.
TEST(Events, AFadeReachesPicturesAsWellAsMeshes) {
  // Board itself has no renderer; the only one is on its child, so the fade has to search below
  // its target. Chalk starts at alpha 1, which makes its alpha read directly as the part still
  // left.
  json board = {{"name", "Board"},
                {"children", {{{"name", "Chalk"}, {"components", {triggerPart("SpriteRenderer", {{"color", {1, 1, 1, 1}}})}}}}}};
  TriggerRun run(triggerLevel({board, host("Fade", {triggerPart("Event_Fade", {{"_TargetObject", "Board"}, {"_time", 0.5}})})}));
  run.root("Fade")->getComponent<Event_Fade>()->Action();
  // Fifteen frames are half of the 0.5 s fade, hence an alpha near 0.5. The next wait brings the
  // total to 0.75 s, well past the end.
  run.seconds(0.25f);
  const float halfway = run.root("Board")->findChild("Chalk")->getComponent<SpriteRenderer>()->color.a;
  EXPECT_NEAR(halfway, 0.5f, 0.1f);
  run.seconds(0.5f);
  EXPECT_LT(run.root("Board")->findChild("Chalk")->getComponent<SpriteRenderer>()->color.a, 0.05f);
}

// The error must come from the load itself, not from the first Action. The world is therefore
// built outside the checked expression, so that only load() can satisfy it.
TEST(Events, AFadeOfAnObjectWithoutRenderersIsRefused) {
  TestWorld t;
  json bare = {{"name", "Bare"}};
  EXPECT_THROW(t.load(triggerLevel({bare, host("Fade", {triggerPart("Event_Fade", {{"_TargetObject", "Bare"}})})})), ContentError);
}

}  // namespace
}  // namespace gloam::test
