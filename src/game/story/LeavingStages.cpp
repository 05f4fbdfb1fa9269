// Leaving a level (the even stages 2 to 20): the view goes black and the next level loads, 2 s
// after the stage began (1 s here, 1 s in the director's level-loading sequence).
#include "game/player/Player.h"
#include "game/story/Stages.h"

namespace gloam {

namespace {

// Excursions alternate with the hub: stage 2 leaves for "Level_2", 6 for "Level_3", ... 18 for
// "Level_6"; every excursion's leaving stage (4, 8, ... 20) returns to "Level_1".
std::string leavingScene(int stage) {
  if (stage % 4 == 0) return "Level_1";
  return "Level_" + std::to_string(stage / 4 + 2);
}

template <int N>
Sequence Leaving(Stages& director) {
  if (Player* player = director._Player) {
    player->DisableControls(false);
    player->CloseEyesFast();
  }
  co_await seconds(1);
  director.startSequence(director.LoadLevel(leavingScene(N)));
  co_await nextFrame();
}

template <int... N>
bool registerLeavings() {
  return (Stages::registerStageScript("Stage" + std::to_string(N), &Leaving<N>) && ...);
}

[[maybe_unused]] const bool leavingsRegistered = registerLeavings<2, 4, 6, 8, 10, 12, 14, 16, 18, 20>();

}  // namespace

}  // namespace gloam
