#pragma once
// Runs the gloam program as a player would start it and times it from the outside: the wall time
// from the start to the exit and the processor time the program used, with its exit status and
// the log it wrote.
#include <string>
#include <vector>

namespace gloam::bench {

struct ProgramTimes {
  double wallSeconds = 0;
  // User and system time of the program and of every thread it ran.
  double cpuSeconds = 0;
  int status = -1;
  std::vector<std::string> log;
};

// `arguments` go after --headless, --data-dir and --log, which point into a fresh folder. The
// program is this build's, or the one the environment names in GLOAM_BENCH_PROGRAM.
ProgramTimes runProgram(const std::vector<std::string>& arguments);

}  // namespace gloam::bench
