#pragma once
// The game manager of a level: picks the XR device and the control mode from the settings,
// decides which stage runs first (the level's own, the continuation of the stage that loaded this
// scene, or the restored save slot), holds the current stage and moves the game between stages.
#include <string>

#include "game/core/StageProgress.h"
#include "runtime/core/object.h"

namespace gloam {

class Player;
class Settings;
class Stages;

class Management : public StageProgress {
 public:
  Ref<Player> _Player;
  int Stage = -1;
  Ref<Settings> _Settings;
  Ref<Stages> _Stages;
  bool loadableStage = false;
  bool _DevMode = false;

  int CurrentStage() const override { return Stage; }
  void GoToStage(int nextStage) override;
  void GoToNextStage() override;
  void InitializeGame();
  Sequence LoadDevice(std::string newDevice, bool vr);
  void Save();
  void Load();

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPause(bool paused) override;
};

}  // namespace gloam
