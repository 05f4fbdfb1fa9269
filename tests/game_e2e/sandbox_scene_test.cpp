// The Sandbox level run in-process: the player template placed by the level is complete, the view
// opens from black, every control mode of the main menu sets up from the template, and the
// scripted walks of the end-to-end runs end where the level's layout says. Positions are read
// here because the program reports only the game's log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/core/Settings.h"
#include "game/interaction/Interactions.h"
#include "game/player/ControllerMovement.h"
#include "game/player/ImageFade.h"
#include "game/player/MouseLook.h"
#include "game/player/OculusMovement.h"
#include "game/player/Player.h"
#include "game/player/RBCharacterController.h"
#include "game/player/Reticle.h"
#include "game/player/ReticleSprite.h"
#include "game/player/TouchMovement.h"
#include "game/player/VRMovement.h"
#include "game/story/Management.h"
#include "game/story/Stages.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_source.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/character_controller.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/xr/screen_fader.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

constexpr float kWalk = 2.9f;
constexpr float kRun = 3.6f;
// The template's pivot is the capsule centre, one skin width above standing on the floor.
constexpr float kStandY = 0.98f;

struct ModeFlags {
  bool useVR = false, useVRTouch = false, useController = false, OculusVR = false;
};

// The settings object a main menu leaves behind, created before the level as the program's
// --mode flag does.
void addSettings(TestWorld& w, ModeFlags f) {
  auto o = std::make_unique<SceneObject>("Settings");
  o->setTag("Settings");
  Settings& s = *o->addComponent<Settings>();
  s.useVR = f.useVR;
  s.useVRTouch = f.useVRTouch;
  s.useController = f.useController;
  s.OculusVR = f.OculusVR;
  w->addTree(std::move(o));
}

Player& loadSandbox(TestWorld& w, const char* inputScript = nullptr) {
  if (inputScript) w->system<InputSystem>()->loadScript(fixture(std::string("game_e2e/fixtures/") + inputScript));
  w->loadSceneNow("Sandbox");
  SceneObject* o = w->findWithTag("Playr");
  if (!o) throw std::runtime_error("no player in the Sandbox");
  return *o->getComponent<Player>();
}

SceneObject& playerObject(Player& p) { return *p.object(); }

TEST(SandboxScene, PlayerTemplateIsCompleteAndTheViewOpensFromBlack) {
  TestWorld w;
  Player& p = loadSandbox(w);

  ASSERT_NE(p.cam.get(), nullptr);
  EXPECT_EQ(p.cam.get(), Camera::main());
  EXPECT_EQ(p.cam->object()->parent(), p._EyesTransform.get());
  EXPECT_EQ(p._EyesTransform->parent(), p._HeadTransform.get());
  EXPECT_NEAR(p._InitialYHeadPosition, 0.7f, 1e-5f);
  for (ImageFade* overlay : {p._DmgFX1.get(), p._DmgFX2.get(), p._DmgFX3.get()}) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->myImage->color.a, 0) << overlay->object()->name;
  }
  ASSERT_FALSE(p._ScreenFades.empty());
  ASSERT_NE(p._Reticle.get(), nullptr);
  ASSERT_NE(p._ReticleSprite.get(), nullptr);
  EXPECT_EQ(p._Reticle->_ReticleSprite.get(), p._ReticleSprite.get());
  EXPECT_NE(p._Interactions.get(), nullptr);
  EXPECT_NE(p._RBCC.get(), nullptr);
  ASSERT_NE(p._CC.get(), nullptr);
  EXPECT_EQ(p._StandHeight, 1.8f);
  EXPECT_EQ(p._RBCC->Ground, 1);
  EXPECT_NE(p._Interface.get(), nullptr);
  EXPECT_NE(p.HandAnimator.get(), nullptr);
  EXPECT_TRUE(p._Voice && p._Heartbeat && p.DeathSound && p.HitSound1 && p.HitSound2 && p.HitSound3);
  EXPECT_EQ(playerObject(p).layer, w->settings().layerByName("Player"));
  // Without a settings object the body and eyes controllers are not looked up.
  EXPECT_EQ(p.playrAnimator.get(), nullptr);

  auto* management = w->findWithTag("Management")->getComponent<Management>();
  EXPECT_EQ(management->_Player.get(), &p);
  EXPECT_NE(management->_Stages.get(), nullptr);

  ScreenFader& fader = *p._ScreenFades.front();
  w.frames(1);
  EXPECT_TRUE(management->_DevMode);
  EXPECT_TRUE(w.log.contains("DevMode"));
  EXPECT_TRUE(playerObject(p).getComponent<ControllerMovement>()->enabled());
  EXPECT_NE(p.cam->object()->getComponent<MouseLook>(), nullptr);
  EXPECT_EQ(dynamic_cast<const Interactions&>(*p._Interactions).btnFire1, Key::E);
  EXPECT_EQ(fader.alpha(), 1) << "the level starts in black";
  w.frames(10);
  EXPECT_EQ(fader.alpha(), 1) << "black until the start-up opens the eyes at 0.2 s";
  w.frames(19);
  EXPECT_GT(fader.alpha(), 0.2f);
  EXPECT_LT(fader.alpha(), 0.8f);
  w.frames(36);
  EXPECT_GT(fader.alpha(), 0.05f) << "still opening at 1.1 s";
  w.frames(10);
  EXPECT_TRUE(fader.isOpen()) << "open 1 s after the eyes opened at 0.2 s, alpha " << fader.alpha();
  EXPECT_TRUE(p._Reticle->_active);
  EXPECT_TRUE(p._ReticleSprite->_Renderer->enabled());
  ASSERT_NE(p._ReticleSprite->_Renderer->texture, nullptr);
  // The reticle rests on the far wall of the corridor straight ahead.
  EXPECT_GT(p._Reticle->object()->localPosition().z, p._Reticle->_MinRayDistance);
}

TEST(SandboxScene, EveryControlModeOfTheMenusSetsUpFromTheTemplate) {
  struct Case {
    const char* mode;
    ModeFlags flags;
    int inputMode;
    const char* shownChild;
    bool vr;
  };
  const Case cases[] = {
      {"touch", {}, 1, "TouchControls", false},
      {"vr", {.useVR = true}, 2, "VRMenu", true},
      {"vr-touch", {.useVR = true, .useVRTouch = true}, 3, "VRMenu", true},
      {"vr-gamepad", {.useVR = true, .useController = true}, 4, "VRMenu", true},
      {"headset", {.OculusVR = true}, 5, "VRMenu", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestWorld w;
    addSettings(w, c.flags);
    Player& p = loadSandbox(w);
    w.frames(2);
    SceneObject& o = playerObject(p);
    EXPECT_FALSE(w.log.contains("DevMode"));
    const Interactions& focus = dynamic_cast<const Interactions&>(*p._Interactions);
    EXPECT_EQ(focus.InputMode, c.inputMode);
    EXPECT_NEAR(focus._interactionDistance, c.vr ? 2.30f : 1.85f, 1e-5f);
    const bool movement[] = {o.getComponent<ControllerMovement>()->enabled(), o.getComponent<TouchMovement>()->enabled(),
                             o.getComponent<VRMovement>()->enabled(), o.getComponent<OculusMovement>()->enabled()};
    EXPECT_EQ(std::count(std::begin(movement), std::end(movement), true), 1);
    // The VR pause menu leaves the player's hierarchy once shown, to stand in the world.
    SceneObject* shown = o.findChild(std::string("Interface/") + c.shownChild);
    if (!shown) shown = w->find(c.shownChild);
    ASSERT_TRUE(shown) << c.shownChild;
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(p.playrAnimator.get() != nullptr, !c.vr) << "body controller only outside VR";
    EXPECT_EQ(p._EyesTransform->getComponent<Animator>() != nullptr, !c.vr) << "head-bob removed in VR";
  }
}

TEST(SandboxScene, DeveloperWalkCrossesTheLiftAndTurnsAlongTheNorthWall) {
  TestWorld w;
  Player& p = loadSandbox(w, "walk_developer.json");
  SceneObject& o = playerObject(p);

  w.frames(120);  // W held for 2 s
  EXPECT_NEAR(o.position().z, -2 + kWalk * 2, 0.1f);
  w.frames(150);  // running since 2 s: into the lift shaft while the deck is down
  EXPECT_LT(o.position().y, 0) << "down in the shaft";
  EXPECT_EQ(o.parent(), w->find("Lift/Ride"));
  w.frames(180);  // the deck came up; on across the room to the north wall
  EXPECT_EQ(o.parent(), nullptr);
  EXPECT_NEAR(o.position().z, 19.57f, 0.05f);
  EXPECT_NEAR(o.position().y, kStandY, 0.01f);
  w.frames(150);  // turned right by 90 degrees, then along the wall to the east ledge
  EXPECT_NEAR(o.eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(o.position().x, 3.07f, 0.05f);
  EXPECT_NEAR(o.position().z, 19.6f, 0.05f);

  const auto& lines = w.log.lines();
  auto at = [&](const char* line) { return std::find(lines.begin(), lines.end(), line); };
  ASSERT_NE(at("OnPlatform"), lines.end());
  EXPECT_LT(at("DevMode"), at("OnPlatform"));
  EXPECT_LT(at("OnPlatform"), at("LeavePlatform"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnPlatform"), 1);
}

TEST(SandboxScene, TouchWalkFollowsTheJoystickAndTheRunButtonThenRidesTheLift) {
  TestWorld w;
  addSettings(w, {});
  Player& p = loadSandbox(w, "walk_touch.json");
  SceneObject& o = playerObject(p);

  w.frames(60);  // joystick held forward since frame 31
  const Vector3 walking = o.position();
  w.frames(60);
  EXPECT_NEAR(o.position().z - walking.z, kWalk, 0.02f);
  w.frames(40);  // run button pressed at frame 150
  const Vector3 running = o.position();
  w.frames(60);
  EXPECT_NEAR(o.position().z - running.z, kRun, 0.02f);
  EXPECT_NEAR(o.position().x, 0, 1e-3f);

  w.frames(180);  // both fingers lifted at frame 330, standing on the deck as it comes up
  EXPECT_EQ(o.parent(), w->find("Lift/Ride"));
  const float deckUp = o.position().y;
  EXPECT_NEAR(deckUp, kStandY, 0.05f);
  w.frames(150);  // the deck goes down again and carries the player along
  EXPECT_NEAR(o.position().y, deckUp - 1.5f, 0.05f);
  EXPECT_NEAR(o.position().z, 13.61f, 0.05f);
  EXPECT_TRUE(w.log.contains("OnPlatform"));
  EXPECT_FALSE(w.log.contains("LeavePlatform"));
}

// A drag on the free part of the screen turns the view (right turns right, up looks up), by the
// stored sensitivity; a drag that begins on the joystick only walks.
TEST(SandboxScene, TouchDragOnTheFreeScreenTurnsTheViewAndTheJoystickDoesNot) {
  for (const float sensitivity : {1.0f, 2.0f}) {
    SCOPED_TRACE(sensitivity);
    TestWorld w;
    addSettings(w, {});
    w->findComponent<Settings>()->touchSensitivity = sensitivity;
    Player& p = loadSandbox(w);
    w.frames(2);
    SceneObject& o = playerObject(p);
    SceneObject& eyes = *p._EyesTransform;
    InputSystem& input = *w->system<InputSystem>();
    const float height = input.screenSize().y;
    const float yaw = o.eulerAngles().y;

    input.beginTouch(7, {640, 500});
    w.frames(1);
    for (int i = 0; i < 4; ++i) {
      input.moveTouch(7, {640.0f + 32 * (i + 1), 500.0f + 9 * (i + 1)});
      w.frames(1);
    }
    input.endTouch(7, false);
    w.frames(1);
    const float expectedYaw = 128 / height * 180 * sensitivity;
    EXPECT_NEAR(mathf::deltaAngle(yaw, o.eulerAngles().y), expectedYaw, 0.05f);
    EXPECT_NEAR(mathf::deltaAngle(0, eyes.localEulerAngles().x), -36 / height * 180 * sensitivity, 0.05f)
        << "dragging up looks up";

    const float turned = o.eulerAngles().y;
    input.beginTouch(8, {200, 200});  // the joystick
    w.frames(1);
    input.moveTouch(8, {260, 200});
    w.frames(3);
    input.endTouch(8, false);
    w.frames(1);
    EXPECT_NEAR(mathf::deltaAngle(turned, o.eulerAngles().y), 0, 1e-3f);
  }
}

// On a desktop in the touchscreen mode the left mouse button stands in for the finger.
TEST(SandboxScene, TouchModeOnADesktopTurnsTheViewByAMouseDrag) {
  TestWorld w;
  addSettings(w, {});
  InputSystem& input = *w->system<InputSystem>();
  input.setMouseAsTouch(true);
  Player& p = loadSandbox(w);
  w.frames(2);
  const float yaw = playerObject(p).eulerAngles().y;
  input.movePointerTo({640, 500});
  input.reportKey(Key::Mouse0, true);
  w.frames(1);
  input.movePointerTo({580, 500});
  w.frames(1);
  input.reportKey(Key::Mouse0, false);
  w.frames(1);
  EXPECT_NEAR(mathf::deltaAngle(yaw, playerObject(p).eulerAngles().y), -60 / input.screenSize().y * 180, 0.05f)
      << "dragged left, turned left";
  EXPECT_FALSE(input.pointerCaptured()) << "the cursor stays free for the on-screen controls";
}

// While the game has the focus and runs, the mouse is captured and turns the view; pausing (the
// window losing the focus) or a menu stopping time gives the cursor back.
TEST(SandboxScene, DeveloperModeCapturesTheMouseOnlyWhilePlaying) {
  TestWorld w;
  Player& p = loadSandbox(w);
  InputSystem& input = *w->system<InputSystem>();
  w.frames(2);
  EXPECT_TRUE(input.pointerCaptured());
  const float yaw = playerObject(p).eulerAngles().y;
  input.reportPointer({640, 360}, {50, 0});
  w.frames(1);
  EXPECT_GT(mathf::deltaAngle(yaw, playerObject(p).eulerAngles().y), 1);

  w->pause(true);
  EXPECT_FALSE(input.pointerCaptured()) << "released when the focus goes";
  w.frames(2);
  EXPECT_FALSE(input.pointerCaptured());
  w->pause(false);
  w.frames(1);
  EXPECT_TRUE(input.pointerCaptured()) << "captured again on return";

  Time::setTimeScale(0.00001f);
  w.frames(1);
  EXPECT_FALSE(input.pointerCaptured()) << "a menu that stops time needs the cursor";
  const float paused = playerObject(p).eulerAngles().y;
  input.reportPointer({700, 360}, {60, 0});
  w.frames(1);
  EXPECT_NEAR(mathf::deltaAngle(paused, playerObject(p).eulerAngles().y), 0, 1e-4f);
  Time::setTimeScale(1);
  w.frames(1);
  EXPECT_TRUE(input.pointerCaptured());
}

// The level's ways up and down, walked forward from a start pose for three seconds.
TEST(SandboxScene, StairsAndSlopeLeadUpToTheLedgesAndTheirEdgesDropBack) {
  struct Case {
    const char* way;
    Vector3 start;
    float heading;
    float endHeight;  // above the floor of the room
  };
  const Case cases[] = {
      {"stairs to the west ledge", {-5, kStandY, 8.7f}, 0, 1.5f},
      {"slope to the east ledge", {5, kStandY, 8.7f}, 0, 1.5f},
      {"off the west ledge's edge", {-4.5f, kStandY + 1.5f, 16}, 90, 0},
      {"off the podium in the first room", {3, kStandY + 0.8f, -3}, 270, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TestWorld w;
    Player& p = loadSandbox(w);
    w.frames(1);
    SceneObject& o = playerObject(p);
    o.setPosition(c.start);
    o.setRotation(Quaternion::euler(0, c.heading, 0));
    w->system<InputSystem>()->overrideAxis(Axis::Vertical, 1.0f);
    w.frames(180);
    EXPECT_NEAR(o.position().y, kStandY + c.endHeight, 0.05f);
    EXPECT_GT((o.position() - c.start).magnitude(), 4.0f) << "kept walking";
  }
}

// Leaving the level while riding: the lift's volume goes with the old scene, and the player in
// it must go too, not be dropped into the next scene by a late exit callback.
TEST(SandboxScene, ReloadingWhileRidingTheLiftLeavesOnePlayer) {
  TestWorld w;
  addSettings(w, {});
  Player& p = loadSandbox(w, "walk_touch.json");
  w.frames(400);
  ASSERT_EQ(playerObject(p).parent(), w->find("Lift/Ride"));
  w->loadScene("Sandbox");
  w.frames(2);
  EXPECT_EQ(w->findAllWithTag("Playr").size(), 1u);
  EXPECT_FALSE(w.log.contains("LeavePlatform"));
  EXPECT_EQ(w->findWithTag("Playr")->parent(), nullptr);
}

}  // namespace
}  // namespace gloam::test
