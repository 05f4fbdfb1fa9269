#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/storage/data_folder_lock.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

// The status is the exit code, or -1 when the program could not be started or did not exit
// normally.
struct Result {
  int status;
  std::string out;
};

// Runs gloam with the arguments (already quoted where needed) and collects its standard output
// and error. A run without --data-dir gets a data folder of its own, never the user's; `environment`
// sets more variables ("NAME=value").
Result runProgram(const std::string& args, const std::string& environment = "") {
  static const TempDir home;
  std::string command = environment + " XDG_DATA_HOME=" + home.path().string() + " " + std::string(GLOAM_PROGRAM) + " " +
                        args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result r{-1, ""};
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Program, HeadlessSampleSceneWritesItsLogLines) {
  TempDir data;
  Result r = runProgram("--headless --scene Sample --frames 120 --data-dir " + data.path().string());
  EXPECT_EQ(r.status, 0) << r.out;
  // Compares everything written, standard error included, so one stray warning fails the test.
  EXPECT_EQ(r.out, "Bell: ring 1\nClock: tick 1\nClock: tick 2\n");
}

TEST(Program, TheSameSeedAndInputGiveTheSameLog) {
  TempDir data;
  // Both runs share the data directory and differ only in the log file.
  std::string base = "--headless --scene Sample --seconds 3 --seed 7 --data-dir " + data.path().string();
  runProgram(base + " --log " + (data.path() / "a.log").string());
  runProgram(base + " --log " + (data.path() / "b.log").string());
  auto read = [](const std::filesystem::path& p) {
    std::stringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
  };
  std::string a = read(data.path() / "a.log");
  // A log that was never written reads as "", and two of those would compare equal below.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, read(data.path() / "b.log"));
}

TEST(Program, FailuresExitNonZeroWithOneClearMessage) {
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--headless --scene NoSuchScene", "no scene named \"NoSuchScene\""},
      {"--frames", "--frames needs a value"},
      {"--frames ten", "--frames needs a number, not \"ten\""},
      {"--frames 0", "--frames needs a number above 0"},
      {"--fly", "unknown option \"--fly\""},
      {"--screenshot x.png", "--screenshot and --at-frame go together"},
      {"--headless --screenshot x.png --at-frame 5", "--screenshot needs a window"},
      {"--screenshot x.png --at-frame 50 --frames 10", "--at-frame 50 lies past --frames 10"},
      {"--scene Sample --screenshot x.png --at-frame 100000 --seconds 0.3", "before --at-frame 100000"},
      {"--headless --content /nonexistent", "project.json: cannot be read"},
  };
  // A run ended by a signal also has a non-zero status, so the message check is what shows an
  // orderly failure.
  for (const Case& c : cases) {
    Result r = runProgram(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    // Sound and display libraries may speak first; the program's own line names the program.
    const std::size_t line = r.out.rfind('\n', r.out.find(c.message));
    // Finds the start of the line holding the message: one past the newline before it, or 0 on the
    // first line. In "warning\ngloam: no scene" the newline is at 7, so the comparison starts at
    // 8.
    EXPECT_EQ(r.out.compare(line == std::string::npos ? 0 : line + 1, 7, "gloam: "), 0) << r.out;
  }
}

TEST(Program, ASecondGameOnOneDataFolderSaysSoAndQuits) {
  TempDir data;
  const std::string args = "--headless --scene Sample --frames 10 --data-dir " + data.path().string();
  {
    const storage::DataFolderLock running(data.path());
    ASSERT_EQ(running.state(), storage::DataFolderLock::State::Held);
    const Result second = runProgram(args);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "gloam: the game is already running with the data folder " + data.path().string() +
                              "; one data folder serves one running game at a time\n");
  }
  EXPECT_EQ(runProgram(args).status, 0) << "the folder is free once the first game has ended";
}

// The dynamic loader names every library it maps (LD_DEBUG=files): a headless run, playing with the
// mouse captured or with the on-screen controls, maps neither the window's nor the sound device's
// library, nor what they would bring (the display and sound server libraries).
TEST(Program, AHeadlessRunMapsNoWindowOrSoundLibrary) {
  TempDir data;
  for (const char* run : {"--scene Sandbox --frames 120", "--scene Sandbox --mode touch --frames 120", "--frames 60"}) {
    Result r = runProgram(std::string("--headless ") + run + " --log " + (data.path() / "game.log").string() +
                          " --data-dir " + data.path().string(), "LD_DEBUG=files");
    ASSERT_EQ(r.status, 0) << run << "\n" << r.out;
    EXPECT_NE(r.out.find("file=libsodium"), std::string::npos) << run << ": the loader's lines are there";
    for (const char* library : {"file=libSDL2", "file=libopenal", "file=libX11", "file=libpulse", "file=libwayland"})
      EXPECT_EQ(r.out.find(library), std::string::npos) << run << " maps " << library;
  }
}

TEST(Program, SchemaIsValidJson) {
  Result r = runProgram("--schema");
  // Stops here on failure, since the parse below throws on text that is not JSON.
  ASSERT_EQ(r.status, 0);
  nlohmann::json schema = nlohmann::json::parse(r.out);
  EXPECT_TRUE(schema["$defs"].contains("component.SceneLog"));
}

}  // namespace
}  // namespace gloam::test
