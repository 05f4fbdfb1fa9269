// The gloam program plays the Sandbox level from scripted input, in developer mode and in the
// touchscreen mode of --mode. The program reports what the game writes to its log; where the
// player ends up is checked in-process by the Sandbox scene test with the same input files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

TEST(SandboxProgram, ScriptedWalksWriteTheLinesOfTheirControlMode) {
  struct Case {
    const char* name;
    std::string args;
    // Every line of the log, in order, by its beginning (paths vary with the machine).
    std::vector<std::string> gameLines;
  };
  const std::string content = projectContent().string();
  const Case cases[] = {
      // Walks and runs north, falls into the lift shaft, rides up and walks off.
      {"developer", "--scene Sandbox --seconds 10" + scriptedInput("walk_developer.json"),
       {content, "DevMode", "OnPlatform", "LeavePlatform"}},
      // The settings object of --mode comes first; the joystick walks onto the lift, which keeps
      // the player on board after the fingers lift.
      {"touchscreen", "--scene Sandbox --seconds 10 --mode touch" + scriptedInput("walk_touch.json"),
       {"Path : ", content, "OnPlatform"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    expectLogLinesBeginning(runProgram(c.args, data), c.gameLines);
  }
}

TEST(SandboxProgram, ModeFlagRejectsUnknownModesAndEveryModeRuns) {
  TempDir data;
  ProgramRun bad = runProgram("--scene Sandbox --frames 5 --mode phone", data);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--mode needs one of developer, touch, vr, vr-touch, vr-gamepad, headset, not \"phone\""),
            std::string::npos)
      << bad.output;

  // The device switch of each mode, as the game manager logs it; touch keeps the desktop's none.
  struct Case {
    const char* mode;
    std::vector<std::string> deviceLines;
  };
  const Case cases[] = {{"touch", {}},
                        {"vr", {"Loaded cardboard"}},
                        {"vr-touch", {"Loaded cardboard"}},
                        {"vr-gamepad", {"Loaded cardboard"}},
                        {"headset", {"Loaded oculus"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TempDir modeData;
    ProgramRun r = runProgram(std::string("--scene Sandbox --frames 30 --mode ") + c.mode, modeData);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "DevMode"), 0);
    std::vector<std::string> devices;
    std::copy_if(r.log.begin(), r.log.end(), std::back_inserter(devices),
                 [](const std::string& line) { return line.rfind("Loaded ", 0) == 0; });
    EXPECT_EQ(devices, c.deviceLines);
  }
}

}  // namespace
}  // namespace gloam::test
