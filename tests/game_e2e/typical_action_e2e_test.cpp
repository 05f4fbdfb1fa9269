// The typical action played by the gloam program from scripted input, in developer mode and in the
// touchscreen mode: the key is taken (an action on it), the cellar door is unlocked and opened by a
// second action, and the player walks through its doorway, clear of the open leaf (so the door
// logs no one in its way). The in-process scene test with the same input files checks the looks
// and positions between these lines, the walk through among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace gloam::test {
namespace {

TEST(TypicalActionProgram, TakesTheKeyUnlocksTheDoorAndWalksThrough) {
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> gameLines;  // every line of the log, in order, by its beginning
  };
  const std::string content = projectContent().string();
  const std::vector<std::string> action = {"Interactions:Action", "Interactable:Action",   // the key
                                           "Interactions:Action", "Interactable:Action"};  // the door
  auto lines = [&](std::vector<std::string> first) {
    first.insert(first.end(), action.begin(), action.end());
    return first;
  };
  const Case cases[] = {
      {"developer", "--scene Sandbox --frames 660" + scriptedInput("typical_developer.json"), lines({content, "DevMode"})},
      {"touchscreen", "--scene Sandbox --frames 660 --mode touch" + scriptedInput("typical_touch.json"),
       lines({"Path : ", content})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data;
    expectLogLinesBeginning(runProgram(c.args, data), c.gameLines);
  }
}

}  // namespace
}  // namespace gloam::test
