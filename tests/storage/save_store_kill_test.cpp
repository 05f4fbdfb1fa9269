#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/storage/durable_file.h"
#include "runtime/storage/save_store.h"
#include "storage_test_support.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

constexpr std::string_view kKey = "Savegame_1/SaveGame";
constexpr int kKills = 200;

// Large enough that a write spans several pages, and self-checking, so that a torn or mixed file
// that somehow opened would still be caught.
struct Progress {
  int _Count = 0;
  std::string _Scene;
  std::vector<int> _Checks;
  template <class V>
  void fields(V& v) {
    v("_Count", _Count);
    v("_Scene", _Scene);
    v("_Checks", _Checks);
  }
  static Progress at(int count) {
    return {count, std::string(6000, static_cast<char>('a' + count % 26)), std::vector<int>(500, count)};
  }
  bool operator==(const Progress&) const = default;
};

// Runs in the child: saves ever higher counts and reports each one once it is complete.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& folder, int from, int reportFd) {
  SaveStore store(folder, cheapConfig());
  for (int count = from;; ++count) {
    if (!store.save(kKey, Progress::at(count))) ::_exit(1);
    if (::write(reportFd, &count, sizeof count) != sizeof count) ::_exit(2);
  }
}

// Kills a child that saves in a loop at a random moment; returns the last count it reported complete.
int killWhileSaving(const std::filesystem::path& folder, int from, std::mt19937& random) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    saveUntilKilled(folder, from, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  int completed = from - 1;
  // Waiting for one completed save puts the kill among the saves rather than in the start-up.
  EXPECT_EQ(::read(pipeFds[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed));
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped saving by itself";
  for (int reported; ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported;) completed = reported;
  ::close(pipeFds[0]);
  return completed;
}

TEST(SaveStoreKill, LastCompletedSaveSurvivesEveryKill) {
  TempDir temp;
  const auto saves = temp.path() / "saves";
  std::mt19937 random(20240611);
  int stored = 0;
  ASSERT_TRUE(SaveStore(saves, cheapConfig()).save(kKey, Progress::at(stored)));
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int completed = killWhileSaving(saves, stored + 1, random);
    LogCapture log;
    SaveStore store(saves, cheapConfig());
    const auto loaded = store.load<Progress>(kKey);
    ASSERT_TRUE(loaded.has_value());
    // The save under way at the kill may or may not have reached its rename.
    ASSERT_TRUE(loaded->_Count == completed || loaded->_Count == completed + 1)
        << "loaded " << loaded->_Count << ", last completed " << completed;
    ASSERT_EQ(*loaded, Progress::at(loaded->_Count));
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_TRUE(filesEndingWith(saves, storage::kPartialSuffix).empty());
    stored = loaded->_Count;
  }
}

}  // namespace
}  // namespace gloam::test
