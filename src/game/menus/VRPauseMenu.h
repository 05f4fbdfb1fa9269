#pragma once
// The pause menu of the VR control modes: a menu standing in the scene at the player's position,
// turned to where the player looks, with a pause panel (continue, settings, exit) and a settings
// panel. A gaze button at the menu opens and closes it, on the headset also the controller's Back
// button. While it is open the game runs at a time scale of 0.000001 and the player's interaction
// keeps its gaze clicks at real-time pace.
#include <memory>
#include <string>

#include "game/menus/LevelTexts.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class AudioClip;
class AudioSource;
class Interactions;
class Player;
class ScreenFader;
class SceneLoad;
class Settings;

class VRPauseMenu : public Behaviour {
 public:
  static constexpr float kPausedTimeScale = 0.000001f;
  // Steeper than this, or looking up, the closed menu keeps its heading.
  static constexpr float kMaxFollowPitch = 82;

  Ref<Settings> _Settings;
  Ref<Interactions> _Interactions;
  Ref<SceneObject> _PauseBtn;
  Ref<SceneObject> _VRPauseMenu;
  Ref<SceneObject> _PauseMenu;
  Ref<SceneObject> _SettingsMenu;
  LevelTexts _LevelTexts;
  Ref<AudioSource> _SfxSource;
  Ref<SceneObject> _PlayerTransform;
  Ref<Player> _Player;
  Ref<ScreenFader> _ScreenFade;
  std::shared_ptr<AudioClip> _ClickSound;

  bool _Active = false;
  bool _Init = false;
  bool _OculusMode = false;

  void Action();
  void LoadPauseMenu();
  void PauseMenu_Continue();
  void PauseMenu_Settings();
  void SettingsMenu_GraphicsLeft();
  void SettingsMenu_GraphicsRight();
  void SettingsMenu_DifficultyLeft();
  void SettingsMenu_DifficultyRight();
  void SettingsMenu_ReduceFlashing();
  void SettingsMenu_Back();
  void PauseMenu_ExitGame();

  // The load of the headset main menu, once leaving has begun.
  const SceneLoad* loading() const { return load_.get(); }

 protected:
  void onStart() override;
  void onAfterFrame() override;

 private:
  void click();
  void stepGraphics(int step);
  void stepDifficulty(int step);
  void faceYaw(float yaw);
  float cameraPitch() const;
  float cameraYaw() const;
  Sequence ReturnToHeadsetMenu();

  std::shared_ptr<const SceneLoad> load_;
};

}  // namespace gloam
