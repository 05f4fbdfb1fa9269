/*
 * Freezes play behind one panel at a time. The pause, death and end entries all go through
 * showMenu, which slows time, hides the play controls and records the panel in _ActiveMenu. The
 * settings panel takes that panel's place and gives it back through ApplySettings, so _ActiveMenu
 * must stay set while settings are open. Each way back to play or to another scene puts the time
 * scale back to 1. The Settings component found in onStart feeds most branches; without it the
 * buttons still click and switch panels, but no value changes.
 */
#include "game/menus/TouchMenu.h"

#include "game/core/Settings.h"
#include "game/menus/Panels.h"
#include "game/player/Player.h"
#include "game/player/TouchControls.h"
#include "game/story/SaveSlots.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/services/advertising.h"

namespace gloam {

void TouchMenu::onStart() {
  if (SceneObject* settingsObject = findWithTag("Settings")) {
    _Settings = settingsObject->getComponent<Settings>();
    _AdService = findAdvertisingService(*settingsObject);
    // The consent panel hangs under the Settings object, not under this menu, and is a different
    // object from _Canvas.
    _GDPRConsent = settingsObject->findChild("Canvas");
  }
  // Controls assigned by the content win. Otherwise the search starts at the root of this
  // hierarchy, so they need not sit below the menu.
  if (!_TouchControls)
    if (TouchControls* controls = object()->root()->getComponentInChildren<TouchControls>(true)) _TouchControls = controls->object();
  setPanelActive(_PauseButton, touchscreen());
}

void TouchMenu::onEnable() { addEscapeHandler(*this); }
void TouchMenu::onDisable() { removeEscapeHandler(*this); }

// False as well when no Settings were found: the pause button then stays hidden and Escape is left
// alone.
bool TouchMenu::touchscreen() const { return _Settings && !_Settings->useVR && !_Settings->OculusVR; }

void TouchMenu::click() {
  if (_AudioSource && _ClickSound) _AudioSource->playOneShot(_ClickSound);
}

// The pause button needs touchscreen mode as well as `shown`, while hiding takes both away in
// every mode.
void TouchMenu::setPlayControls(bool shown) {
  setPanelActive(_TouchControls, shown);
  setPanelActive(_PauseButton, shown && touchscreen());
}

// Expects no other menu to be open, as an earlier panel is not hidden here.
void TouchMenu::showMenu(SceneObject* menu) {
  click();
  Time::setTimeScale(kPausedTimeScale);
  setPanelActive(_Canvas, true);
  setPanelActive(menu, true);
  _ActiveMenu = menu;
  setPlayControls(false);
}

void TouchMenu::LoadPauseMenu() { showMenu(_PauseMenu); }

void TouchMenu::LoadDeathMenu() {
  showMenu(_DeathMenu);
  // The service is looked up on the Settings object, so it is null when that object is absent and
  // the death menu then shows without an advertisement.
  if (AdvertisingService* ads = _AdService) ads->showInterstitial();
}

void TouchMenu::LoadGameEndMenu() { showMenu(_GameEndMenu); }

void TouchMenu::LoadSettingsMenu(SceneObject* _SettingsMenuObject) {
  click();
  if (!_SettingsMenuObject) return;
  _ActualSettingsMenu = _SettingsMenuObject;
  _SettingsMenuObject->setActive(true);
  // Hidden but not forgotten: _ActiveMenu still names the panel that ApplySettings shows again.
  setPanelActive(_ActiveMenu, false);
  // Looked up at each opening because the panel is an argument; the step and toggle buttons work
  // on these texts until another panel is opened.
  _ActualTexts = LevelTexts::in(*_SettingsMenuObject);
  if (_Settings) _ActualTexts.write(*_Settings);
}

void TouchMenu::stepGraphics(int step) {
  click();
  if (_Settings) _ActualTexts.stepGraphics(*_Settings, step);
}

void TouchMenu::stepDifficulty(int step) {
  click();
  if (_Settings) _ActualTexts.stepDifficulty(*_Settings, step);
}

void TouchMenu::SettingsMenu_GraphicsLeft() { stepGraphics(-1); }
void TouchMenu::SettingsMenu_GraphicsRight() { stepGraphics(1); }
void TouchMenu::SettingsMenu_DifficultyLeft() { stepDifficulty(-1); }
void TouchMenu::SettingsMenu_DifficultyRight() { stepDifficulty(1); }

void TouchMenu::SettingsMenu_ReduceFlashing() {
  click();
  if (_Settings) _ActualTexts.toggleReduceFlashing(*_Settings);
}

// Returns before the new values are applied; ApplySettings finishes that over the following frames
// behind the loading panel.
void TouchMenu::ExitSettingsMenu() {
  click();
  setPanelActive(_ActualSettingsMenu, false);
  if (_Settings) _Settings->SaveSettings();
  startSequence(ApplySettings());
}

Sequence TouchMenu::ApplySettings() {
  setPanelActive(_LoadingMenu, true);
  // Counted in frames because they pass at any time scale. They let the loading panel appear
  // before the graphics update.
  for (int i = 0; i < 5; ++i) co_await nextFrame();
  if (_Settings) {
    _Settings->UpdateGraphics();
    Stages::UpdateGhostMode(_Settings->difficulty);
  }
  // 0.7 s of real time at the paused time scale.
  co_await seconds(0.000007f);
  setPanelActive(_LoadingMenu, false);
  // Shown last, so the menu's buttons come back only once the settings are applied.
  setPanelActive(_ActiveMenu, true);
}

void TouchMenu::ContinueGame() {
  click();
  setPanelActive(_PauseMenu, false);
  setPanelActive(_Canvas, false);
  // Cleared so that no later settings exit brings back a menu that has been left.
  _ActiveMenu = nullptr;
  setPlayControls(true);
  Time::setTimeScale(1);
}

void TouchMenu::loadScene(const std::string& scene) {
  // The time scale is global, not part of a scene, so the paused value must not be carried into
  // the next one.
  Time::setTimeScale(1);
  setPanelActive(_LoadingMenu, true);
  World::current().loadScene(scene);
}

void TouchMenu::ExitGame() {
  click();
  // Restored before the eyes close, so that a fade timed by game time is not held at the paused
  // pace.
  Time::setTimeScale(1);
  if (Player* player = object()->getComponentInParent<Player>()) player->CloseEyes();
  setPanelActive(_ActiveMenu, false);
  loadScene("MainMenu");
}

void TouchMenu::RestartGame() {
  click();
  setPanelActive(_PauseMenu, false);
  // Cleared before the load, so that no stage from earlier play is still pending when Level_1
  // starts.
  if (_Settings) {
    _Settings->loadNextStage = false;
    _Settings->actStage = 0;
  }
  loadScene("Level_1");
}

void TouchMenu::RetryGame() {
  click();
  setPanelActive(_DeathMenu, false);
  if (!_Settings) {
    loadScene("Level_1");
    return;
  }
  // Set again by the continuation when the slot holds a record to restore.
  _Settings->loadNextStage = false;
  // Must come after the reset: the call may raise loadNextStage, and clearing it afterwards would
  // lose the restore.
  loadScene(sceneToContinue(*_Settings));
}

void TouchMenu::ShowGDPRDialogue() { setPanelActive(_GDPRConsent, true); }

bool TouchMenu::showing() const { return panelActive(_Canvas); }

// Tests the topmost panel first. Settings opened from the pause menu leave _Canvas active, so
// testing showing() earlier would leave the game instead of closing the settings. From there one
// press returns to the pause menu and the next goes to the main menu. While the loading panel
// shows, the key is consumed without effect, so a press cannot interrupt ApplySettings.
bool TouchMenu::OnEscape() {
  if (!touchscreen()) return false;
  if (panelActive(_LoadingMenu)) return true;
  if (panelActive(_GDPRConsent)) {
    // Closed without an answer, as over the main menu; an earlier answer stands.
    setPanelActive(_GDPRConsent, false);
  } else if (panelActive(_ActualSettingsMenu)) {
    ExitSettingsMenu();
  } else if (!showing()) {
    LoadPauseMenu();
  } else {
    // From any menu, on towards the main menu, whose start panel lets the game go.
    ExitGame();
  }
  return true;
}

// Content binds fields and buttons by these strings, so a renamed member must keep its string.
// References found in onStart are not listed.
GLOAM_REGISTER(TouchMenu) {
  type.base<Behaviour>()
      .field("_Canvas", &TouchMenu::_Canvas)
      .field("_PauseMenu", &TouchMenu::_PauseMenu)
      .field("_DeathMenu", &TouchMenu::_DeathMenu)
      .field("_GameEndMenu", &TouchMenu::_GameEndMenu)
      .field("_TouchControls", &TouchMenu::_TouchControls)
      .field("_LoadingMenu", &TouchMenu::_LoadingMenu)
      .field("_PauseButton", &TouchMenu::_PauseButton)
      .field("_AudioSource", &TouchMenu::_AudioSource)
      .field("_ClickSound", &TouchMenu::_ClickSound)
      .method("LoadPauseMenu", &TouchMenu::LoadPauseMenu)
      .method("LoadDeathMenu", &TouchMenu::LoadDeathMenu)
      .method("LoadGameEndMenu", &TouchMenu::LoadGameEndMenu)
      .method("LoadSettingsMenu", &TouchMenu::LoadSettingsMenu)
      .method("SettingsMenu_GraphicsLeft", &TouchMenu::SettingsMenu_GraphicsLeft)
      .method("SettingsMenu_GraphicsRight", &TouchMenu::SettingsMenu_GraphicsRight)
      .method("SettingsMenu_DifficultyLeft", &TouchMenu::SettingsMenu_DifficultyLeft)
      .method("SettingsMenu_DifficultyRight", &TouchMenu::SettingsMenu_DifficultyRight)
      .method("SettingsMenu_ReduceFlashing", &TouchMenu::SettingsMenu_ReduceFlashing)
      .method("ExitSettingsMenu", &TouchMenu::ExitSettingsMenu)
      .method("ContinueGame", &TouchMenu::ContinueGame)
      .method("ExitGame", &TouchMenu::ExitGame)
      .method("RestartGame", &TouchMenu::RestartGame)
      .method("RetryGame", &TouchMenu::RetryGame)
      .method("ShowGDPRDialogue", &TouchMenu::ShowGDPRDialogue);
}

}  // namespace gloam
