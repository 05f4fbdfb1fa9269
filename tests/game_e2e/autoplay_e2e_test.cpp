// The story played by the autoplay through the program, from the main menu to the end menu, in
// each control mode that it drives; each level started alone played to the stage that leaves it;
// deaths on the way taken back into the level, each named, until the third ends the run; and a
// level that offers it no goal ends the run with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

struct AutoplayMode {
  const char* name;
  // Goes into the command line as it stands; an empty string leaves the program in its default
  // mode.
  const char* flags;
  // The mode as the program words it in its "Autoplay: playing" lines, which are compared whole.
  const char* logName;
};

class AutoplayStory : public ::testing::TestWithParam<AutoplayMode> {};

// The indices of the "Go To Stage N" lines, by stage; -1 for a stage never reached.
std::vector<long> stageLines(const ProgramRun& run, int lastStage) {
  // One slot more than there are stages, so that a stage number is its own index; slot 0 stays -1.
  // Whole lines are compared, so "Go To Stage 1" doesn't match "Go To Stage 12", and a repeated
  // line leaves its last index.
  std::vector<long> at(lastStage + 1, -1);
  for (std::size_t i = 0; i < run.log.size(); ++i)
    for (int stage = 1; stage <= lastStage; ++stage)
      if (run.log[i] == "Go To Stage " + std::to_string(stage)) at[stage] = static_cast<long>(i);
  return at;
}

// Searches from the first index up to but not including the second. Both must be real positions in
// order, so a -1 from stageLines must be ruled out before the call.
bool savedBetween(const ProgramRun& run, long from, long to) {
  return std::find(run.log.begin() + from, run.log.begin() + to, "Saved!") != run.log.begin() + to;
}

TEST_P(AutoplayStory, PlaysFromTheMainMenuThroughEveryStageToTheEndMenu) {
  TempDir data;
  const auto began = std::chrono::steady_clock::now();
  const ProgramRun run = runProgram(std::string("--autoplay ") + GetParam().flags, data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // The time is printed for information; no expectation depends on it.
  std::cout << "the whole story by the autoplay, " << GetParam().name << ": " << seconds << " s wall\n";
  ASSERT_EQ(run.status, 0) << run.output;

  const std::vector<long> at = stageLines(run, 22);
  for (int stage = 1; stage <= 22; ++stage) {
    // Stops the test at a missing stage, because the indices are used as iterator offsets further
    // down.
    ASSERT_NE(at[stage], -1) << "stage " << stage << " never reached";
    if (stage > 1) {
      EXPECT_GT(at[stage], at[stage - 1]) << "stage " << stage << " came before " << stage - 1;
    }
  }
  // Each visit (odd stage) saves the slot after the stage that led to it and before it ends.
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Saved!"), 11);
  // Visit 3, for example, must save between "Go To Stage 2" and "Go To Stage 4"; visit 1 has no
  // stage before it and is searched from the start of the log. The eleven windows don't overlap,
  // so with the total of 11 above each visit saves exactly once.
  for (int visit = 1; visit <= 21; visit += 2)
    EXPECT_TRUE(savedBetween(run, visit == 1 ? 0 : at[visit - 1], at[visit + 1])) << "visit " << visit << " not saved";

  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), std::string("Autoplay: playing Level_1 in ") + GetParam().logName), 6)
      << "every visit of the hub in the chosen control mode";
  // Counts by prefix, whatever the level or mode: 6 visits of Level_1 leave 5 for the other
  // levels.
  EXPECT_EQ(std::count_if(run.log.begin(), run.log.end(),
                          [](const std::string& line) { return line.rfind("Autoplay: playing", 0) == 0; }),
            11);
  ASSERT_FALSE(run.log.empty());
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test that leaves the rest of the line open.
  EXPECT_EQ(run.log.back().rfind("Autoplay: the end of the story reached in Level_1", 0), 0u) << run.log.back();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayStory,
                         ::testing::Values(AutoplayMode{"Developer", "--mode developer", "the developer mode"},
                                           AutoplayMode{"Touchscreen", "", "the touchscreen mode"}),
                         [](const ::testing::TestParamInfo<AutoplayMode>& info) { return std::string(info.param.name); });

struct AloneCase {
  const char* scene;
  // The stage whose start takes the player out of the scene; it is expected in the log exactly
  // once.
  int leavingStage;
};

class AutoplayAlone : public ::testing::TestWithParam<AloneCase> {};

TEST_P(AutoplayAlone, ALevelStartedAloneIsPlayedToTheStageThatLeavesItAndTheRunEndsThere) {
  TempDir data;
  const ProgramRun run = runProgram(std::string("--autoplay --scene ") + GetParam().scene, data);
  ASSERT_EQ(run.status, 0) << run.output;
  // Built whole and matched exactly, so a run that stopped at another stage fails here.
  const std::string line = std::string("Autoplay: ") + GetParam().scene + ", started alone, played to stage " +
                           std::to_string(GetParam().leavingStage) + ", which leaves it";
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), line), 1);
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Go To Stage " + std::to_string(GetParam().leavingStage)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayAlone,
                         ::testing::Values(AloneCase{"Level_1", 2}, AloneCase{"Level_2", 4}, AloneCase{"Level_3", 8},
                                           AloneCase{"Level_4", 12}, AloneCase{"Level_5", 16}, AloneCase{"Level_6", 20}),
                         [](const ::testing::TestParamInfo<AloneCase>& info) { return std::string(info.param.scene); });

// The game's content with Level_2 replaced: a room where an enemy waits beside the player and the
// level's gate is walled in, so that the player dies there again and again.
void writeDeadlyContent(const std::filesystem::path& content) {
  namespace fs = std::filesystem;
  const fs::path real = GLOAM_CONTENT_DIR;
  // The scenes folder is a real directory, not a link, so that one file in it can differ while the
  // rest link to the real content.
  fs::create_directories(content / "scenes");
  for (const fs::directory_entry& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), content / e.path().filename());
  // Level_2.json must not be linked: writing it below would follow the link and overwrite the real
  // level.
  for (const fs::directory_entry& e : fs::directory_iterator(real / "scenes"))
    if (e.path().filename() != "Level_2.json") fs::create_symlink(e.path(), content / "scenes" / e.path().filename());
  // Four walls, 3 long and 0.2 thick, stand 1.5 from the gate's centre at x 3, z 3. The gate's
  // trigger reaches 0.5 from that centre, so it lies wholly inside them. Each wall's text begins
  // with a comma because it is appended after the last object of the list.
  std::string walls;
  for (const char* wall : {R"("position": [3, 1, 4.5], "scale": [3, 2, 0.2])", R"("position": [3, 1, 1.5], "scale": [3, 2, 0.2])",
                           R"("position": [4.5, 1, 3], "scale": [0.2, 2, 3])", R"("position": [1.5, 1, 3], "scale": [0.2, 2, 3])"})
    walls += std::string(R"(, {"name": "Wall", "static": true, )") + wall + R"(, "components": [{"type": "BoxCollider"}]})";
  // The enemy stands 2 units from the point where the player both starts and respawns, so each
  // life meets it at once. Management's stage and the gate's atStage are both 3, the stage the
  // expected log lines name. The unnamed stream closes at the end of this statement, so the file
  // is complete before the program starts.
  std::ofstream(content / "scenes" / "Level_2.json") << R"({"objects": [
    {"name": "Management", "tag": "Management", "components": [
      {"type": "Management", "fields": {"Stage": 3, "loadableStage": true}}, {"type": "Stages"}]},
    {"name": "Floor", "static": true, "position": [0, -0.25, 0], "scale": [10, 0.5, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "RespawnPosition", "tag": "RespawnPosition", "position": [0, 0.98, -2]},
    {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -2]},
    {"name": "Objects", "tag": "Objects", "children": [
      {"name": "Enemy", "template": "templates/Enemy", "position": [0, 0, 0], "rotation": [0, 180, 0]}]},
    {"name": "Gate", "layer": "Ignore Raycast", "position": [3, 1, 3], "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 2, 1], "isTrigger": true}},
      {"type": "Eventer", "fields": {"atStage": 3, "goToNextStage": true}}, {"type": "EventerCollision"}]})"
                                                      << walls << "]}\n";
}

class AutoplayDeaths : public ::testing::TestWithParam<AutoplayMode> {};

TEST_P(AutoplayDeaths, EachDeathIsNamedAndTakenBackIntoTheLevelUntilTheThirdEndsTheRun) {
  TempDir data;
  writeDeadlyContent(data.path() / "content");
  const ProgramRun run =
      runProgram(std::string("--autoplay --scene Level_2 ") + GetParam().flags + " --content " + (data.path() / "content").string(), data);
  EXPECT_NE(run.status, 0);
  const std::string died = "Autoplay: died at stage 3 in Level_2; on through the way back the game offers";
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), died), 3);
  // Three lines for three lives: a first blow that leaves 3 HP comes before each death.
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Autoplay: hit at stage 3 in Level_2, 3 HP left; on from where the game puts the player"), 3)
      << "each life begins with a blow it survives";
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Go To Stage 3"), 3) << "back into the level after each death";
  ASSERT_FALSE(run.log.empty());
  EXPECT_EQ(run.log.back(), "Autoplay: stage 3 in Level_2: died 3 times");
  // The closing log line must also appear in the program's output after "gloam: "; runProgram
  // merges standard error into that output, so either stream will do.
  EXPECT_NE(run.output.find("gloam: Autoplay: stage 3 in Level_2: died 3 times"), std::string::npos) << run.output;
}

// Both modes are named by flag here, whereas the story's touchscreen case relies on the default.
INSTANTIATE_TEST_SUITE_P(Modes, AutoplayDeaths,
                         ::testing::Values(AutoplayMode{"Developer", "--mode developer", "the developer mode"},
                                           AutoplayMode{"Touchscreen", "--mode touch", "the touchscreen mode"}),
                         [](const ::testing::TestParamInfo<AutoplayMode>& info) { return std::string(info.param.name); });

TEST(AutoplayProgram, ALevelWithoutAGoalEndsTheRunWithOneLineAndAFailure) {
  TempDir data;
  const ProgramRun run = runProgram("--autoplay --scene Sandbox", data);
  // Any failing exit status passes; the reason is checked through the line below, once in the log
  // and again in the output.
  EXPECT_NE(run.status, 0);
  const std::string line = "Autoplay: stage -1 in Sandbox: no goal to go for within 60 s";
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), line), 1);
  EXPECT_NE(run.output.find("gloam: " + line), std::string::npos) << run.output;
}

}  // namespace
}  // namespace gloam::test
