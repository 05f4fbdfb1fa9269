// The end of the game (stage 22): 12 s of darkness while the music fades, then the end menu over
// the level in the touchscreen mode, or the end scene in VR.
#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/Stages.h"
#include "runtime/core/log.h"
#include "runtime/services/analytics.h"

namespace gloam {

namespace {

Sequence GameEnd(Stages& director) {
  Analytics::customEvent("Level_FullGameEnd");
  Player* player = director._Player;
  if (player) {
    player->CloseEyes();
    player->DisableControls(true);
  }
  director.startSequence(director.StopAudio("Music1", 3));
  co_await seconds(12);
  // Without a settings object (developer mode) the end goes the VR way, as a death does there;
  // so does a level whose player carries no in-game menu, which would otherwise stay black.
  const bool vr = !director._Settings || director._Settings->useVR;
  if (!vr && player) player->EnableControls();
  if (vr || !director.CallTouchMenu("LoadGameEndMenu")) {
    if (!vr) Log::write("No TouchMenu for the end menu; loading Level_End_FullGame");
    director.startSequence(director.StopAudio("End", 1));
    director.startSequence(director.LoadLevel("Level_End_FullGame"));
  }
  co_await nextFrame();
}

[[maybe_unused]] const bool gameEndRegistered = Stages::registerStageScript("Stage22", &GameEnd);

}  // namespace

}  // namespace gloam
