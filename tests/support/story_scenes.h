#pragma once
// The story's ten scenes and the log lines that say a level's content lacks something the game's
// code looked for.
#include <string>
#include <string_view>
#include <vector>

namespace gloam::test {

class TestWorld;

struct StoryScene {
  const char* name;
  // The scene puts the player's own view on the screen (the menus show panels instead).
  bool playerView;
};

const std::vector<StoryScene>& storyScenes();

// The odd stages 1 to 21 that begin a visit to the hub "Level_1".
const std::vector<int>& hubVisitStages();

// The lines that name an absent collaborator, sound object, audio source, menu method, animation
// state or similar: a level whose content is complete writes none of them.
bool namesAMissingCollaborator(std::string_view line);
std::vector<std::string> missingCollaboratorLines(const std::vector<std::string>& log);

// Plays the current visit to its goal the short way: into the trigger or to the object that the
// autoplay would go for next (the item a lock needs first; a notice's button), put there or acted
// on directly, until the stage moves on; at most `seconds` of play. True when it moved on.
bool reachTheVisitsGoal(TestWorld& w, double seconds = 10);

}  // namespace gloam::test
