// The visits of the story: the six visits of the hub "Level_1" (stages 1, 5, 9, 13, 17, 21) and
// the five excursions (stages 3, 7, 11, 15, 19), which wake the level's ghost.
#include "game/story/Management.h"
#include "game/story/StageScriptSteps.h"
#include "game/story/Stages.h"
#include "runtime/services/advertising.h"
#include "runtime/services/analytics.h"

namespace gloam {

namespace {

// Stage 21 is the one hub visit without a case of its own and takes the default, "Level_1_6".
constexpr const char* hubEvent(int stage) {
  switch (stage) {
    case 1: return "Level_1_1";
    case 5: return "Level_1_2";
    case 9: return "Level_1_3";
    case 13: return "Level_1_4";
    case 17: return "Level_1_5";
    default: return "Level_1_6";
  }
}

// The number in the name counts levels, not stages: stage 3 gives "Level_2", and stage 19 falls to
// the default, "Level_6".
constexpr const char* excursionEvent(int stage) {
  switch (stage) {
    case 3: return "Level_2";
    case 7: return "Level_3";
    case 11: return "Level_4";
    case 15: return "Level_5";
    default: return "Level_6";
  }
}

template <int N>
Sequence HubVisit(Stages& director) {
  // Awaited, so the save and the half-second advertising pause are over before the music starts.
  co_await BeginVisit(director, hubEvent(N));
  // Started as its own sequence instead of awaited, so the three-second fade-in runs on beside
  // this script.
  director.startSequence(director.StartAudio("Music1", 3));
  co_await seconds(1);
  co_await nextFrame();
}

template <int N>
Sequence ExcursionVisit(Stages& director) {
  co_await BeginVisit(director, excursionEvent(N));
  director.startSequence(director.StartAudio("Music1", 3));
  director.InitGhost();
  co_await nextFrame();
}

// The fold would stop at the first false; registerStageScript returns true in every case, so each
// number listed is registered, 5 as "Stage5".
template <int... N>
bool registerHubVisits() {
  return (Stages::registerStageScript("Stage" + std::to_string(N), &HubVisit<N>) && ...);
}

template <int... N>
bool registerExcursionVisits() {
  return (Stages::registerStageScript("Stage" + std::to_string(N), &ExcursionVisit<N>) && ...);
}

// Exists for its initialiser, which enters the scripts in the table that NextStage searches by
// name.
[[maybe_unused]] const bool hubVisitsRegistered = registerHubVisits<1, 5, 9, 13, 17, 21>();
[[maybe_unused]] const bool excursionVisitsRegistered = registerExcursionVisits<3, 7, 11, 15, 19>();

}  // namespace

Sequence BeginVisit(Stages& director, const char* analyticsEvent) {
  if (director._Management) director._Management->Save();
  Analytics::customEvent(analyticsEvent);
  // Without an advertising service the visit goes on with no pause.
  if (AdvertisingService* ads = director._AdService) {
    ads->showInterstitial();
    co_await seconds(0.5f);
  }
}

}  // namespace gloam
