/*
 * Adapts MainMenu to a headset, keeping its slot and settings logic and replacing the start, the
 * delete question and the way into the level. onStart does not call the base version, so it looks
 * up what this menu needs itself, and the references it leaves out, such as the select and VR
 * panels, stay null. A chosen slot goes straight to LoadGame, which comes back through the virtual
 * startLoading to the sequence here. The player's eyes close over the scene where MainMenu shows a
 * loading panel.
 */
#include "game/menus/OculusMainMenu.h"

#include "game/core/Settings.h"
#include "game/menus/Panels.h"
#include "game/player/Player.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/xr/xr.h"

namespace gloam {

namespace {
// Shared by the test in onStart and the load in PutHeadsetOn, so the two names cannot drift apart.
constexpr const char* kHeadset = "oculus";
}

void OculusMainMenu::onStart() {
  Time::setTimeScale(1);
  if (SceneObject* settingsObject = findWithTag("Settings")) _Settings = settingsObject->getComponent<Settings>();
  SceneObject& self = *object();
  if (SceneObject* fx = self.findChild("FXSource")) _SfxSource = fx->getComponent<AudioSource>();
  if (SceneObject* rig = findWithTag("Playr")) _Player = rig->getComponent<Player>();
  // The panels are direct children here, without the Canvas that the paths in MainMenu go through.
  _MainMenu = self.findChild("StartMenu");
  _SavegameMenu = self.findChild("SavegameMenu");
  _SettingsMenu = self.findChild("SettingsMenu");
  _DeleteSavegameMenu = self.findChild("DeleteSavegameMenu");
  if (_SettingsMenu) _LevelTexts = LevelTexts::in(*_SettingsMenu, "");
  // The slot blocks lie directly in the slot panel, not in a Buttons child, so refreshSlotBlocks
  // has to search from the panel itself.
  _SlotBlocks = _SavegameMenu;
  if (!_Settings) Log::write("OculusMainMenu needs the Settings object");
  checkSlots();
  // The menu is seen through the headset and pointed at with its controller, so the headset is
  // put on here rather than switched off as the phone's main menu does.
  if (XR::loadedDeviceName() != kHeadset) startSequence(PutHeadsetOn());
  startSequence(Stages::FadeAudioListener(true, 1));
  // The rig's view starts black, as at a level's start; nothing else here opens it.
  if (_Player) _Player->OpenEyes();
}

// The counterpart of SwitchXROff, in the same order: name the device, give it a frame, then enable
// XR. The log line shows which device is loaded in the end.
Sequence OculusMainMenu::PutHeadsetOn() {
  XR::loadDevice(kHeadset);
  co_await nextFrame();
  XR::setEnabled(true);
  Log::write("Loaded " + XR::loadedDeviceName());
}

void OculusMainMenu::MainMenu_ExitGame() {
  setPanelActive(_MainMenu, false);
  click();
  App::quit();
}

// _Settings needs no check because chooseSlot returns early without it and sets loadNextStage
// before calling this. No mode is recorded on this path, so the VR and input flags keep the values
// the settings already have.
void OculusMainMenu::slotChosen() {
  // A new game carries nothing over from an earlier game of this run.
  if (!_Settings->loadNextStage) _Settings->_Ammunition = 0;
  LoadGame();
}

// The question is a panel beside the slot panel, not a child of it, so the two change places;
// either answer brings the slots back.
void OculusMainMenu::askDelete(int slot) {
  DeleteBlock = slot;
  setPanelActive(_SavegameMenu, false);
  setPanelActive(_DeleteSavegameMenu, true);
  click();
}

// Repeated from MainMenu because its askDelete is private and not virtual: the inherited handlers
// would look for a question inside the slot panel.
void OculusMainMenu::SavegameMenu_DeleteBlock_1() { askDelete(1); }
void OculusMainMenu::SavegameMenu_DeleteBlock_2() { askDelete(2); }
void OculusMainMenu::SavegameMenu_DeleteBlock_3() { askDelete(3); }

// The blocks are redrawn while the slot panel is still hidden, so it returns with the deleted slot
// already up to date.
void OculusMainMenu::SavegameMenu_DeleteYes() {
  deleteChosenSlot();
  setPanelActive(_DeleteSavegameMenu, false);
  setPanelActive(_SavegameMenu, true);
}

void OculusMainMenu::SavegameMenu_DeleteNo() {
  setPanelActive(_DeleteSavegameMenu, false);
  setPanelActive(_SavegameMenu, true);
}

// LoadGame calls this after setting leaving_, so its guard against a second load covers the
// headset's sequence as well.
void OculusMainMenu::startLoading(std::string sceneName) { startSequence(LoadHeadsetScene(std::move(sceneName))); }

Sequence OculusMainMenu::LoadHeadsetScene(std::string sceneName) {
  setPanelActive(_MainMenu, false);
  setPanelActive(_SavegameMenu, false);
  // Takes the place of a loading panel and its bar. The load follows 0.1 s later, without a check
  // that the eyes or the sound fade have finished.
  if (_Player) _Player->CloseEyes();
  startSequence(Stages::FadeAudioListener(false, 1));
  co_await seconds(0.1f);
  // Kept in the inherited member, so loading() reports this load too.
  load_ = World::current().loadSceneAsync(sceneName);
  while (!load_->isDone()) co_await nextFrame();
}

GLOAM_REGISTER(OculusMainMenu) {
  using Handler = void (OculusMainMenu::*)();
  // The base is given as Behaviour, so the inherited members used here are listed again. A pointer
  // to an inherited method has MainMenu as its class, and Handler converts it to this one; methods
  // declared in this class need no conversion. The click sound's cast does the same for a field.
  type.base<Behaviour>()
      .field("_ClickSound", static_cast<std::shared_ptr<AudioClip> OculusMainMenu::*>(&OculusMainMenu::_ClickSound))
      .method("MainMenu_StartGame", Handler{&OculusMainMenu::MainMenu_StartGame})
      .method("MainMenu_Settings", Handler{&OculusMainMenu::MainMenu_Settings})
      .method("MainMenu_ExitGame", &OculusMainMenu::MainMenu_ExitGame)
      .method("SettingsMenu_GraphicsLeft", Handler{&OculusMainMenu::SettingsMenu_GraphicsLeft})
      .method("SettingsMenu_GraphicsRight", Handler{&OculusMainMenu::SettingsMenu_GraphicsRight})
      .method("SettingsMenu_DifficultyLeft", Handler{&OculusMainMenu::SettingsMenu_DifficultyLeft})
      .method("SettingsMenu_DifficultyRight", Handler{&OculusMainMenu::SettingsMenu_DifficultyRight})
      .method("SettingsMenu_ReduceFlashing", Handler{&OculusMainMenu::SettingsMenu_ReduceFlashing})
      .method("SettingsMenu_Back", Handler{&OculusMainMenu::SettingsMenu_Back})
      .method("SavegameMenu_Block_1", Handler{&OculusMainMenu::SavegameMenu_Block_1})
      .method("SavegameMenu_Block_2", Handler{&OculusMainMenu::SavegameMenu_Block_2})
      .method("SavegameMenu_Block_3", Handler{&OculusMainMenu::SavegameMenu_Block_3})
      .method("SavegameMenu_DeleteBlock_1", &OculusMainMenu::SavegameMenu_DeleteBlock_1)
      .method("SavegameMenu_DeleteBlock_2", &OculusMainMenu::SavegameMenu_DeleteBlock_2)
      .method("SavegameMenu_DeleteBlock_3", &OculusMainMenu::SavegameMenu_DeleteBlock_3)
      .method("SavegameMenu_DeleteYes", &OculusMainMenu::SavegameMenu_DeleteYes)
      .method("SavegameMenu_DeleteNo", &OculusMainMenu::SavegameMenu_DeleteNo)
      .method("SavegameMenu_ErrorBack", Handler{&OculusMainMenu::SavegameMenu_ErrorBack})
      .method("SavegameMenu_Back", Handler{&OculusMainMenu::SavegameMenu_Back});
}

}  // namespace gloam
