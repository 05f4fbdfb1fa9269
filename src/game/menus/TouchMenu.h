#pragma once
// The in-game menu of the touchscreen game: pause, death and game-end panels over the frozen
// level, a settings panel opened from them, and the ways on: continue, retry from the save slot,
// restart the story, back to the main menu.
#include <memory>

#include "game/core/EscapeRoute.h"
#include "game/menus/LevelTexts.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AdvertisingService;
class AudioClip;
class AudioSource;
class Settings;

class TouchMenu : public Behaviour, public EscapeHandler {
 public:
  // Menus freeze the game this far, never to 0, so that timed waits still end.
  static constexpr float kPausedTimeScale = 0.00001f;

  Ref<SceneObject> _Canvas;
  Ref<SceneObject> _PauseMenu;
  Ref<SceneObject> _DeathMenu;
  Ref<SceneObject> _GameEndMenu;
  // Unset: the on-screen controls of the player this menu belongs to.
  Ref<SceneObject> _TouchControls;
  Ref<SceneObject> _LoadingMenu;
  // The button that opens the pause menu during play; shown with the touch controls. It belongs
  // to the player's interface, so it goes whenever that is hidden (the ending, a death).
  Ref<SceneObject> _PauseButton;
  Ref<AudioSource> _AudioSource;
  std::shared_ptr<AudioClip> _ClickSound;

  Ref<Settings> _Settings;
  Ref<AdvertisingService> _AdService;
  Ref<SceneObject> _GDPRConsent;

  Ref<SceneObject> _ActiveMenu;
  Ref<SceneObject> _ActualSettingsMenu;
  LevelTexts _ActualTexts;

  void LoadPauseMenu();
  void LoadDeathMenu();
  void LoadGameEndMenu();
  void LoadSettingsMenu(SceneObject* _SettingsMenuObject);
  void SettingsMenu_GraphicsLeft();
  void SettingsMenu_GraphicsRight();
  void SettingsMenu_DifficultyLeft();
  void SettingsMenu_DifficultyRight();
  void SettingsMenu_ReduceFlashing();
  void ExitSettingsMenu();
  void ContinueGame();
  void ExitGame();
  void RestartGame();
  void RetryGame();
  void ShowGDPRDialogue();

  // The menu that shows, or null during play.
  bool showing() const;
  bool OnEscape() override;

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void click();
  void showMenu(SceneObject* menu);
  void setPlayControls(bool shown);
  void stepGraphics(int step);
  void stepDifficulty(int step);
  void loadScene(const std::string& scene);
  bool touchscreen() const;
  Sequence ApplySettings();
};

}  // namespace gloam
