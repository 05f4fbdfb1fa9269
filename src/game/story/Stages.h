#pragma once
// The stage director of a level: starts the stage scripts by number, runs the level's fixed
// sequences (start-up, death, respawn, level loading) and offers the sound helpers the scripts use.
#include <string>

#include "game/player/DeathAndRespawn.h"
#include "runtime/core/object.h"

namespace gloam {

class AdvertisingService;
class AudioSource;
class Management;
class Player;
class Settings;
struct EventArg;

class Stages : public DeathAndRespawn {
 public:
  // A stage script runs as a sequence of the director that starts it.
  using StageScript = Sequence (*)(Stages& director);
  // Makes the script known under its name ("Stage1" ... "Stage22", "Stage101" ... "Stage104");
  // returns true so that a script file can register itself through a static object.
  static bool registerStageScript(const std::string& name, StageScript script);
  // Whether a stage of that number has a script: the story's stages and the scene changes.
  static bool hasStageScript(int stage);

  Ref<Management> _Management;
  Ref<SceneObject> _GoPlayer;
  Ref<Player> _Player;
  Ref<Settings> _Settings;
  Ref<AdvertisingService> _AdService;
  // The in-game menu, found by its registered type name among the player's objects; null in
  // levels (and builds) without one.
  Ref<Component> _TouchMenu;

  void NextStage(int stage);
  void InitGhost();
  Sequence Death() override;
  Sequence Respawn() override;
  Sequence LoadLevel(std::string _Name);
  Sequence StartAudio(std::string name, float _Time);
  Sequence StopAudio(std::string name, float _Time);
  Sequence FadeAudio(Ref<AudioSource> volSource, float myValue, float myTime);
  // Uses nothing of the director: the main menus fade with it too.
  static Sequence FadeAudioListener(bool enable, float myTime);

  // Calls an operation of the in-game menu ("LoadDeathMenu", "LoadGameEndMenu"); false without one.
  bool CallTouchMenu(const std::string& operation);
  // Calls an operation of the level's ghost ("InitGhost", "ResetPosition"); false without one.
  static bool CallGhost(const std::string& operation, const EventArg& argument);
  // Hands a changed difficulty level to the level's ghost, looked up now, so that a ghost the
  // level switched on after its start takes it too; false without one.
  static bool UpdateGhostMode(int difficulty);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  Sequence StartUp();
  void setListenerAfterFade(SequenceHandle fade, float volume);
};

}  // namespace gloam
