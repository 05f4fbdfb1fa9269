// The headset edition through the program, by scripted head pose and controller: from the headset
// main menu a new game in slot 1, paused with Back, resumed, paused again and left back to the
// headset menu, whose exit ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

TEST(HeadsetProgram, FromTheHeadsetMenuIntoSlotOnePausedResumedAndLeftBackToTheMenu) {
  TempDir data;
  // Far more frames than the script needs: only the menu's exit button ends the run in good time.
  const auto began = std::chrono::steady_clock::now();
  const ProgramRun run = runProgram("--edition headset --frames 2000000" + scriptedInput("headset_pause.json"), data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(run.status, 0) << run.output;
  const auto stageOne = std::find(run.log.begin(), run.log.end(), "Go To Stage 1");
  ASSERT_NE(stageOne, run.log.end()) << "slot 1 started the story";
  EXPECT_EQ(std::count(stageOne, run.log.end(), "VRPauseMenu:Action"), 3) << "pause, resume, pause";
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Loaded oculus"), 1) << "the headset stays on throughout";
  EXPECT_LT(seconds, 15) << "the run did not end by the headset menu's exit";
}

TEST(HeadsetProgram, TheEditionFlagNamesItsFaults) {
  TempDir data;
  for (const char* args : {"--edition vr", "--edition", "--edition headset --mode touch"}) {
    SCOPED_TRACE(args);
    const ProgramRun run = runProgram(args, data);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--edition"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace gloam::test
