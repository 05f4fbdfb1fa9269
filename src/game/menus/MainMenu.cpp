/*
 * Drives the menu from the start panel to the loading level: button handlers, registered by name
 * at the end, hide one panel and show the next. onStart finds the panels and the settings object,
 * which carries the player's choices from step to step. Choosing a slot records its number and
 * whether to continue it, the mode handlers add the VR and input flags, and LoadGame picks the
 * scene from the slot's part of that record. LoadGame sets leaving_, after which neither another
 * call to it nor OnEscape changes the menu. Fades, the headset switch and the load run as
 * sequences over later frames.
 */
#include "game/menus/MainMenu.h"

#include "game/core/Settings.h"
#include "game/menus/ConsentDialogue.h"
#include "game/menus/Panels.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/services/advertising.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/text.h"
#include "runtime/xr/xr.h"

namespace gloam {

namespace {

// Passes a missing parent on as null, so a lookup below a panel that was not found needs no check
// of its own.
SceneObject* child(SceneObject* parent, const char* path) { return parent ? parent->findChild(path) : nullptr; }

// Does nothing when the object is missing or carries no Text, so a slot block may lack its date or
// time label.
void setText(SceneObject* o, const std::string& value) {
  if (Text* text = o ? o->getComponent<Text>() : nullptr) text->text = value;
}

// The fill of the loading panel's bar, whose width follows the load's progress.
Picture* progressFill(SceneObject* loadingScreen) {
  // Null when the panel, the bar or its Picture is missing; the load then runs without a bar.
  SceneObject* fill = child(loadingScreen, "Bar/Fill");
  return fill ? fill->getComponent<Picture>() : nullptr;
}

}  // namespace

// Pairs with onDisable, so that the menu is registered for escape just while it is enabled.
void MainMenu::onEnable() { addEscapeHandler(*this); }
void MainMenu::onDisable() { removeEscapeHandler(*this); }

void MainMenu::onStart() {
  // Set here so that the menu's timed sequences do not depend on the time scale an earlier scene
  // left behind.
  Time::setTimeScale(1);
  App::setTargetFrameRate(60);
  // The consent dialogue's Canvas hangs below the settings object, not below this menu. Without a
  // settings object these three references stay null, and the slot choice and LoadGame return
  // early.
  if (SceneObject* settingsObject = findWithTag("Settings")) {
    _Settings = settingsObject->getComponent<Settings>();
    _AdService = findAdvertisingService(*settingsObject);
    _GDPRConsent = settingsObject->findChild("Canvas");
  }
  SceneObject& self = *object();
  if (SceneObject* fx = self.findChild("FXSource")) _SfxSource = fx->getComponent<AudioSource>();
  // The paths are relative to this object and must match the scene: a panel renamed there is not
  // found here.
  _MainMenu = self.findChild("Canvas/StartMenu");
  _SavegameMenu = self.findChild("Canvas/SavegameMenu");
  _SelectMenu = self.findChild("Canvas/SelectMenu");
  _VRMenu = self.findChild("Canvas/VRMenu");
  _GamepadMenu = self.findChild("Canvas/VRGamepad");
  _SettingsMenu = self.findChild("Canvas/SettingsMenu");
  if (_SettingsMenu) _LevelTexts = LevelTexts::in(*_SettingsMenu);
  _LoadingScreen = self.findChild("Canvas/Loading");
  _SlotBlocks = child(_SavegameMenu, "Buttons");
  if (!_Settings) Log::write("MainMenu needs the Settings object");
  checkSlots();
  if (!XR::loadedDeviceName().empty()) startSequence(SwitchXROff());
  // Silenced before the fade is started, so the menu does not begin at the volume the previous
  // scene left.
  AudioListener::setVolume(0);
  startSequence(Stages::FadeAudioListener(true, 1));
  if (_Settings) startSequence(AskConsentOnceTheSettingsAreRead());
}

// The stored answer arrives with the other stored settings, a few frames in.
Sequence MainMenu::AskConsentOnceTheSettingsAreRead() {
  // Asking before the stored answer is in could put the question to a player who has already
  // answered. The reference is tested again afterwards because the settings object may be gone by
  // the end of the wait.
  co_await until(_Settings.get(), &Settings::storedSettingsRead);
  if (_Settings) ConsentDialogue::askOnce(*_Settings);
}

// An empty device name stands for no headset. The change of device gets one frame before XR is
// disabled, and the log line then shows which device is loaded after the switch.
Sequence MainMenu::SwitchXROff() {
  XR::loadDevice("");
  co_await nextFrame();
  XR::setEnabled(false);
  Log::write("Loaded " + XR::loadedDeviceName());
}

// Returns a reference, so callers read and set a flag by slot number. There is no range check: a
// number other than 1 or 2 yields SaveGame3, so callers must stay within 1 to 3.
bool& MainMenu::slotUsedFlag(int slot) { return slot == 1 ? SaveGame1 : slot == 2 ? SaveGame2 : SaveGame3; }

// Finds out whether each slot is used, not whether its game can be read; refreshSlotBlocks does
// that and may clear a flag set here.
void MainMenu::checkSlots() {
  for (int slot = 1; slot <= kSaveSlots; ++slot) slotUsedFlag(slot) = slotUsed(slot);
}

void MainMenu::click() {
  if (_SfxSource && _ClickSound) _SfxSource->playOneShot(_ClickSound);
}

// Shows one of two blocks per slot: for slot 2 that is GameBlock_2_Load with the game's date and
// time, or GameBlock_2_New when there is no game. The store is read just for slots whose flag is
// set, so checkSlots must have run before.
void MainMenu::refreshSlotBlocks() {
  SceneObject* buttons = _SlotBlocks;
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    const std::string block = "GameBlock_" + std::to_string(slot);
    SceneObject* newBlock = child(buttons, (block + "_New").c_str());
    SceneObject* loadBlock = child(buttons, (block + "_Load").c_str());
    // A file the store finds damaged is moved aside: the slot is empty from now on.
    const auto game = slotUsedFlag(slot) ? slotGame(slot) : std::nullopt;
    // The flag follows the block on display, so chooseSlot starts a new game in a slot that is
    // shown as new.
    slotUsedFlag(slot) = game.has_value();
    setPanelActive(newBlock, !game);
    setPanelActive(loadBlock, game.has_value());
    if (game) {
      setText(child(loadBlock, "GameDateTxt"), game->_Date);
      setText(child(loadBlock, "GameTimeTxt"), game->_Time);
    }
  }
}

void MainMenu::MainMenu_StartGame() {
  click();
  setPanelActive(_MainMenu, false);
  // Refreshed while the panel is still hidden, so it appears with the current games.
  refreshSlotBlocks();
  setPanelActive(_SavegameMenu, true);
}

void MainMenu::MainMenu_Settings() {
  click();
  setPanelActive(_MainMenu, false);
  setPanelActive(_SettingsMenu, true);
  // Without settings the panel still opens, but its value texts are not written.
  if (!_Settings) return;
  _Settings->readStoredSettings();
  _LevelTexts.write(*_Settings);
}

// Serves both arrows, with -1 for left and 1 for right. The changed level is stored when
// SettingsMenu_Back saves, whereas the flashing switch is stored at once.
void MainMenu::stepGraphics(int step) {
  click();
  if (_Settings) _LevelTexts.stepGraphics(*_Settings, step);
}

void MainMenu::stepDifficulty(int step) {
  click();
  if (_Settings) _LevelTexts.stepDifficulty(*_Settings, step);
}

void MainMenu::SettingsMenu_GraphicsLeft() { stepGraphics(-1); }
void MainMenu::SettingsMenu_GraphicsRight() { stepGraphics(1); }
void MainMenu::SettingsMenu_DifficultyLeft() { stepDifficulty(-1); }
void MainMenu::SettingsMenu_DifficultyRight() { stepDifficulty(1); }

void MainMenu::SettingsMenu_ReduceFlashing() {
  click();
  if (_Settings) _LevelTexts.toggleReduceFlashing(*_Settings);
}

// OnEscape leaves the settings panel through this method too, so the levels are saved and the
// graphics updated whichever way the player goes back.
void MainMenu::SettingsMenu_Back() {
  click();
  if (_Settings) {
    _Settings->SaveSettings();
    _Settings->UpdateGraphics();
  }
  setPanelActive(_SettingsMenu, false);
  setPanelActive(_MainMenu, true);
}

void MainMenu::MainMenu_QuillmorGames() {
  click();
  const std::string platform = App::platform();
  // Platforms other than android and ios, the desktop among them, get the web page.
  App::openUrl(platform == "android" ? androidStoreUrl : platform == "ios" ? iosStoreUrl : webUrl);
}

void MainMenu::MainMenu_Twitter() {
  click();
  App::openUrl(twitterUrl);
}

void MainMenu::MainMenu_Facebook() {
  click();
  App::openUrl(facebookUrl);
}

// A used slot must hold a readable game whose scene exists; otherwise the error panel opens over
// the slots and the settings keep their values. The slot number and loadNextStage have to be
// recorded before slotChosen, because LoadGame decides by them. Choosing the empty slot 2, for
// example, gives _SavegameSlot 2 and loadNextStage false, which leads to Level_1.
void MainMenu::chooseSlot(int slot) {
  click();
  if (!_Settings) return;
  if (slotUsedFlag(slot)) {
    const auto game = slotGame(slot);
    if (!game || !sceneExists(game->_Scene)) {
      // Nothing is changed or deleted: the player may still delete the slot, or a later build
      // that has the level continues it.
      Log::write("Savegame " + std::to_string(slot) + " cannot be continued: no level " + (game ? game->_Scene : ""));
      setPanelActive(child(_SavegameMenu, "SlotError"), true);
      return;
    }
  }
  setPanelActive(_SavegameMenu, false);
  _Settings->_SavegameSlot = slot;
  _Settings->loadNextStage = slotUsedFlag(slot);
  slotChosen();
}

// Without a choice of mode this runs the standard button's handler directly, which clears the
// three mode flags and loads.
void MainMenu::slotChosen() {
  if (choosesMode())
    setPanelActive(_SelectMenu, true);
  else
    SelectMenu_StandardMode();
}

void MainMenu::SavegameMenu_Block_1() { chooseSlot(1); }
void MainMenu::SavegameMenu_Block_2() { chooseSlot(2); }
void MainMenu::SavegameMenu_Block_3() { chooseSlot(3); }

// Deletes nothing yet: it notes the slot in DeleteBlock, which SavegameMenu_DeleteYes acts on. The
// slot panel stays open because the question is its child.
void MainMenu::askDelete(int slot) {
  click();
  DeleteBlock = slot;
  setPanelActive(child(_SavegameMenu, "ConfirmDelete"), true);
}

void MainMenu::SavegameMenu_DeleteBlock_1() { askDelete(1); }
void MainMenu::SavegameMenu_DeleteBlock_2() { askDelete(2); }
void MainMenu::SavegameMenu_DeleteBlock_3() { askDelete(3); }

void MainMenu::deleteChosenSlot() {
  // DeleteBlock starts at 0, which names no slot. After a deletion the flags are taken from the
  // store again before the blocks are redrawn from them.
  if (DeleteBlock >= 1 && DeleteBlock <= kSaveSlots) {
    deleteSlot(DeleteBlock);
    checkSlots();
  }
  refreshSlotBlocks();
}

void MainMenu::SavegameMenu_DeleteYes() {
  click();
  deleteChosenSlot();
  setPanelActive(child(_SavegameMenu, "ConfirmDelete"), false);
}

void MainMenu::SavegameMenu_DeleteNo() {
  click();
  setPanelActive(child(_SavegameMenu, "ConfirmDelete"), false);
}

void MainMenu::SavegameMenu_ErrorBack() {
  click();
  setPanelActive(child(_SavegameMenu, "SlotError"), false);
}

void MainMenu::SavegameMenu_Back() {
  click();
  setPanelActive(_SavegameMenu, false);
  setPanelActive(_MainMenu, true);
}

// Writes the three flags together, so none is left from an earlier choice. The handlers use four
// combinations of vr, touch and controller: standard sets none, VR without input sets vr alone,
// button input adds touch, and the gamepad adds controller.
void MainMenu::setMode(bool vr, bool touch, bool controller) {
  if (!_Settings) return;
  _Settings->useVR = vr;
  _Settings->useVRTouch = touch;
  _Settings->useController = controller;
  // A desktop has no touchscreen: there the mouse works the on-screen controls of the standard mode.
  if (App::platform() == "desktop") Input::setMouseAsTouch(!vr);
}

void MainMenu::SelectMenu_StandardMode() {
  click();
  setPanelActive(_SelectMenu, false);
  setMode(false, false, false);
  LoadGame();
}

void MainMenu::SelectMenu_VRMode() {
  click();
  // A desktop counts as having one, so that development runs reach the VR modes.
  if (App::platform() == "desktop" || Input::hasGyroscope()) {
    setPanelActive(_SelectMenu, false);
    setPanelActive(_VRMenu, true);
  } else {
    // The select panel has to stay open because the error is its child; after SelectMenu_ErrorBack
    // the standard mode can still be chosen.
    setPanelActive(child(_SelectMenu, "Error"), true);
  }
}

void MainMenu::SelectMenu_ErrorBack() {
  click();
  setPanelActive(child(_SelectMenu, "Error"), false);
}

void MainMenu::SelectMenu_Back() {
  click();
  setPanelActive(_SelectMenu, false);
  setPanelActive(_SavegameMenu, true);
}

void MainMenu::VRMenu_NoInput() {
  click();
  setPanelActive(_VRMenu, false);
  setMode(true, false, false);
  LoadGame();
}

void MainMenu::VRMenu_ButtonInput() {
  click();
  setPanelActive(_VRMenu, false);
  setMode(true, true, false);
  LoadGame();
}

// Records no mode yet: GamepadMenu_Done does that and loads, while GamepadMenu_Back returns to the
// VR panel with the settings untouched.
void MainMenu::VRMenu_GamepadInput() {
  click();
  setPanelActive(_VRMenu, false);
  setPanelActive(_GamepadMenu, true);
}

void MainMenu::VRMenu_Back() {
  click();
  setPanelActive(_VRMenu, false);
  setPanelActive(_SelectMenu, true);
}

void MainMenu::GamepadMenu_Done() {
  click();
  setPanelActive(_GamepadMenu, false);
  setMode(true, false, true);
  LoadGame();
}

void MainMenu::GamepadMenu_Back() {
  click();
  setPanelActive(_GamepadMenu, false);
  setPanelActive(_VRMenu, true);
}

void MainMenu::ShowGDPRDialogue() { setPanelActive(_GDPRConsent, true); }

// The first call wins: leaving_ stays set, so a second press during the short wait before the load
// does not start another. A new game begins at stage 0 in Level_1; otherwise sceneToContinue picks
// the scene from the settings, so the slot must be recorded by then.
void MainMenu::LoadGame() {
  if (!_Settings || leaving_) return;
  leaving_ = true;
  // The level reads the stored levels from its first frame on.
  _Settings->readStoredSettings();
  if (!_Settings->loadNextStage) {
    _Settings->actStage = 0;
    startLoading("Level_1");
    return;
  }
  startLoading(sceneToContinue(*_Settings));
}

void MainMenu::startLoading(std::string sceneName) { startSequence(LoadYourAsyncScene(std::move(sceneName))); }

// Takes the name by value because the sequence outlives the call that starts it; a reference would
// dangle after the first wait.
Sequence MainMenu::LoadYourAsyncScene(std::string sceneName) {
  // The slot panel is not in this list because chooseSlot has already hidden it.
  for (SceneObject* panel : {_GamepadMenu.get(), _SelectMenu.get(), _VRMenu.get(), _MainMenu.get()}) setPanelActive(panel, false);
  setPanelActive(_LoadingScreen, true);
  Ref<Picture> fill = progressFill(_LoadingScreen);
  // The width set in the scene counts as a full bar and is kept before the fill is emptied. With a
  // width of 400, a progress of 0.5 gives 200.
  const float fullWidth = fill ? fill->size.x : 0;
  if (fill) fill->size.x = 0;
  // Runs beside this sequence and is not awaited, so the load is not held up until the fade ends.
  startSequence(Stages::FadeAudioListener(false, 1));
  co_await seconds(0.1f);
  // Needs both a service and a menu that offers the choice of mode. The load then begins about 0.5
  // s after the sequence starts instead of 0.1 s.
  if (AdvertisingService* ads = _AdService; ads && choosesMode()) {
    ads->showInterstitial();
    co_await seconds(0.4f);
  }
  load_ = World::current().loadSceneAsync(sceneName);
  while (!load_->isDone()) {
    if (fill) fill->size.x = fullWidth * load_->progress();
    co_await nextFrame();
  }
}

// Undoes one step per call, through the same handlers as the buttons, so the click and the saving
// of settings happen here too. True means the step was handled here; false leaves it to the
// caller.
bool MainMenu::OnEscape() {
  // Every panel is hidden from the choice on, before the load itself begins: the game is on its
  // way into the level, not out of it.
  if (leaving_) return true;
  // The questions and errors are children of the slot and select panels, so they are tested before
  // their parents. In the opposite order escape would close the whole panel and leave the question
  // active inside it. The consent dialogue is just hidden, with no answer passed on.
  SceneObject* confirm = child(_SavegameMenu, "ConfirmDelete");
  SceneObject* slotError = child(_SavegameMenu, "SlotError");
  SceneObject* selectError = child(_SelectMenu, "Error");
  if (panelActive(confirm)) SavegameMenu_DeleteNo();
  else if (panelActive(slotError)) SavegameMenu_ErrorBack();
  else if (panelActive(selectError)) SelectMenu_ErrorBack();
  else if (panelActive(_GDPRConsent)) setPanelActive(_GDPRConsent, false);
  else if (panelActive(_SettingsMenu)) SettingsMenu_Back();
  else if (panelActive(_SavegameMenu)) SavegameMenu_Back();
  else if (panelActive(_SelectMenu)) SelectMenu_Back();
  else if (panelActive(_VRMenu)) VRMenu_Back();
  else if (panelActive(_GamepadMenu)) GamepadMenu_Back();
  else return false;  // the start panel: out of the game
  return true;
}

// Members are registered by string: renaming one in C++ does not change its registered name, and a
// new handler cannot be found by name until it is added here.
GLOAM_REGISTER(MainMenu) {
  type.base<Behaviour>()
      .field("_ClickSound", &MainMenu::_ClickSound)
      .field("androidStoreUrl", &MainMenu::androidStoreUrl)
      .field("iosStoreUrl", &MainMenu::iosStoreUrl)
      .field("webUrl", &MainMenu::webUrl)
      .field("twitterUrl", &MainMenu::twitterUrl)
      .field("facebookUrl", &MainMenu::facebookUrl)
      .method("MainMenu_StartGame", &MainMenu::MainMenu_StartGame)
      .method("MainMenu_Settings", &MainMenu::MainMenu_Settings)
      .method("SettingsMenu_GraphicsLeft", &MainMenu::SettingsMenu_GraphicsLeft)
      .method("SettingsMenu_GraphicsRight", &MainMenu::SettingsMenu_GraphicsRight)
      .method("SettingsMenu_DifficultyLeft", &MainMenu::SettingsMenu_DifficultyLeft)
      .method("SettingsMenu_DifficultyRight", &MainMenu::SettingsMenu_DifficultyRight)
      .method("SettingsMenu_ReduceFlashing", &MainMenu::SettingsMenu_ReduceFlashing)
      .method("SettingsMenu_Back", &MainMenu::SettingsMenu_Back)
      .method("MainMenu_QuillmorGames", &MainMenu::MainMenu_QuillmorGames)
      .method("MainMenu_Twitter", &MainMenu::MainMenu_Twitter)
      .method("MainMenu_Facebook", &MainMenu::MainMenu_Facebook)
      .method("SavegameMenu_Block_1", &MainMenu::SavegameMenu_Block_1)
      .method("SavegameMenu_Block_2", &MainMenu::SavegameMenu_Block_2)
      .method("SavegameMenu_Block_3", &MainMenu::SavegameMenu_Block_3)
      .method("SavegameMenu_DeleteBlock_1", &MainMenu::SavegameMenu_DeleteBlock_1)
      .method("SavegameMenu_DeleteBlock_2", &MainMenu::SavegameMenu_DeleteBlock_2)
      .method("SavegameMenu_DeleteBlock_3", &MainMenu::SavegameMenu_DeleteBlock_3)
      .method("SavegameMenu_DeleteYes", &MainMenu::SavegameMenu_DeleteYes)
      .method("SavegameMenu_DeleteNo", &MainMenu::SavegameMenu_DeleteNo)
      .method("SavegameMenu_ErrorBack", &MainMenu::SavegameMenu_ErrorBack)
      .method("SavegameMenu_Back", &MainMenu::SavegameMenu_Back)
      .method("SelectMenu_StandardMode", &MainMenu::SelectMenu_StandardMode)
      .method("SelectMenu_VRMode", &MainMenu::SelectMenu_VRMode)
      .method("SelectMenu_ErrorBack", &MainMenu::SelectMenu_ErrorBack)
      .method("SelectMenu_Back", &MainMenu::SelectMenu_Back)
      .method("VRMenu_NoInput", &MainMenu::VRMenu_NoInput)
      .method("VRMenu_ButtonInput", &MainMenu::VRMenu_ButtonInput)
      .method("VRMenu_GamepadInput", &MainMenu::VRMenu_GamepadInput)
      .method("VRMenu_Back", &MainMenu::VRMenu_Back)
      .method("GamepadMenu_Done", &MainMenu::GamepadMenu_Done)
      .method("GamepadMenu_Back", &MainMenu::GamepadMenu_Back)
      .method("ShowGDPRDialogue", &MainMenu::ShowGDPRDialogue);
}

}  // namespace gloam
