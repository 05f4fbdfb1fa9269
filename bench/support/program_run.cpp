/*
 * Runs the program as a child process over a fresh data folder and waits for it to end. The log is
 * read back before that folder goes out of scope. A failed start or wait returns early with status
 * still -1.
 */
#include "support/program_run.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "support/test_world.h"

extern char** environ;

namespace gloam::bench {

namespace {
double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }
}  // namespace

ProgramTimes runProgram(const std::vector<std::string>& arguments) {
  test::TempDir data;
  const std::string logFile = (data.path() / "game.log").string();
  // Another build's program may be named, to set its figures beside these ones in one run.
  const char* other = std::getenv("GLOAM_BENCH_PROGRAM");
  std::vector<std::string> words = {other ? other : GLOAM_PROGRAM, "--headless", "--data-dir", data.path().string(),
                                    "--log", logFile};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers borrow the strings' own buffers, so words must not change between here and the
  // spawn.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  ProgramTimes times;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return times;
  int status = 0;
  rusage usage{};
  // The usage is this child's own; getrusage with RUSAGE_CHILDREN would add up the earlier runs
  // too.
  if (wait4(child, &status, 0, &usage) != child) return times;
  times.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  times.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // A program killed by a signal has no exit code and gives -1.
  times.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(logFile);
  for (std::string line; std::getline(in, line);) times.log.push_back(line);
  return times;
}

}  // namespace gloam::bench
