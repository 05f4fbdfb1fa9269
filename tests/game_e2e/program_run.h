#pragma once
// Runs the gloam program headless over a data folder and collects its output, exit status and log.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace gloam::test {

struct ProgramRun {
  int status = -1;
  std::string output;
  std::vector<std::string> log;
};

// Only the e2e programs know the program's path (GLOAM_PROGRAM), so this stays in the header.
inline ProgramRun runProgram(const std::string& args, const TempDir& data) {
  const std::filesystem::path logFile = data.path() / "game.log";
  const std::string command = std::string(GLOAM_PROGRAM) + " --headless --data-dir " + data.path().string() +
                              " --log " + logFile.string() + " " + args + " 2>&1";
  ProgramRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(logFile);
  for (std::string line; std::getline(in, line);) r.log.push_back(line);
  return r;
}

// The run ended well and wrote exactly these log lines, each beginning as given (paths vary with
// the machine).
inline void expectLogLinesBeginning(const ProgramRun& r, const std::vector<std::string>& lines) {
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.log.size(), lines.size()) << r.output;
  for (std::size_t i = 0; i < r.log.size(); ++i)
    EXPECT_EQ(r.log[i].rfind(lines[i], 0), 0u) << "line " << i << ": " << r.log[i];
}

// " --input " and the path of a scripted input file of this folder's fixtures.
inline std::string scriptedInput(const char* script) {
  return " --input " + fixture(std::string("game_e2e/fixtures/") + script).string();
}

}  // namespace gloam::test
