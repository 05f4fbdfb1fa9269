#include "support/story_scenes.h"

#include <algorithm>
#include <array>

#include "game/autoplay/StoryGoal.h"
#include "game/interaction/Interactable.h"
#include "game/player/Player.h"
#include "runtime/ui/button.h"
#include "support/test_world.h"

namespace gloam::test {

const std::vector<StoryScene>& storyScenes() {
  static const std::vector<StoryScene> scenes{
      {"MainMenu", false},        {"Oculus_MainMenu", false}, {"Level_1", true}, {"Level_2", true},
      {"Level_3", true},          {"Level_4", true},          {"Level_5", true}, {"Level_6", true},
      {"Level_End_Death", true},  {"Level_End_FullGame", true}};
  return scenes;
}

const std::vector<int>& hubVisitStages() {
  static const std::vector<int> stages{1, 5, 9, 13, 17, 21};
  return stages;
}

namespace {

// Written where a behaviour finds a collaborator absent and goes on without it.
constexpr std::array kPrefixes{
    std::string_view("Cannot call "),       // an event or a stage script calls a method nothing answers
    std::string_view("No sound object named "),
    std::string_view("Sound object "),      // "... has no audio source"
    std::string_view("Cant Find Management"),
    std::string_view("Cant get collider"),
    std::string_view("Cant Grab Player"),
    std::string_view("No Player on "),
    std::string_view("No Stages beside "),
    std::string_view("No menu above "),
    std::string_view("No light component found"),
    std::string_view("No reflection probe"),
    std::string_view("This reflection probe is set to baked"),
    std::string_view("This light has already been baked"),
    std::string_view("Anim, Player or Avatar Failing"),
    std::string_view("Animator on "),       // "...: no state" or "...: no parameter"
    std::string_view("Input axis "),        // "... is not set up"
    std::string_view("Shader "),            // "... does not compile"
    std::string_view("ERROR"),
};

// "Objects Missing!", "WatchSlot missing! ...", "Icon & Text missing on: ...", "Audio Source missing
// on ...", "Component Missing!", "AmmoBox target missing!" and the like.
constexpr std::array kInfixes{std::string_view("issing"), std::string_view("needs the Settings object"),
                              std::string_view("won't be openable")};

}  // namespace

bool namesAMissingCollaborator(std::string_view line) {
  return std::any_of(kPrefixes.begin(), kPrefixes.end(), [&](std::string_view p) { return line.starts_with(p); }) ||
         std::any_of(kInfixes.begin(), kInfixes.end(), [&](std::string_view p) { return line.find(p) != std::string_view::npos; });
}

std::vector<std::string> missingCollaboratorLines(const std::vector<std::string>& log) {
  std::vector<std::string> found;
  std::copy_if(log.begin(), log.end(), std::back_inserter(found), [](const std::string& l) { return namesAMissingCollaborator(l); });
  return found;
}

bool reachTheVisitsGoal(TestWorld& w, double seconds) {
  const int stage = currentStage(w.world());
  for (double played = 0; played < seconds && currentStage(w.world()) == stage; played += 0.2) {
    Player* player = w->findComponent<Player>();
    if (!player) return false;
    const StoryGoal goal = findStoryGoal(w.world(), player->object()->position());
    // A notice over the level (an interstitial) is closed as the autoplay would.
    if (goal.kind == StoryGoal::Kind::Click) goal.button->click();
    if (goal.kind == StoryGoal::Kind::Walk) player->SetNewPosition(goal.place, true);
    // An item goes into the inventory and a lock opens as the player's action makes them.
    if (goal.kind == StoryGoal::Kind::Use) const_cast<Interactable*>(goal.interactable)->Action();
    w.frames(12);
  }
  return currentStage(w.world()) != stage;
}

}  // namespace gloam::test
