// The story through the program: from the main menu a new game in slot 2 is played through the
// hub into the first excursion (stage 3) and left by Escape; a second run continues slot 2 and
// the saved level and stage come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

bool has(const ProgramRun& run, const std::string& line) {
  return std::find(run.log.begin(), run.log.end(), line) != run.log.end();
}

TEST(StoryProgram, ANewGameInSlotTwoIsPlayedToStageThreeAndContinuedInTheNextRun) {
  TempDir data;
  // Far more frames than the script needs: only the Escape presses end the run in good time.
  const auto began = std::chrono::steady_clock::now();
  const ProgramRun first = runProgram("--frames 500000" + scriptedInput("story_new_game.json"), data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_TRUE(has(first, "Personalised advertising declined"));
  for (const char* line : {"Go To Stage 1", "Go To Stage 2", "Go To Stage 3"}) EXPECT_TRUE(has(first, line)) << line;
  EXPECT_EQ(std::count(first.log.begin(), first.log.end(), "Saved!"), 2) << "stages 1 and 3 saved the slot";
  EXPECT_FALSE(has(first, "Go To Stage 4"));
  // Escape paused the excursion, led to the main menu and out of the game; 500,000 frames take minutes.
  EXPECT_LT(seconds, 30) << "the run did not end by Escape";

  const ProgramRun second = runProgram("--frames 300" + scriptedInput("story_continue.json"), data);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_FALSE(has(second, "Personalised advertising declined")) << "the consent answer was kept";
  EXPECT_TRUE(has(second, "Loaded!"));
  EXPECT_TRUE(has(second, "Go To Stage 3"));
  EXPECT_FALSE(has(second, "Go To Stage 1"));
}

}  // namespace
}  // namespace gloam::test
