/*
 * Opens and closes a menu in the scene, with _Active as the record of whether it is open. onStart
 * finds the panels and the player, then detaches the object, and onAfterFrame keeps it at the
 * player from then on. Action toggles between LoadPauseMenu and PauseMenu_Continue. Opening slows
 * time and calls ModForPauseEnter; continuing or exiting undoes both. Exit then leads to the
 * headset's main menu or quits the application, depending on the OculusVR setting.
 */
#include "game/menus/VRPauseMenu.h"

#include "game/core/Settings.h"
#include "game/interaction/Interactions.h"
#include "game/menus/Panels.h"
#include "game/player/Player.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/xr/screen_fader.h"
#include "runtime/xr/xr.h"

namespace gloam {

void VRPauseMenu::onStart() {
  SceneObject& self = *object();
  // In the headset's main menu there is nothing to pause. Returning here leaves _Init false, so
  // onAfterFrame does nothing for this object.
  if (World::current().sceneName() == "Oculus_MainMenu") {
    destroy(&self);
    return;
  }
  if (SceneObject* settingsObject = findWithTag("Settings")) _Settings = settingsObject->getComponent<Settings>();
  // Read before the object is detached below, after which it has no parent to climb from.
  SceneObject* grandparent = self.parent() ? self.parent()->parent() : nullptr;
  if (grandparent) _Interactions = grandparent->getComponentInChildren<Interactions>();
  _PauseBtn = self.findChild("PauseButton");
  _VRPauseMenu = self.findChild("VRPauseMenu");
  _PauseMenu = self.findChild("VRPauseMenu/PauseMenu");
  _SettingsMenu = self.findChild("VRPauseMenu/SettingsMenu");
  if (_SettingsMenu) _LevelTexts = LevelTexts::in(*_SettingsMenu, "");
  _SfxSource = getComponent<AudioSource>();
  _PlayerTransform = findWithTag("Playr");
  if (_PlayerTransform) {
    _Player = _PlayerTransform->getComponent<Player>();
    _ScreenFade = _PlayerTransform->getComponentInChildren<ScreenFader>();
  }
  // The menu stands in the world: it follows the player's position, not the body's turns.
  self.setParent(nullptr);
  // With the gaze button hidden, the controller's Back button, polled in onAfterFrame, takes over
  // opening the menu.
  if (_Settings && _Settings->OculusVR) {
    setPanelActive(_PauseBtn, false);
    _OculusMode = true;
  }
  // Set last, so onAfterFrame does not move or turn the menu before it is fully set up.
  _Init = true;
}

void VRPauseMenu::onAfterFrame() {
  if (!_Init) return;
  if (_OculusMode) {
    const HeadsetController* pad = XR::controller();
    if (pad && pad->back().down) Action();
  }
  // The position is followed even while the menu is open; only the heading is held.
  if (_PlayerTransform) object()->setPosition(_PlayerTransform->position());
  // An open menu must hold its heading, or its buttons would turn away with the gaze aimed at
  // them. In headset mode the heading is set once, on opening.
  if (_Active || _OculusMode) return;
  const float pitch = cameraPitch();
  // Looking down 30 degrees with yaw 90 turns the menu to 90; at 85 degrees it keeps its last
  // heading, since yaw swings widely when the view is near vertical. An upward look fails the test
  // whether its angle reads as negative or as just under 360.
  if (pitch >= 0 && pitch <= kMaxFollowPitch) faceYaw(cameraYaw());
}

// Without a camera this gives 0, which lies inside the follow range, so the menu then faces yaw 0.
float VRPauseMenu::cameraPitch() const {
  const Camera* cam = _Player ? _Player->cam.get() : nullptr;
  return cam ? cam->object()->eulerAngles().x : 0;
}

float VRPauseMenu::cameraYaw() const {
  const Camera* cam = _Player ? _Player->cam.get() : nullptr;
  return cam ? cam->object()->eulerAngles().y : 0;
}

void VRPauseMenu::faceYaw(float yaw) { object()->setRotation(Quaternion::euler(0, yaw, 0)); }

void VRPauseMenu::click() {
  if (_SfxSource && _ClickSound) _SfxSource->playOneShot(_ClickSound);
}

void VRPauseMenu::Action() {
  Log::write("VRPauseMenu:Action");
  // Ignored while the interaction is in its watching state, for opening and closing alike.
  if (_Interactions && _Interactions->_Watching) return;
  // On the headset the toggle also waits until the fader reports open, so the menu does not change
  // behind a darkened view.
  if (_OculusMode && _ScreenFade && !_ScreenFade->isOpen()) return;
  if (_Active)
    PauseMenu_Continue();
  else
    LoadPauseMenu();
}

void VRPauseMenu::LoadPauseMenu() {
  click();
  // A repeated call must not enter the pause twice, and once the main menu's load has begun the
  // game may not be frozen again.
  if (_Active || load_) return;
  _Active = true;
  if (_OculusMode) faceYaw(cameraYaw());
  Time::setTimeScale(kPausedTimeScale);
  if (_Interactions) _Interactions->ModForPauseEnter();
  setPanelActive(_VRPauseMenu, true);
  setPanelActive(_PauseMenu, true);
  // Continuing hides only the root panel, so a menu closed from its settings would otherwise
  // reopen with both panels showing.
  setPanelActive(_SettingsMenu, false);
}

void VRPauseMenu::PauseMenu_Continue() {
  click();
  // Enter and exit scale the interaction's pace by the same factor: they must come in pairs.
  if (!_Active) return;
  _Active = false;
  setPanelActive(_VRPauseMenu, false);
  if (_Interactions) _Interactions->ModForPauseExit();
  Time::setTimeScale(1);
}

void VRPauseMenu::PauseMenu_Settings() {
  click();
  setPanelActive(_PauseMenu, false);
  setPanelActive(_SettingsMenu, true);
  // Written at each opening, so the texts show the current values and not those of the last visit.
  if (_Settings) _LevelTexts.write(*_Settings);
}

void VRPauseMenu::stepGraphics(int step) {
  click();
  if (_Settings) _LevelTexts.stepGraphics(*_Settings, step);
}

void VRPauseMenu::stepDifficulty(int step) {
  click();
  if (_Settings) _LevelTexts.stepDifficulty(*_Settings, step);
}

void VRPauseMenu::SettingsMenu_GraphicsLeft() { stepGraphics(-1); }
void VRPauseMenu::SettingsMenu_GraphicsRight() { stepGraphics(1); }
void VRPauseMenu::SettingsMenu_DifficultyLeft() { stepDifficulty(-1); }
void VRPauseMenu::SettingsMenu_DifficultyRight() { stepDifficulty(1); }

void VRPauseMenu::SettingsMenu_ReduceFlashing() {
  click();
  if (_Settings) _LevelTexts.toggleReduceFlashing(*_Settings);
}

void VRPauseMenu::SettingsMenu_Back() {
  click();
  if (_Settings) {
    _Settings->SaveSettings();
    // Applied at once, with no loading panel or wait, before the pause panel returns.
    _Settings->UpdateGraphics();
    Stages::UpdateGhostMode(_Settings->difficulty);
  }
  setPanelActive(_SettingsMenu, false);
  setPanelActive(_PauseMenu, true);
}

void VRPauseMenu::PauseMenu_ExitGame() {
  click();
  if (load_) return;
  // Must precede ReturnToHeadsetMenu: at the paused scale its 0.1 s wait would last 0.1 / 0.000001
  // = 100,000 s of real time.
  Time::setTimeScale(1);
  // Tested before _Active is cleared, so the exit call is made only when an enter call is
  // outstanding.
  if (_Active && _Interactions) _Interactions->ModForPauseExit();
  _Active = false;
  if (_Settings && _Settings->OculusVR)
    startSequence(ReturnToHeadsetMenu());
  else
    App::quit();
}

Sequence VRPauseMenu::ReturnToHeadsetMenu() {
  setPanelActive(_PauseMenu, false);
  if (_Player) _Player->CloseEyes();
  // Started as its own sequence, so the sound fades while this one goes on to wait and load.
  startSequence(Stages::FadeAudioListener(false, 1));
  co_await seconds(0.1f);
  // From here on load_ is set, which makes LoadPauseMenu and PauseMenu_ExitGame refuse and lets
  // loading() report the load.
  load_ = World::current().loadSceneAsync("Oculus_MainMenu");
  while (!load_->isDone()) co_await nextFrame();
}

// Only the click sound is assigned by content; the panels are found by child name in onStart, so
// those names must match the scene.
GLOAM_REGISTER(VRPauseMenu) {
  type.base<Behaviour>()
      .field("_ClickSound", &VRPauseMenu::_ClickSound)
      .method("Action", &VRPauseMenu::Action)
      .method("LoadPauseMenu", &VRPauseMenu::LoadPauseMenu)
      .method("PauseMenu_Continue", &VRPauseMenu::PauseMenu_Continue)
      .method("PauseMenu_Settings", &VRPauseMenu::PauseMenu_Settings)
      .method("SettingsMenu_GraphicsLeft", &VRPauseMenu::SettingsMenu_GraphicsLeft)
      .method("SettingsMenu_GraphicsRight", &VRPauseMenu::SettingsMenu_GraphicsRight)
      .method("SettingsMenu_DifficultyLeft", &VRPauseMenu::SettingsMenu_DifficultyLeft)
      .method("SettingsMenu_DifficultyRight", &VRPauseMenu::SettingsMenu_DifficultyRight)
      .method("SettingsMenu_ReduceFlashing", &VRPauseMenu::SettingsMenu_ReduceFlashing)
      .method("SettingsMenu_Back", &VRPauseMenu::SettingsMenu_Back)
      .method("PauseMenu_ExitGame", &VRPauseMenu::PauseMenu_ExitGame);
}

}  // namespace gloam
