/*
 * Checks how the player's controls are set up, switched and taken away: the initialiser of each
 * control mode, the key and axis mapping from the settings, the walking animations, teleports, and
 * the hits that lead to respawn or death. The settings object in the scene decides much of this,
 * so many tests run one table of cases with different settings, each in a new world. Timed
 * sequences are checked by stepping 60 frames to the second and looking just before and just after
 * a change is due. The hit tests also need a stage director in the scene, which withDirector adds
 * to the player rig.
 */
#include <gtest/gtest.h>

#include "game/core/Settings.h"
#include "game/interaction/Interactions.h"
#include "game/player/ControllerMovement.h"
#include "game/player/MouseLook.h"
#include "game/player/OculusMovement.h"
#include "game/player/RBCharacterController.h"
#include "game/player/Reticle.h"
#include "game/player/ReticleSprite.h"
#include "game/player/TouchMovement.h"
#include "game/player/VRMovement.h"
#include "player_rig.h"
#include "runtime/animation/animator.h"
#include "runtime/content/registry.h"
#include "runtime/physics/character_controller.h"
#include "runtime/render/camera.h"
#include "runtime/xr/screen_fader.h"

namespace gloam::test {
namespace {

using nlohmann::json;

enum class Movement { Controller, Touch, VR, Oculus };

// Reads the enabled flag of one movement behaviour. The component is dereferenced unchecked, so
// the player object must carry all four, as the rig's does; they start switched off there.
bool movementEnabled(SceneObject& player, Movement m) {
  switch (m) {
    case Movement::Controller: return player.getComponent<ControllerMovement>()->enabled();
    case Movement::Touch: return player.getComponent<TouchMovement>()->enabled();
    case Movement::VR: return player.getComponent<VRMovement>()->enabled();
    case Movement::Oculus: return player.getComponent<OculusMovement>()->enabled();
  }
  return false;
}

// Runs each initialiser on a newly loaded rig, because an initialiser may destroy components and a
// second one on the same player would not start from the same state. Exactly one of the four
// movement behaviours may be enabled afterwards, so a behaviour wrongly switched on fails just
// like a missing one.
TEST(PlayerControls, EachInitialiserSetsUpItsControlMode) {
  struct Case {
    const char* name;
    void (Player::*init)();
    std::optional<json> settings;
    int inputMode;
    float reach;
    bool eyesAnimatorKept;
    Movement movement;
    const char* shown;  // interface child, or null
    bool damped;
    // The plain VR mode slows the sprite's easing from 8 to 8 / 3.5, about 2.29; the other modes
    // leave it at 8.
    float reticleSpeed;
  };
  const json touch = {{"useVR", false}};
  const json vr = {{"useVR", true}};
  const Case cases[] = {
      {"developer", &Player::InitControlsDeveloper, std::nullopt, 0, 1.85f, true, Movement::Controller, nullptr, false, 8},
      {"touchscreen", &Player::InitControlsTouchscreen, touch, 1, 1.85f, true, Movement::Touch, "TouchControls", false, 8},
      {"VR", &Player::InitControlsVR, vr, 2, 2.30f, false, Movement::VR, "VRMenu", false, 8 / 3.5f},
      {"VR touch", &Player::InitControlsVRTouch, vr, 3, 2.30f, false, Movement::VR, "VRMenu", false, 8},
      {"VR gamepad", &Player::InitControlsVRGamepad, vr, 4, 2.30f, false, Movement::Controller, "VRMenu", true, 8},
      {"headset", &Player::InitControlsOculusVR, vr, 5, 2.30f, false, Movement::Oculus, "VRMenu", true, 8},
  };
  const Movement all[] = {Movement::Controller, Movement::Touch, Movement::VR, Movement::Oculus};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Player& p = loadPlayer(w, {.settings = c.settings});
    SceneObject& player = *w->find("Player");
    (p.*c.init)();
    w.frames(1);  // destruction happens at the end of the frame

    const Interactions& focus = dynamic_cast<const Interactions&>(*p._Interactions);
    EXPECT_EQ(focus.InputMode, c.inputMode);
    EXPECT_FLOAT_EQ(focus._interactionDistance, c.reach);
    EXPECT_EQ(w->find("Player/Head/Eyes")->getComponent<Animator>() != nullptr, c.eyesAnimatorKept);
    for (Movement m : all) EXPECT_EQ(movementEnabled(player, m), m == c.movement) << static_cast<int>(m);
    // Both panels are checked in every mode. The null test on c.shown has to come first, because a
    // std::string must not be built from a null pointer.
    for (const char* child : {"TouchControls", "VRMenu"})
      EXPECT_EQ(w->find("Player")->findChild("Interface")->findChild(child)->activeSelf(), c.shown && std::string(c.shown) == child)
          << child;
    EXPECT_EQ(p._RBCC->_dampXMovement, c.damped);
    EXPECT_FLOAT_EQ(p._ReticleSprite->speed, c.reticleSpeed);
    if (c.movement == Movement::VR) {
      EXPECT_FALSE(player.getComponent<VRMovement>()->UseTouchButton);
    }

    // Mouse look and the E key belong to the developer mode alone: in the other five modes the
    // MouseLook component must be absent, not merely switched off.
    const bool developer = c.inputMode == 0;
    EXPECT_EQ(w->find("Player/Head/Eyes/Camera")->getComponent<MouseLook>() != nullptr, developer);
    if (developer) {
      EXPECT_EQ(focus.btnFire1, Key::E);
    }
  }
}

// The settings' action key is the gamepad's; the developer controls chosen in the settings keep
// the E key their initialiser gives, even when the interactions start up after it.
TEST(PlayerControls, TheActionKeyComesFromTheSettingsExceptInTheDeveloperControls) {
  // The settings content holds keys as integers, so the enum value is converted before it goes
  // into the JSON.
  const int pad = static_cast<int>(Key::JoystickButton0);
  struct Case {
    const char* name;
    bool developerControls;
    Key expected;
  };
  for (const Case& c : {Case{"developer", true, Key::E}, Case{"gamepad", false, Key::JoystickButton0}}) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Player& p = loadPlayer(w, {.settings = json{{"btnFire1", pad}}});
    w->findWithTag("Settings")->getComponent<Settings>()->developerControls = c.developerControls;
    // Called before the first frame, so that the frame below gives the interactions their chance
    // to overwrite E with the gamepad key. The gamepad case calls no initialiser and gets its key
    // from that start-up alone.
    if (c.developerControls) p.InitControlsDeveloper();
    w.frames(1);
    EXPECT_EQ(dynamic_cast<const Interactions&>(*p._Interactions).btnFire1, c.expected);
  }
}

TEST(PlayerControls, TheVRGamepadTakesTheMappingByAxesOrByButtons) {
  const int fire1 = static_cast<int>(Key::JoystickButton0), fire2 = static_cast<int>(Key::JoystickButton1);
  const int up = static_cast<int>(Key::JoystickButton4), left = static_cast<int>(Key::JoystickButton5),
            down = static_cast<int>(Key::JoystickButton6), right = static_cast<int>(Key::JoystickButton7);
  // The mapping fills in axes and direction buttons alike, so each run can show that one group is
  // copied and the other is left alone. The two fire buttons are copied either way.
  const json mapping = {{"useVR", true},       {"useController", true}, {"xAxis", "Horizontal"}, {"xAxisInv", true},
                        {"yAxisInv", true},    {"btnFire1", fire1},     {"btnFire2", fire2},     {"btnUp", up},
                        {"btnLeft", left},     {"btnDown", down},       {"btnRight", right}};
  for (bool byAxes : {true, false}) {
    SCOPED_TRACE(byAxes ? "axes" : "buttons");
    json settings = mapping;
    // The only setting that differs between the two runs; xAxis stays the same, so it does not
    // decide the choice by itself.
    settings["yAxis"] = byAxes ? "Vertical" : "";
    TestWorld w;
    Player& p = loadPlayer(w, {.settings = settings});
    ControllerMovement& m = *w->find("Player")->getComponent<ControllerMovement>();
    // A component built outside the world, used as the reference for fields the initialiser must
    // not touch.
    const ControllerMovement defaults;
    p.InitControlsVRGamepad();

    EXPECT_EQ(m.useAxis, byAxes);
    EXPECT_EQ(static_cast<int>(m.btnFire1), fire1);
    EXPECT_EQ(static_cast<int>(m.btnFire2), fire2);
    if (byAxes) {
      EXPECT_EQ(m.xAxis, "Horizontal");
      EXPECT_EQ(m.yAxis, "Vertical");
      EXPECT_TRUE(m.xAxisInv);
      EXPECT_TRUE(m.yAxisInv);
      EXPECT_EQ(m.btnUp, defaults.btnUp) << "buttons untouched";
      EXPECT_EQ(m.btnRight, defaults.btnRight);
    } else {
      EXPECT_EQ(static_cast<int>(m.btnUp), up);
      EXPECT_EQ(static_cast<int>(m.btnLeft), left);
      EXPECT_EQ(static_cast<int>(m.btnDown), down);
      EXPECT_EQ(static_cast<int>(m.btnRight), right);
      EXPECT_EQ(m.xAxis, defaults.xAxis) << "axes untouched";
      EXPECT_EQ(m.xAxisInv, defaults.xAxisInv);
    }
  }
}

// The rig contains the body and eyes animators and the touch panel in every case, so a null
// pointer means the player chose not to look them up. A level without settings counts as VR here.
// WakeEnd must cope with the missing panel, and shows it only where it was found.
TEST(PlayerControls, InVRTheBodyAndEyesControllersAreNeverFound) {
  struct Case {
    std::optional<json> settings;
    bool found;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{json{{"useVR", true}}, false}, Case{json{{"useVR", false}}, true}}) {
    TestWorld w;
    Player& p = loadPlayer(w, {.settings = c.settings});
    EXPECT_EQ(p.playrAnimator != nullptr, c.found);
    EXPECT_EQ(p.camAnimator != nullptr, c.found);
    EXPECT_EQ(p._TouchControls != nullptr, c.found);
    EXPECT_NE(p.HandAnimator, nullptr) << "the arm is always found";
    p.WakeEnd();
    EXPECT_EQ(w->find("Player")->findChild("Interface")->findChild("TouchControls")->activeSelf(), c.found);
  }
}

// The expected pace is the capsule's speed times _HeadBobSpeed. The arm follows it in every mode,
// while body and eyes follow only where the player found their animators, with touchscreen
// settings; elsewhere they stay at 1.
TEST(PlayerControls, TheWalkingAnimationsFollowTheCapsuleSpeed) {
  struct Case {
    const char* name;
    std::optional<json> settings;
    bool bodyFollows;
  };
  const Case cases[] = {{"touchscreen", json{{"useVR", false}}, true},
                        {"VR", json{{"useVR", true}}, false},
                        {"no settings", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Player& p = loadPlayer(w, {.settings = c.settings});
    Animator* body = w->find("Player/Body")->getComponent<Animator>();
    Animator* eyes = w->find("Player/Head/Eyes")->getComponent<Animator>();
    Animator* arm = w->find("Player/Body/Shoulder/Arm")->getComponent<Animator>();
    p.EnableControls();  // free fall: the capsule moves with the downward pull
    w.frames(3);
    const float expected = p._CC->velocity().magnitude() * p._HeadBobSpeed;
    // A speed of zero would let the comparisons below pass without any movement having been
    // measured.
    ASSERT_GT(expected, 0);
    EXPECT_FLOAT_EQ(arm->speed, expected);
    EXPECT_FLOAT_EQ(body->speed, c.bodyFollows ? expected : 1);
    EXPECT_FLOAT_EQ(eyes->speed, c.bodyFollows ? expected : 1);

    // Only the body and the eyes are reset by an animation; the arm keeps its pace.
    p.PlayAnimation("CamHit", true);
    EXPECT_FLOAT_EQ(body->speed, 1);
    EXPECT_FLOAT_EQ(eyes->speed, 1);
    EXPECT_FLOAT_EQ(arm->speed, expected);

    p.StopMoving();
    // An arbitrary pace, set by hand so that any further write by the player would show.
    arm->speed = 7;
    w.frames(2);
    EXPECT_FLOAT_EQ(arm->speed, 7) << "not moving: the speeds are left alone";
  }
}

TEST(PlayerControls, DisableAndEnableControls) {
  TestWorld w;
  Player& p = loadPlayer(w);
  SceneObject* interface = w->find("Player")->findChild("Interface");
  // Puts the controller on its running speed first, so that the fall back to walking speed below
  // is a real change.
  p._RBCC->RunSpeed();
  // The argument decides whether the interface is hidden as well; EnableControls brings it back
  // after either form.
  p.DisableControls(false);
  EXPECT_FALSE(p._RBCC->active);
  EXPECT_FALSE(p.isMoving);
  EXPECT_FLOAT_EQ(p._RBCC->_actMaxSpeed, p._RBCC->_walkSpeed);
  EXPECT_TRUE(interface->activeSelf());
  p.DisableControls(true);
  EXPECT_FALSE(interface->activeSelf());
  p.EnableControls();
  EXPECT_TRUE(interface->activeSelf());
  EXPECT_TRUE(p._RBCC->active);
  EXPECT_TRUE(p.isMoving);
}

TEST(PlayerControls, SetNewPositionKeepsTheHeightUnlessAskedToChangeIt) {
  TestWorld w;
  PlayerRigOptions o;
  o.position = {1, 2, 3};
  Player& p = loadPlayer(w, o);
  SceneObject* player = w->find("Player");
  // The y of 9 is ignored and the 2 from the rig stays. No frame runs between the calls and the
  // checks, so falling cannot disturb the exact comparison.
  p.SetNewPosition({5, 9, -4}, false);
  EXPECT_EQ(player->position(), Vector3(5, 2, -4));
  p.SetNewPosition({-1, 7, 6}, true);
  EXPECT_EQ(player->position(), Vector3(-1, 7, 6));
}

TEST(PlayerControls, CrouchTeleportClosesTheEyesMovesAndGivesTheControlsBack) {
  TestWorld w;
  PlayerRigOptions o;
  o.eyeHeight = 1.6f;
  o.capsuleHeight = 1.8f;
  Player& p = loadPlayer(w, o);
  SceneObject* player = w->find("Player");
  SceneObject* eyes = w->find("Player/Head/Eyes");
  ScreenFader& fader = *p._ScreenFades.at(0);
  const Vector3 stand{4, 5, 6}, crouch{-2, 3, 8};

  // Standing: the first teleport crouches, at the crouch position with its own height.
  p.CrouchTeleport(stand, crouch, false, true);
  EXPECT_FALSE(p._RBCC->active);
  EXPECT_FALSE(p._Reticle->_active);
  EXPECT_TRUE(w->find("Player")->findChild("Interface")->activeSelf());
  // At 57 of 60 frames the fade stands at 0.95 and the player must not have moved yet; six frames
  // later the move is done and the eyes are opening.
  w.frames(57);  // 0.95 s
  EXPECT_EQ(player->position(), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(fader.alpha(), 0.95f);
  w.frames(6);  // 1.05 s
  EXPECT_EQ(player->position(), crouch);
  EXPECT_FALSE(p._IsStanding);
  EXPECT_EQ(eyes->localPosition(), Vector3(0, 0.4f, 0));
  EXPECT_FLOAT_EQ(p._CC->height, 0.4f);
  EXPECT_TRUE(p._Reticle->_active) << "eyes opening";
  EXPECT_FALSE(p._RBCC->active);
  w.frames(54);  // 1.95 s
  EXPECT_FALSE(p._RBCC->active);
  w.frames(9);
  EXPECT_TRUE(p._RBCC->active);
  EXPECT_TRUE(p.isMoving);

  // Crouching: the second one, called by name as level content calls it, stands up at the stand
  // position, keeping the current height.
  std::vector<EventArg> args(4);
  // The arguments are matched by position and kind: the two positions first, then the two flags,
  // in the order of the direct call above.
  args[0].kind = args[1].kind = EventArg::Kind::Vector3;
  args[0].v = stand;
  args[1].v = crouch;
  args[2].kind = args[3].kind = EventArg::Kind::Bool;
  args[3].b = true;
  ASSERT_TRUE(invokeMethod(*player, "Player", "CrouchTeleport", args));
  // Read after the call, because the player may have fallen for a few frames since the controls
  // came back. With the controls off it holds this height, so it can be compared exactly a second
  // later.
  const float height = player->position().y;
  w.frames(63);
  EXPECT_TRUE(p._IsStanding);
  EXPECT_EQ(player->position(), Vector3(stand.x, height, stand.z));
  // Standing restores the eye height of 1.6 and the capsule height of 1.8 that the rig was built
  // with, after the 0.4 used for both while crouching.
  EXPECT_EQ(eyes->localPosition(), Vector3(0, 1.6f, 0));
  EXPECT_FLOAT_EQ(p._CC->height, 1.8f);
}

// A level's stage director beside the player: the hits hand over to its sequences.
json withDirector(json scene, bool respawnPoint) {
  // The scene is taken by value, so the caller's copy stays as it was.
  scene["objects"].push_back({{"name", "Management"},
                              {"tag", "Management"},
                              {"components", {component("Management"), component("Stages")}}});
  // The respawn test expects the player to land on exactly this point; the death test runs without
  // one.
  if (respawnPoint) scene["objects"].push_back({{"name", "Respawn"}, {"tag", "RespawnPosition"}, {"position", {7, 1, 7}}});
  return scene;
}

TEST(PlayerControls, AGhostHitThatLeavesThePlayerAliveRunsTheRespawn) {
  TestWorld w;
  // Loaded directly because loadPlayer builds its own scene. Its extras are therefore absent: no
  // silent clips are assigned and the screen faders are not cut open.
  w.load(withDirector(playerScene({}), true));
  Player& p = *w->find("Player")->getComponent<Player>();
  w.frames(30);
  SceneObject* player = w->find("Player");
  // Taken after the start-up frames and compared exactly 0.7 s later, so the player may not drift
  // while its controls are off.
  const Vector3 before = player->position();
  p.GetHitGhost(1);
  EXPECT_EQ(p.HP, 3);
  EXPECT_FALSE(w->find("Player")->findChild("Interface")->activeSelf());
  EXPECT_FALSE(p._RBCC->active);
  w.frames(42);  // 0.7 s
  EXPECT_TRUE(p._postProcessor->blur) << "the respawn sequence blurs the view";
  EXPECT_EQ(player->position(), before);
  // The checks bracket the sequence: the move to the respawn point falls between 0.7 s and 2.2 s,
  // and the controls and the interface return between 2.2 s and 3.7 s.
  w.frames(90);  // 2.2 s
  EXPECT_EQ(player->position(), Vector3(7, 1, 7));
  EXPECT_FALSE(p._RBCC->active);
  w.frames(90);  // 3.7 s
  EXPECT_TRUE(p._RBCC->active);
  EXPECT_TRUE(w->find("Player")->findChild("Interface")->activeSelf());
}

TEST(PlayerControls, AFatalHitRunsTheDeathSequence) {
  TestWorld w;
  w.load(withDirector(playerScene({}), false));
  Player& p = *w->find("Player")->getComponent<Player>();
  w.frames(30);
  // One point of damage leaves HP at 3 in the test above, so four points use up all of it.
  p.GetHit(4);
  EXPECT_FALSE(p.alive);
  w.frames(42);
  EXPECT_TRUE(p._postProcessor->blur) << "the death sequence blurs the view";
}

}  // namespace
}  // namespace gloam::test
