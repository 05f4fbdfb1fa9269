#pragma once
// The main menu of the standalone-headset edition: the start, save-slot, delete and settings
// panels of the main menu standing in the scene, pointed at with the headset's controller or
// gaze, and an exit button. The control mode is the headset's: there is nothing to choose, no
// maker's pages, no advertising and no consent question.
#include "game/menus/MainMenu.h"

namespace gloam {

class Player;

class OculusMainMenu : public MainMenu {
 public:
  Ref<Player> _Player;
  Ref<SceneObject> _DeleteSavegameMenu;

  void MainMenu_ExitGame();
  void SavegameMenu_DeleteBlock_1();
  void SavegameMenu_DeleteBlock_2();
  void SavegameMenu_DeleteBlock_3();
  void SavegameMenu_DeleteYes();
  void SavegameMenu_DeleteNo();

 protected:
  void onStart() override;
  void slotChosen() override;
  void startLoading(std::string sceneName) override;

 private:
  void askDelete(int slot);
  Sequence PutHeadsetOn();
  Sequence LoadHeadsetScene(std::string sceneName);
};

}  // namespace gloam
