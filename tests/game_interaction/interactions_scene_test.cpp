// The focus and the action on the project's player template: reach, the locked look and the item
// that presents itself, the action keys, the head-gaze auto-click, the watch mode, the fixed
// camera and the VR pause.
#include <gtest/gtest.h>

#include "game/enemies/Enemy.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractionIcon.h"
#include "game/interaction/objItemHands.h"
#include "game/interaction/objItemInventory.h"
#include "game/player/ReticleSprite.h"
#include "game/player/Underline.h"
#include "game/world/Gun.h"
#include "player_level_rig.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/physics.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"

namespace gloam::test {
namespace {

void press(TestWorld& w, Key key) {
  w->system<InputSystem>()->reportKey(key, true);
  w.frames(1);
  w->system<InputSystem>()->reportKey(key, false);
  w.frames(1);
}

int reticleStatus(const PlayerLevel& l) { return l.interactions->_ReticleSprite->_Status; }

std::string underline(const PlayerLevel& l) {
  const Underline* u = l.interactions->myUnderline.get();
  return u && u->tex && u->tex->enabled() ? u->tex->text : "";
}

long count(const TestWorld& w, const char* line) {
  return std::count(w.log.lines().begin(), w.log.lines().end(), line);
}

TEST(InteractionsScene, ReachDecidesWhatComesIntoFocus) {
  struct Case {
    float distance;
    bool vr;
    bool inFocus;
  };
  const Case cases[] = {{1.0f, false, true}, {1.85f, false, true}, {1.9f, false, false},
                        {2.3f, true, true},  {2.35f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.vr ? " in VR" : ""));
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(w, {blockAhead("Chest", c.distance, {with("Interactable")})});
    w.frames(1);
    if (c.vr) l.interactions->_interactionDistance += 0.45f;
    w.frames(2);
    EXPECT_EQ(l.interactions->IsObjectInFocus(), c.inFocus);
    EXPECT_EQ(reticleStatus(l), c.inFocus ? ReticleSprite::kPositive : ReticleSprite::kIdle);
    EXPECT_EQ(underline(l), c.inFocus ? "Chest" : "");
  }
}

// The key goes into the inventory while the player looks at the locked door: the reticle turns at
// once, the key presents itself and glides back once the focus leaves.
TEST(InteractionsScene, ALockedObjectTurnsPositiveWhenItsItemIsCarried) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(
      w, {blockAhead("Door", 1.2f, {with("Interactable", {{"itemName", "Key"}, {"_Name", "Cellar door"}})}),
          inventoryItem("Key", {3, 0.05, 0})});
  w.frames(2);
  EXPECT_EQ(reticleStatus(l), ReticleSprite::kNegative);
  EXPECT_EQ(underline(l), "Cellar door");
  EXPECT_FALSE(l.interactions->_actionAllowed);
  auto* key = w->find("Key")->getComponent<objItemInventory>();
  key->Action();
  w.frames(1);
  EXPECT_EQ(reticleStatus(l), ReticleSprite::kPositive);
  EXPECT_EQ(underline(l), "Unlock Cellar door");
  EXPECT_TRUE(l.interactions->_actionAllowed);
  EXPECT_EQ(l.inventory->_lastFoundItem.get(), key) << "the key presents itself";
  w.frames(40);
  EXPECT_NEAR(key->object()->localPosition().z, objItemInventory::kPresentForward, 1e-3f);

  l.player->object()->setEulerAngles({0, 180, 0});
  w.frames(2);
  EXPECT_FALSE(l.interactions->IsObjectInFocus());
  EXPECT_EQ(l.inventory->_lastFoundItem.get(), nullptr);
  w.frames(60);
  EXPECT_EQ(key->object()->localPosition(), key->_CalcInvPosition) << "back in its slot after 0.3 s and the glide";

  l.player->object()->setEulerAngles({0, 0, 0});
  w.frames(2);
  press(w, Key::E);
  EXPECT_EQ(count(w, "Interactions:Action"), 1);
  EXPECT_FALSE(w->find("Door")->getComponent<Interactable>()->locked);
  EXPECT_FALSE(l.inventory->HasAnyItems()) << "a key with one use is used up";
  w.frames(120);
  EXPECT_EQ(w->find("Key"), nullptr);
}

// The action given as soon as the locked door comes into focus, while the key still glides up to
// present itself: the used key goes back to its first parent where it is and stays there, from the
// inventory as from the hand.
TEST(InteractionsScene, AnItemUsedWhileItGlidesStaysWhereItWasUsed) {
  for (bool inHand : {false, true}) {
    SCOPED_TRACE(inHand ? "hand" : "inventory");
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(w, {blockAhead("Door", 1.2f, {with("Interactable", {{"itemName", "Key"}})}),
                                        inHand ? handItem("Key", {-3, 0.1, 0}) : inventoryItem("Key", {3, 0.05, 0})});
    l.player->object()->setEulerAngles({0, 180, 0});
    w.frames(1);
    if (inHand)
      w->find("Key")->getComponent<objItemHands>()->Action();
    else
      w->find("Key")->getComponent<objItemInventory>()->Action();
    w.frames(40);
    l.player->object()->setEulerAngles({0, 0, 0});
    w.frames(6);  // a tenth of a second into the presenting glide
    SceneObject* key = w->find("Key");
    const Vector3 used = key->position();
    press(w, Key::E);
    ASSERT_FALSE(w->find("Door")->getComponent<Interactable>()->locked);
    EXPECT_EQ(key->parent(), nullptr) << "back under its first parent";
    w.frames(40);
    EXPECT_LT(Vector3::distance(key->position(), used), 0.1f);
  }
}

TEST(InteractionsScene, TheHandsItemPresentsItselfBeforeTheInventorys) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {blockAhead("Door", 1.2f, {with("Interactable", {{"itemName", "Key"}})}),
                                      inventoryItem("Key", {3, 0.05, 0}), handItem("Key", {-3, 0.1, 0})});
  w.frames(1);
  for (objItemInventory* item : w->findComponents<objItemInventory>()) item->Action();
  for (objItemHands* item : w->findComponents<objItemHands>()) item->Action();
  w.frames(2);
  EXPECT_EQ(reticleStatus(l), ReticleSprite::kPositive);
  EXPECT_EQ(l.inventory->_lastFoundItem.get(), nullptr) << "the hand was asked first";
  objItemHands* held = l.hand->_itemInHand.get();
  ASSERT_NE(held, nullptr);
  w.frames(40);
  EXPECT_NEAR(held->object()->localPosition().z, 0.1f, 1e-3f) << "presenting a little forward";
  // The interactable itself takes the inventory's key first.
  press(w, Key::E);
  EXPECT_FALSE(l.inventory->HasAnyItems());
  EXPECT_TRUE(l.hand->CheckForItem());
}

TEST(InteractionsScene, ActionKeysOfTheControlModes) {
  struct Case {
    const char* name;
    int mode;
    Key key;
    bool pointer;
    bool acts;
  };
  const Case cases[] = {
      {"developer, E", 0, Key::E, false, true},           {"developer, another key", 0, Key::F, false, false},
      {"touchscreen, its key", 1, Key::E, false, true},   {"VR screen touch", 3, Key::None, true, true},
      {"VR screen touch ignores E", 3, Key::E, false, false}, {"VR gamepad", 4, Key::E, false, true},
      {"unknown mode", 9, Key::E, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(w, {blockAhead("Chest", 1.0f, {with("Interactable")})});
    w.frames(2);
    l.interactions->InputMode = c.mode;
    l.interactions->btnFire1 = Key::E;
    InputSystem& input = *w->system<InputSystem>();
    if (c.pointer) {
      input.reportKey(Key::Mouse0, true);
      w.frames(1);
      input.reportKey(Key::Mouse0, false);
      w.frames(1);
    } else {
      press(w, c.key);
    }
    EXPECT_EQ(count(w, "Interactable:Action"), c.acts ? 1 : 0);
  }
}

TEST(InteractionsScene, NothingInFocusDropsTheHeldItem) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {handItem("Stone", {2, 0.1, 0})});
  w.frames(1);
  press(w, Key::E);
  EXPECT_EQ(count(w, "No Object in focus"), 1);
  w->find("Stone")->getComponent<objItemHands>()->Action();
  w.frames(40);
  ASSERT_TRUE(l.hand->CheckForItem());
  press(w, Key::E);
  EXPECT_FALSE(l.hand->CheckForItem());
  w.frames(60);
  EXPECT_LT(w->find("Stone")->position().y, 0.2f) << "fallen to the floor";
  EXPECT_NE(w->find("Stone")->getComponent<Interactable>()->_Icon.get(), nullptr) << "with a new icon";
}

// The head-gaze mode, set while looking away, so that the gaze then meets what is ahead anew.
void gazeAnew(TestWorld& w, const PlayerLevel& l) {
  l.interactions->InputMode = 2;
  l.interactions->VRMode = true;
  l.player->object()->setEulerAngles({0, 180, 0});
  w.frames(2);
  l.player->object()->setEulerAngles({0, 0, 0});
}

// In the head-gaze mode the action comes 1.3 s into the gaze; looking away first cancels it.
TEST(InteractionsScene, HeadGazeAutoClickFiresAfterItsTime) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {blockAhead("Chest", 1.0f, {with("Interactable")})});
  w.frames(1);
  gazeAnew(w, l);
  w.frames(60);
  l.player->object()->setEulerAngles({0, 180, 0});
  w.frames(60);
  EXPECT_EQ(count(w, "AutoClick!"), 0) << "the gaze left after a second";
  l.player->object()->setEulerAngles({0, 0, 0});
  w.frames(77);
  EXPECT_EQ(count(w, "AutoClick!"), 0);
  w.frames(3);
  EXPECT_EQ(count(w, "AutoClick!"), 1);
  EXPECT_EQ(count(w, "Interactable:Action"), 1);
  w.frames(80);
  EXPECT_EQ(count(w, "Interactable:Action"), 2) << "gazing on repeats the action";
  // The VR pause keeps the wait in real time although game time nearly stops.
  l.interactions->ModForPauseEnter();
  EXPECT_EQ(l.interactions->layerMasks, LayerMask::of({"Tool", "Ignore Player"}));
  l.interactions->ModForPauseExit();
  EXPECT_EQ(l.interactions->speed, 1.0f);
  EXPECT_EQ(l.interactions->layerMasks, LayerMask::of({"Default", "Enemies", "Tool", "Ignore Player"}));
}

// A VR menu is a world-space canvas: the gaze is its pointer. Resting on a button clicks it once
// in the head-gaze mode; the gamepad's action key presses it in its mode.
TEST(InteractionsScene, TheVRGazeClicksButtonsOnWorldCanvases) {
  struct Case {
    int mode;
    bool pressKey;
    int frames;
    int clicks;
  };
  const Case cases[] = {{2, false, 70, 0}, {2, false, 85, 1}, {2, false, 300, 1}, {4, true, 5, 1}, {0, true, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.frames) + " frames");
    TestWorld w;
    nlohmann::json menu = {{"name", "Menu"},
                           {"position", {0, kEyeY, 1.5}},
                           {"components", {with("Canvas", {{"mode", "WorldSpace"}, {"size", {1, 1}}})}},
                           {"children", {{{"name", "Continue"}, {"components", {with("Picture", {{"size", {0.5, 0.5}}}), with("Button")}}}}}};
    PlayerLevel l = loadPlayerLevel(w, {menu});
    w.frames(1);
    l.interactions->InputMode = c.mode;
    l.interactions->btnFire1 = Key::E;
    if (c.pressKey) press(w, Key::E);
    w.frames(c.frames);
    EXPECT_EQ(w->find("Menu/Continue")->getComponent<Button>()->clicks(), c.clicks);
  }
}

// A walking enemy from its template ahead of the player: with an empty hand the positive look only;
// with anything held the negative look and the aim. The action hits it only with a shot of the
// player's gun, which fires when it is out and something is held, loaded and not cooling down.
TEST(InteractionsScene, AnEnemyInFocusIsHitOnlyByAShotOfTheHeldGun) {
  struct Case {
    const char* name;
    bool held;
    bool gunOut;
    int cartridges;
    int presses;
    int hits;
  };
  const Case cases[] = {
      {"empty hand, gun put away", false, false, 8, 1, 0},
      {"pistol held, gun put away", true, false, 8, 1, 0},
      {"gun out, nothing held", false, true, 8, 1, 0},
      {"pistol held, gun out", true, true, 8, 1, 1},
      {"an empty gun", true, true, 0, 1, 0},
      {"a second press while it cools", true, true, 8, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    PlayerLevel l = loadPlayerLevel(
        w, {{{"name", "Walker"}, {"template", "templates/Enemy"}, {"position", {0, 0, 5}}, {"rotation", {0, 180, 0}}},
            handItem("Pistol", {2, 0.1, 0})});
    // Turned away while taking the pistol: an enemy is looked at again only when the focus changes.
    l.player->object()->setEulerAngles({0, 180, 0});
    w.frames(1);
    Gun& gun = *l.player->object()->getComponentInChildren<Gun>(true);
    gun.SetAmmo(c.cartridges);
    if (c.gunOut) gun.Activate();
    if (c.held) {
      w->find("Pistol")->getComponent<objItemHands>()->Action();
      w.frames(40);
    }
    l.player->object()->setEulerAngles({0, 0, 0});
    for (int i = 0; i < 120 && !l.interactions->IsObjectInFocus(); ++i) w.frames(1);
    ASSERT_TRUE(l.interactions->IsObjectInFocus());
    EXPECT_EQ(reticleStatus(l), c.held ? ReticleSprite::kNegative : ReticleSprite::kPositive);
    for (int i = 0; i < c.presses; ++i) press(w, Key::E);
    const Enemy& walker = *w->find("Walker")->getComponent<Enemy>();
    EXPECT_EQ(walker.HP, 3 - c.hits);
    EXPECT_EQ(gun.GetAmmo(), c.cartridges - c.hits) << "a cartridge goes with each shot fired, and only then";
  }
}

// In the head-gaze mode a watchable object comes into focus but is not recognised: no highlight,
// no reticle change, and so no auto-click hands it to the watch mode.
TEST(InteractionsScene, HeadGazeLeavesWatchableObjectsAlone) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {blockAhead("Vase", 1.0f, {with("Interactable"), with("objWatchable")})});
  w.frames(1);
  gazeAnew(w, l);
  w.frames(120);
  EXPECT_TRUE(l.interactions->IsObjectInFocus());
  EXPECT_EQ(l.interactions->_lRI.get(), nullptr);
  EXPECT_EQ(reticleStatus(l), ReticleSprite::kIdle);
  EXPECT_FALSE(l.interactions->_Watching);
}

TEST(InteractionsScene, WatchModeHoldsTurnsAndPutsBack) {
  TestWorld w;
  // Small enough to be held clear of the player's capsule.
  nlohmann::json vase = blockAhead("Vase", 1.0f, {with("Interactable")});
  vase["scale"] = {0.3, 0.3, 0.3};
  vase["children"] = {{{"name", "Hint"}, {"tag", "InteractionHint"}, {"components", {with("MeshRenderer", {{"primitive", "Quad"}})}}},
                      {{"name", "Handle"}}};
  PlayerLevel l = loadPlayerLevel(w, {vase});
  w.frames(2);
  SceneObject* o = w->find("Vase");
  const Vector3 home = o->position();
  const Color colour = o->getComponent<MeshRenderer>()->material().color();
  l.interactions->LookAtObject(o, true);

  EXPECT_TRUE(l.interactions->_Watching);
  EXPECT_EQ(o->parent(), w->find("Player/WatchArm/WatchSlot"));
  EXPECT_EQ(o->layer, 5);
  EXPECT_EQ(o->findChild("Handle")->layer, 5);
  EXPECT_FALSE(o->findChild("Hint")->getComponent<MeshRenderer>()->enabled());
  EXPECT_NEAR(o->getComponent<MeshRenderer>()->material().color().r, 240.0f / 255, 1e-5f);
  w.frames(20);
  EXPECT_NEAR(o->localPosition().magnitude(), 0, 1e-3f) << "held at the slot";
  EXPECT_FALSE(l.interactions->IsObjectInFocus()) << "nothing is in focus while watching";
  press(w, Key::E);
  EXPECT_TRUE(l.interactions->_Watching) << "not droppable within 0.7 s";
  w.frames(40);
  const Quaternion before = o->rotation();
  w.frames(30);
  EXPECT_NEAR(Quaternion::angle(before, o->rotation()), 35 * 0.5f, 0.5f) << "turning 35 degrees a second";
  press(w, Key::E);
  EXPECT_FALSE(l.interactions->_Watching);
  EXPECT_EQ(o->parent(), nullptr);
  EXPECT_EQ(o->getComponent<MeshRenderer>()->material().color(), colour);
  w.frames(20);
  EXPECT_EQ(o->layer, 5) << "still returning";
  EXPECT_LT(Vector3::distance(o->position(), home), 0.01f);
  w.frames(30);
  EXPECT_EQ(o->layer, 0);
  EXPECT_TRUE(o->findChild("Hint")->getComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(l.interactions->carriedObject.get(), nullptr);
  w.frames(2);
  EXPECT_TRUE(l.interactions->IsObjectInFocus()) << "back in focus once home";
}

// A note on a table, picked up while looking down at it, is held in front of the view, and stays
// there as the view turns up again.
TEST(InteractionsScene, AWatchedObjectIsHeldInFrontOfTheViewAtAnyPitch) {
  TestWorld w;
  nlohmann::json note = {{"name", "Note"},
                         {"position", {0, 0.8, 1.2}},
                         {"scale", {0.2, 0.01, 0.28}},
                         {"components", {with("BoxCollider"), with("MeshRenderer", {{"primitive", "Box"}}), with("Interactable")}}};
  PlayerLevel l = loadPlayerLevel(w, {note});
  w.frames(1);
  InputSystem& input = *w->system<InputSystem>();
  auto pitch = [&](float degrees) {
    input.overrideAxis(Axis::MouseY, -degrees / 2);
    w.frames(1);
    input.overrideAxis(Axis::MouseY, std::nullopt);
  };
  auto offView = [&] {
    const SceneObject& eye = *l.camera->object();
    return Vector3::angle(eye.forward(), w->find("Note")->position() - eye.position());
  };
  pitch(38);
  w.frames(2);
  ASSERT_NEAR(l.camera->object()->eulerAngles().x, 38, 1);
  l.interactions->LookAtObject(w->find("Note"), false);
  w.frames(30);
  EXPECT_LT(offView(), 8.0f) << "looking down";
  pitch(-38);
  w.frames(30);
  EXPECT_LT(offView(), 8.0f) << "looking ahead again";
}

TEST(InteractionsScene, FixedCameraMovesTheHeadAndBack) {
  TestWorld w;
  PlayerLevel l = loadPlayerLevel(w, {{{"name", "Spot"}, {"position", {5, 2, 5}}}});
  w.frames(1);
  SceneObject* head = l.camera->object()->parent();
  const Vector3 local = head->localPosition();
  l.interactions->FixedCam(w->find("Spot"));
  EXPECT_TRUE(w.log.contains("FixedCam"));
  EXPECT_EQ(head->position(), Vector3(5, 2, 5));
  EXPECT_NEAR(head->localEulerAngles().y, 180, 1e-3f);
  l.interactions->FixedCamOff();
  EXPECT_TRUE(w.log.contains("ExitFixedCam"));
  EXPECT_EQ(head->localPosition(), local);
}

}  // namespace
}  // namespace gloam::test
