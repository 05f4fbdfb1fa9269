// The whole story played twice with one seed is the same frame for frame: every object's transform
// and active flag, the running timed sequences and the random source. Another seed parts from it
// where random draws steer what moves, the ghost's wander first.
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <sstream>

#include "game_e2e/program_run.h"

namespace gloam::test {
namespace {

// Plays the program in child processes that write a hash log, reads each log back as one record
// per frame and compares the runs column by column. The hashes stay text, since only equality
// matters. If the object column differs, both runs are replayed up to that frame with a hash for
// each object, to name the one that parted first. Every play has its own data folder, which lets
// several run at the same time.
struct HashLine {
  std::string frame, objects, sequences, random;
  bool operator==(const HashLine&) const = default;
};

struct HashRun {
  ProgramRun run;
  // An index into this list is a position in the log; the frame's own label is in the record, and
  // replays and messages use that.
  std::vector<HashLine> frames;
  std::vector<std::string> objects;  // "  PATH HASH" lines, at --hash-objects-at only
};

HashRun playWithHashLog(const std::string& args) {
  TempDir data;
  const auto file = data.path() / "hashes.txt";
  // `runProgram` waits for the program to exit, so the log is finished before it is opened. It
  // must be read before this function returns, as the folder is a local object.
  HashRun r{runProgram(args + " --hash-log " + file.string(), data), {}, {}};
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  ", 0) == 0) {
      r.objects.push_back(line);
      continue;
    }
    std::istringstream fields(line);
    HashLine h;
    fields >> h.frame >> h.objects >> h.sequences >> h.random;
    r.frames.push_back(h);
  }
  return r;
}

std::string story(std::uint64_t seed) { return "--autoplay --seed " + std::to_string(seed); }

// `part` selects the column to compare. If one run merely continues after the other ends, the
// shorter length is returned: 5 for runs of 5 and 7 lines that agree so far. No value therefore
// means equal in length as well.
std::optional<std::size_t> firstDifference(const std::vector<HashLine>& a, const std::vector<HashLine>& b,
                                           std::string HashLine::*part) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i].*part != b[i].*part) return i;
  if (a.size() != b.size()) return std::min(a.size(), b.size());
  return std::nullopt;
}

// Plays both runs again up to the frame where their objects part and names the first object whose
// own hash differs there.
std::string firstDifferingObject(const std::string& argsA, const std::string& argsB, const std::string& frame) {
  // The same frame serves as hash point and frame limit, so the replay goes no further than it
  // needs.
  const std::string at = " --hash-objects-at " + frame + " --frames " + frame;
  auto a = std::async(std::launch::async, playWithHashLog, argsA + at);
  const HashRun b = playWithHashLog(argsB + at);
  const std::vector<std::string> objectsA = a.get().objects;
  // The path lies between the two leading spaces and the last space, so a path containing spaces
  // stays whole: "  Ghost[0] 9f" gives "Ghost[0]".
  for (std::size_t i = 0; i < std::min(objectsA.size(), b.objects.size()); ++i)
    if (objectsA[i] != b.objects[i]) return objectsA[i].substr(2, objectsA[i].rfind(' ') - 2);
  return objectsA.size() == b.objects.size() ? "(none)" : "(the object counts differ)";
}

TEST(Replay, TheStoryPlayedTwiceWithOneSeedIsTheSameFrameForFrameAndAnotherSeedPartsAtTheGhost) {
  // Two runs play on other threads while the third plays here. If an assertion returns early, the
  // futures' destructors still wait for their runs.
  auto second = std::async(std::launch::async, playWithHashLog, story(1));
  auto otherSeed = std::async(std::launch::async, playWithHashLog, story(2));
  const HashRun first = playWithHashLog(story(1));
  const HashRun again = second.get();
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  // Guards against two runs that stop early and agree only because they are short.
  ASSERT_GT(first.frames.size(), 6000u) << "the whole story, from the main menu to the end";
  if (const auto frame = firstDifference(first.frames, again.frames, &HashLine::objects)) {
    ADD_FAILURE() << "one seed, two runs: the objects part at frame " << first.frames[*frame].frame << ", first at "
                  << firstDifferingObject(story(1), story(1), first.frames[*frame].frame);
  }
  EXPECT_EQ(firstDifference(first.frames, again.frames, &HashLine::sequences), std::nullopt);
  EXPECT_EQ(firstDifference(first.frames, again.frames, &HashLine::random), std::nullopt);

  const HashRun other = otherSeed.get();
  ASSERT_EQ(other.run.status, 0) << other.run.output;
  EXPECT_EQ(firstDifference(first.frames, other.frames, &HashLine::random), 0u) << "the seed is part of the state";
  const auto parted = firstDifference(first.frames, other.frames, &HashLine::objects);
  ASSERT_TRUE(parted) << "another seed must change what moves";
  // `rfind` with position 0 tests for a prefix, so whatever follows the bracket in the ghost's
  // path does not matter.
  EXPECT_EQ(firstDifferingObject(story(1), story(2), first.frames[*parted].frame).rfind("Ghost[", 0), 0u)
      << "at frame " << first.frames[*parted].frame;
}

// `runProgram` merges the error stream into the output, so the messages are found whichever stream
// carries them.
TEST(Replay, TheHashLogFlagsNameTheirFaults) {
  TempDir data;
  const ProgramRun alone = runProgram("--scene Sample --frames 2 --hash-objects-at 1", data);
  EXPECT_NE(alone.status, 0);
  EXPECT_NE(alone.output.find("gloam: --hash-objects-at needs --hash-log"), std::string::npos) << alone.output;
  const ProgramRun unwritable = runProgram("--scene Sample --frames 2 --hash-log /nonexistent/h.txt", data);
  EXPECT_NE(unwritable.status, 0);
  EXPECT_NE(unwritable.output.find("gloam: cannot write the hash log /nonexistent/h.txt"), std::string::npos)
      << unwritable.output;
}

}  // namespace
}  // namespace gloam::test
