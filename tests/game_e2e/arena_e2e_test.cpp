// The gloam program plays the Arena from scripted input: the level wakes its ghost, a corner
// trigger teleports the walking player into the middle room, and there, standing still, the player
// is caught by the ghost and respawned. Positions are checked in-process by the Arena scene test with the same input files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

bool logged(const ProgramRun& r, const std::string& line) { return std::find(r.log.begin(), r.log.end(), line) != r.log.end(); }

// The position of the first line, or the log's length when it is missing.
std::size_t lineAt(const ProgramRun& r, const std::string& line) {
  return static_cast<std::size_t>(std::find(r.log.begin(), r.log.end(), line) - r.log.begin());
}

TEST(ArenaProgram, AWalkIntoTheCornerTeleportsAndAStandingPlayerIsStruckByTheGhost) {
  TempDir data;
  const ProgramRun walk = runProgram("--scene Arena --seconds 5 --seed 1" + scriptedInput("arena_corner.json"), data);
  ASSERT_EQ(walk.status, 0) << walk.output;
  EXPECT_LT(lineAt(walk, "Init Ghost"), lineAt(walk, "Event called CornerVision Activated")) << walk.output;
  EXPECT_TRUE(logged(walk, "Event called WakeGhost Activated"));

  const ProgramRun stand = runProgram("--scene Arena --seconds 20 --seed 1" + scriptedInput("arena_corner.json"), data);
  ASSERT_EQ(stand.status, 0) << stand.output;
  EXPECT_LT(lineAt(stand, "Ghost chases the player"), lineAt(stand, "Ghost attacks the player"));
  EXPECT_LT(lineAt(stand, "Ghost attacks the player"), lineAt(stand, "GetHitGhost"));
  EXPECT_TRUE(logged(stand, "GetHitGhost")) << stand.output;
}

// Picks up the pistol on the shelf, shoots the enemy that comes from the door (its death is checked
// in-process: enemies write no line for it), then walks into the corner.
TEST(ArenaProgram, ThePistolIsPickedUpAndFiredBeforeTheWalkIntoTheCorner) {
  TempDir data;
  const ProgramRun fight = runProgram("--scene Arena --seconds 11 --seed 1" + scriptedInput("arena_fight.json"), data);
  ASSERT_EQ(fight.status, 0) << fight.output;
  EXPECT_LT(lineAt(fight, "Player in Enemy Sight"), lineAt(fight, "Interactable:Action")) << fight.output;
  EXPECT_LT(lineAt(fight, "Interactable:Action"), lineAt(fight, "Event called CornerVision Activated")) << fight.output;
  EXPECT_TRUE(logged(fight, "Event called CornerVision Activated")) << fight.output;
}

}  // namespace
}  // namespace gloam::test
