#pragma once
// The main menu: the start panel, the three save slots (new game or continue, deletion after a
// confirmation), the settings panel, the maker's pages, and the level loaded asynchronously
// behind a loading panel. `MainMenu` starts every game in the standard mode; `MainMenuVR` lets
// the player choose standard or phone VR and the VR input after the slot.
#include <array>
#include <memory>
#include <string>

#include "game/core/EscapeRoute.h"
#include "game/menus/LevelTexts.h"
#include "game/story/SaveSlots.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AdvertisingService;
class AudioClip;
class AudioSource;
class SceneLoad;
class Settings;

class MainMenu : public Behaviour, public EscapeHandler {
 public:
  Ref<Settings> _Settings;
  Ref<AdvertisingService> _AdService;
  Ref<SceneObject> _GDPRConsent;
  Ref<AudioSource> _SfxSource;
  Ref<SceneObject> _MainMenu;
  Ref<SceneObject> _SavegameMenu;
  Ref<SceneObject> _SelectMenu;
  Ref<SceneObject> _VRMenu;
  Ref<SceneObject> _GamepadMenu;
  Ref<SceneObject> _SettingsMenu;
  LevelTexts _LevelTexts;
  Ref<SceneObject> _LoadingScreen;
  std::shared_ptr<AudioClip> _ClickSound;

  // The maker's pages; each must be on the project's list of allowed addresses.
  std::string androidStoreUrl;
  std::string iosStoreUrl;
  std::string webUrl;
  std::string twitterUrl;
  std::string facebookUrl;

  bool SaveGame1 = false;
  bool SaveGame2 = false;
  bool SaveGame3 = false;
  int DeleteBlock = 0;

  void MainMenu_StartGame();
  void MainMenu_Settings();
  void SettingsMenu_GraphicsLeft();
  void SettingsMenu_GraphicsRight();
  void SettingsMenu_DifficultyLeft();
  void SettingsMenu_DifficultyRight();
  void SettingsMenu_ReduceFlashing();
  void SettingsMenu_Back();
  void MainMenu_QuillmorGames();
  void MainMenu_Twitter();
  void MainMenu_Facebook();
  void SavegameMenu_Block_1();
  void SavegameMenu_Block_2();
  void SavegameMenu_Block_3();
  void SavegameMenu_DeleteBlock_1();
  void SavegameMenu_DeleteBlock_2();
  void SavegameMenu_DeleteBlock_3();
  void SavegameMenu_DeleteYes();
  void SavegameMenu_DeleteNo();
  void SavegameMenu_ErrorBack();
  void SavegameMenu_Back();
  void SelectMenu_StandardMode();
  void SelectMenu_VRMode();
  void SelectMenu_ErrorBack();
  void SelectMenu_Back();
  void VRMenu_NoInput();
  void VRMenu_ButtonInput();
  void VRMenu_GamepadInput();
  void VRMenu_Back();
  void GamepadMenu_Done();
  void GamepadMenu_Back();
  void ShowGDPRDialogue();

  // The asynchronous load behind the loading panel, once started.
  const SceneLoad* loading() const { return load_.get(); }
  bool OnEscape() override;

 protected:
  // MainMenuVR: the slot leads to the select panel instead of the standard game.
  virtual bool choosesMode() const { return false; }
  // After the slot is chosen and recorded in the settings: on to the select panel or the game.
  virtual void slotChosen();
  // The level's asynchronous load behind the menu's own way of leaving.
  virtual void startLoading(std::string sceneName);
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  bool& slotUsedFlag(int slot);
  void checkSlots();
  void click();
  void refreshSlotBlocks();
  // Deletes slot DeleteBlock, when it names one, and shows the blocks as they are now.
  void deleteChosenSlot();
  void LoadGame();

  // The parent of the slot blocks.
  Ref<SceneObject> _SlotBlocks;
  std::shared_ptr<const SceneLoad> load_;
  // A level was chosen: set at once, while the load may begin only a moment later.
  bool leaving_ = false;

 private:
  void chooseSlot(int slot);
  void askDelete(int slot);
  void setMode(bool vr, bool touch, bool controller);
  void stepGraphics(int step);
  void stepDifficulty(int step);
  Sequence SwitchXROff();
  Sequence AskConsentOnceTheSettingsAreRead();
  Sequence LoadYourAsyncScene(std::string sceneName);
};

}  // namespace gloam
