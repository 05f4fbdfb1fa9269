#include "support/story_scenes.h"

#include <algorithm>
#include <array>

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

}  // namespace gloam::test
