// The scene changes that end scenes and menus start: continue the save slot (101), the main menu
// (102, and 103 with the headset edition's own), the first excursion (104).
#include "game/core/Settings.h"
#include "game/story/SaveSlots.h"
#include "game/story/Stages.h"

namespace gloam {

namespace {

Sequence ChangeScene(Stages& director, std::string scene) {
  director.startSequence(director.LoadLevel(std::move(scene)));
  co_await nextFrame();
}

// Without a settings object (developer mode) there is no slot: the story starts over.
Sequence ContinueSlot(Stages& director) {
  return ChangeScene(director, director._Settings ? sceneToContinue(*director._Settings) : "Level_1");
}

Sequence ToMainMenu(Stages& director) { return ChangeScene(director, "MainMenu"); }

Sequence ToEditionMainMenu(Stages& director) {
  const bool headset = director._Settings && director._Settings->OculusVR;
  return ChangeScene(director, headset ? "Oculus_MainMenu" : "MainMenu");
}

// The wood is entered as the hub's first leaving stage enters it, so that its game manager runs
// the wood's visit (stage 3) by the continuation rule instead of a stage 105 that has no script.
constexpr int kStageThatLeadsToTheWood = 2;

Sequence ToFirstExcursion(Stages& director) {
  if (director._Settings) director._Settings->actStage = kStageThatLeadsToTheWood;
  return ChangeScene(director, "Level_2");
}

[[maybe_unused]] const bool sceneChangesRegistered =
    Stages::registerStageScript("Stage101", &ContinueSlot) && Stages::registerStageScript("Stage102", &ToMainMenu) &&
    Stages::registerStageScript("Stage103", &ToEditionMainMenu) && Stages::registerStageScript("Stage104", &ToFirstExcursion);

}  // namespace

}  // namespace gloam
