// What a data folder shared, damaged or filled with strange entries does to the saves: one running
// game per folder, writes that never land in another writer's file, names that hold something
// other than a file, and the key parameters kept twice.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/storage/data_folder_lock.h"
#include "runtime/storage/durable_file.h"
#include "runtime/storage/save_store.h"
#include "storage_test_support.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Lock = storage::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeAndFreeOnceReleased) {
  TempDir temp;
  const auto folder = temp.path() / "fresh" / "gloam";
  auto first = std::make_unique<Lock>(folder);
  EXPECT_EQ(first->state(), Lock::State::Held);
  EXPECT_EQ(Lock(folder).state(), Lock::State::TakenByAnother);
  first.reset();
  EXPECT_EQ(Lock(folder).state(), Lock::State::Held);
}

TEST(DataFolderLock, ALinkAtItsNameIsNotFollowed) {
  TempDir temp;
  std::filesystem::create_directories(temp.path() / "data");
  std::filesystem::create_symlink(temp.path() / "elsewhere", temp.path() / "data" / "gloam.lock");
  const Lock lock(temp.path() / "data");
  EXPECT_EQ(lock.state(), Lock::State::Unavailable);
  EXPECT_FALSE(lock.fault().empty());
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "elsewhere"));
}

// Stores in several processes, started together on a fresh folder, each saving at once (what the
// data folder's lock keeps games from doing): a save may fail, and say so, when another store's
// start-up sweeps its temporary file away, but every save that succeeded must open afterwards,
// whoever's key parameters won.
TEST(DataFolderWriters, StoresStartedTogetherNeverSpoilEachOthersSaves) {
  constexpr int kRounds = 4, kWriters = 6;
  for (int round = 0; round < kRounds; ++round) {
    TempDir temp;
    const auto saves = temp.path() / "saves";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> writers;
    std::vector<bool> saved;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(go[1]);
        char start;
        (void)!::read(go[0], &start, 1);
        SaveStore store(saves, cheapConfig());
        const bool saved = store.save("Savegame_" + std::to_string(w) + "/SaveGame", Settings{w, round});
        ::_exit(saved ? 0 : 1);
      }
      writers.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // every writer's read returns at once
    for (const pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status)) << "a writer crashed in round " << round;
      saved.push_back(WEXITSTATUS(status) == 0);
    }
    ASSERT_THAT(saved, Contains(true));
    SaveStore reader(saves, cheapConfig());
    LogCapture log;
    for (int w = 0; w < kWriters; ++w) {
      if (!saved[w]) continue;
      EXPECT_EQ(reader.load<Settings>("Savegame_" + std::to_string(w) + "/SaveGame"), (Settings{w, round})) << w;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
  }
}

// Something other than a file at a record's name, where the game only ever saves (the slot's
// record was never loaded in this run): it is moved aside and named, and the save goes through.
struct Intruder {
  const char* name;
  void (*make)(const std::filesystem::path& at, const std::filesystem::path& outside);
};

void makeFolder(const std::filesystem::path& at, const std::filesystem::path&) {
  std::filesystem::create_directory(at);
  writeBytes(at / "inside", {1});
}
void makeFifo(const std::filesystem::path& at, const std::filesystem::path&) { ::mkfifo(at.c_str(), 0600); }
void makeLink(const std::filesystem::path& at, const std::filesystem::path& outside) {
  std::filesystem::create_symlink(outside, at);
}

class DataFolderIntruder : public ::testing::TestWithParam<Intruder> {
 protected:
  TempDir temp;
  std::filesystem::path saves = temp.path() / "saves";
  std::filesystem::path outside = temp.path() / "outside.txt";
};

TEST_P(DataFolderIntruder, AtASlotsNameIsMovedAsideAndTheSlotSavesAgain) {
  writeBytes(outside, {'k', 'e', 'e', 'p'});
  SaveStore store(saves, cheapConfig());
  GetParam().make(store.fileFor("Savegame_1/SaveGame"), outside);
  EXPECT_TRUE(store.exists("Savegame_1/SaveGame")) << "the slot shows as taken until a load looks into it";
  LogCapture log;
  ASSERT_TRUE(store.save("Savegame_1/SaveGame", Settings{3, 1}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], AllOf(HasSubstr("\"Savegame_1/SaveGame\""), HasSubstr("not a regular file"),
                                    HasSubstr("moved aside as")));
  EXPECT_EQ(damagedFiles(saves).size(), 1u);
  EXPECT_EQ(SaveStore(saves, cheapConfig()).load<Settings>("Savegame_1/SaveGame"), (Settings{3, 1}));
  EXPECT_EQ(readBytes(outside), (storage::Bytes{'k', 'e', 'e', 'p'})) << "a link's target is never touched";
}

TEST_P(DataFolderIntruder, AtALoadedRecordsNameReadsAsDamage) {
  writeBytes(outside, {'k', 'e', 'e', 'p'});
  SaveStore store(saves, cheapConfig());
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  std::filesystem::remove(store.fileFor("Settings"));
  GetParam().make(store.fileFor("Settings"), outside);
  LogCapture log;
  EXPECT_EQ(store.load<Settings>("Settings"), std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], AllOf(HasSubstr("not a regular file"), HasSubstr("moved aside as")));
  EXPECT_FALSE(store.exists("Settings"));
}

// A leftover at a temporary name that is not a file does not outlive the next start, and says so.
TEST_P(DataFolderIntruder, AtATemporaryNameIsMovedAsideAtStart) {
  std::filesystem::create_directories(saves);
  auto partial = saves / "Settings.0123456789abcdef.save";
  partial += storage::kPartialSuffix;
  GetParam().make(partial, outside);
  LogCapture log;
  SaveStore store(saves, cheapConfig());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], AllOf(HasSubstr(partial.filename().string()), HasSubstr("not a regular file"),
                                    HasSubstr("moved aside as")));
  EXPECT_THAT(filesEndingWith(saves, storage::kPartialSuffix), IsEmpty());
  EXPECT_TRUE(store.save("Settings", Settings{3, 1}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataFolderIntruder,
                         ::testing::Values(Intruder{"Folder", makeFolder}, Intruder{"Fifo", makeFifo},
                                           Intruder{"Link", makeLink}),
                         [](const ::testing::TestParamInfo<Intruder>& info) { return info.param.name; });

// The key parameters are kept twice; one damaged copy is named and rebuilt from the other, and
// the saves made before still open.
struct KeyDamage {
  const char* name;
  const char* file;
  void (*damage)(const std::filesystem::path& file);
};

void flipSaltBit(const std::filesystem::path& file) {
  auto bytes = readBytes(file);
  bytes[4 + 2 + 8 + 8] ^= 0x10;  // magic, version, passes and memory come first
  writeBytes(file, bytes);
}
void truncateToHalf(const std::filesystem::path& file) {
  auto bytes = readBytes(file);
  bytes.resize(bytes.size() / 2);
  writeBytes(file, bytes);
}
void removeFile(const std::filesystem::path& file) { std::filesystem::remove(file); }

class KeyParametersCopy : public ::testing::TestWithParam<KeyDamage> {
 protected:
  TempDir temp;
  std::filesystem::path saves = temp.path() / "saves";
};

TEST_P(KeyParametersCopy, OneDamagedCopyIsNamedAndTheOtherOpensTheSaves) {
  ASSERT_TRUE(SaveStore(saves, cheapConfig()).save("Settings", Settings{3, 1}));
  const auto good = readBytes(saves / "store.key");
  ASSERT_EQ(readBytes(saves / "store.key.copy"), good);
  GetParam().damage(saves / GetParam().file);

  SaveStore reopened(saves, cheapConfig());
  LogCapture log;
  EXPECT_EQ(reopened.load<Settings>("Settings"), (Settings{3, 1}));
  const bool removed = GetParam().damage == removeFile;
  if (removed) {
    EXPECT_THAT(log.lines(), IsEmpty());
  } else {
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], AllOf(HasSubstr(std::string(GetParam().file) + " damaged"),
                                      HasSubstr("moved aside as"), HasSubstr("the other copy is used")));
  }
  EXPECT_EQ(damagedFiles(saves).size(), removed ? 0u : 1u);
  EXPECT_EQ(readBytes(saves / "store.key"), good);
  EXPECT_EQ(readBytes(saves / "store.key.copy"), good) << "the damaged copy is written again";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyParametersCopy,
                         ::testing::Values(KeyDamage{"FirstSaltFlipped", "store.key", flipSaltBit},
                                           KeyDamage{"CopySaltFlipped", "store.key.copy", flipSaltBit},
                                           KeyDamage{"FirstTruncated", "store.key", truncateToHalf},
                                           KeyDamage{"FirstRemoved", "store.key", removeFile},
                                           KeyDamage{"CopyRemoved", "store.key.copy", removeFile}),
                         [](const ::testing::TestParamInfo<KeyDamage>& info) { return info.param.name; });

TEST(KeyParameters, AFlippedSaltInTheOnlyCopyIsNamedAsDamage) {
  TempDir temp;
  const auto saves = temp.path() / "saves";
  ASSERT_TRUE(SaveStore(saves, cheapConfig()).save("Settings", Settings{3, 1}));
  flipSaltBit(saves / "store.key");
  flipSaltBit(saves / "store.key.copy");
  SaveStore reopened(saves, cheapConfig());
  LogCapture log;
  EXPECT_EQ(reopened.load<Settings>("Settings"), std::nullopt);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[0], HasSubstr("key parameters damaged (store.key: unreadable; store.key.copy: unreadable)"));
  EXPECT_THAT(log.lines()[1], HasSubstr("\"Settings\" rejected"));
}

// A folder from a build that kept one copy without a checksum opens as before, and gains both.
TEST(KeyParameters, TheOlderSingleCopyIsReadAndKeptTwiceFromThen) {
  TempDir temp;
  const auto saves = temp.path() / "saves";
  ASSERT_TRUE(SaveStore(saves, cheapConfig()).save("Settings", Settings{3, 1}));
  const auto parameters = storage::decodeKeyParameters(readBytes(saves / "store.key"));
  ASSERT_TRUE(parameters);
  storage::ByteWriter older;
  older.bytes(std::array<unsigned char, 4>{'G', 'L', 'S', 'K'});
  older.fixed(1, 2);
  older.fixed(parameters->cost.passes, 8);
  older.fixed(parameters->cost.memoryBytes, 8);
  older.bytes(parameters->salt);
  writeBytes(saves / "store.key", older.data());
  std::filesystem::remove(saves / "store.key.copy");

  SaveStore reopened(saves, cheapConfig());
  LogCapture log;
  EXPECT_EQ(reopened.load<Settings>("Settings"), (Settings{3, 1}));
  EXPECT_THAT(log.lines(), IsEmpty());
  const auto current = storage::encodeKeyParameters(*parameters);
  EXPECT_EQ(readBytes(saves / "store.key"), current);
  EXPECT_EQ(readBytes(saves / "store.key.copy"), current);
}

}  // namespace
}  // namespace gloam::test
