/*
 * Runs a SaveStore against real files in a temporary folder and judges it by three things: what
 * load returns, which files remain and which log lines appear. Tests save a record, then damage,
 * swap or block files behind the store's back, and load again. A second store on the same folder
 * stands for the next start of the game, since it shares nothing with the first but the disk and
 * the configuration. LogCapture objects are created after the set-up steps whose lines should not
 * count, so their place in a test matters.
 */
#include "runtime/storage/save_store.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/storage/durable_file.h"
#include "storage_test_support.h"
#include "support/failing_writes.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The store gets a subfolder, so that anything written beside it shows.
class SaveStoreTest : public ::testing::Test {
 protected:
  // The order of these members matters: each initialiser uses the one before it, and the store is
  // destroyed before the folder it works in.
  TempDir temp;
  std::filesystem::path saves = temp.path() / "saves";
  SaveStore store{saves, cheapConfig()};
};

TEST_F(SaveStoreTest, RoundTripSurvivesANewStoreOnTheSameFolder) {
  LogCapture log;
  const Everything original = everythingFilled();
  ASSERT_TRUE(store.save("Savegame_1/Player", original));
  EXPECT_EQ(store.load<Everything>("Savegame_1/Player"), original);

  // This store has no key in memory, so it must reach the same one from the password and the key
  // parameters on disk.
  SaveStore reopened(saves, cheapConfig());
  EXPECT_EQ(reopened.load<Everything>("Savegame_1/Player"), original);
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(SaveStoreTest, SaveReplacesAndRemoveDeletes) {
  LogCapture log;
  EXPECT_FALSE(store.exists("Settings"));
  // A record that was never saved is an ordinary case: it gives nullopt and, by the check at the
  // end, no log line.
  EXPECT_EQ(store.load<Settings>("Settings"), std::nullopt);

  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  ASSERT_TRUE(store.save("Settings", Settings{1, 3}));
  EXPECT_TRUE(store.exists("Settings"));
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{1, 3}));

  EXPECT_TRUE(store.remove("Settings"));
  EXPECT_FALSE(store.exists("Settings"));
  EXPECT_EQ(store.load<Settings>("Settings"), std::nullopt);
  // Removing a record that does not exist counts as success, so callers need not ask exists first.
  EXPECT_TRUE(store.remove("Savegame_2/Doors"));
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(SaveStoreTest, NoKeyReachesOutsideTheFolder) {
  // Two keys differ only in case, and some look like paths or like the store's own file names. The
  // one with a NUL needs its length of 10 spelled out, or the string would end after "nul" and
  // test nothing special.
  const std::vector<std::string> keys = {
      "Settings", "settings", "Savegame_1/SaveGame", "Savegame_1/Player", "", ".", "..", "../outside",
      "../../../../../../tmp/escaped", "/etc/passwd", "/", "a/../../b", "..\\..\\windows", "C:\\Windows\\win.ini",
      std::string("nul\0inside", 10), "line\nbreak", "CON", "-rf", "store.key", "x.save.partial",
      std::string(300, 'x'), std::string(100, '/'), "\xc3\x84rger \xf0\x9f\x91\xbb"};
  LogCapture log;
  // All keys are saved before the first is loaded, each with its own index as the value. If two
  // keys shared a file, the later save would replace the earlier and the load of the earlier would
  // give the wrong index.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store.save(keys[i], Settings{static_cast<int>(i), 0})) << i;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.load<Settings>(keys[i]), (Settings{static_cast<int>(i), 0})) << i;
  }

  std::vector<std::string> outside;
  // This listing shows a file that climbed one level, as "../outside" would. One that went further
  // is caught by the file count below, where it would be missing.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) outside.push_back(entry.path().filename());
  EXPECT_THAT(outside, ElementsAre("saves"));
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(saves)) {
    // The walk also visits folders, so a slash in a key that became a subfolder fails here: the
    // store has to stay flat.
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    ++files;
  }
  EXPECT_EQ(files, keys.size() + 2) << "one file per key and the key parameters twice";

  for (const auto& key : keys) {
    EXPECT_TRUE(store.remove(key));
    EXPECT_FALSE(store.exists(key));
  }
  EXPECT_THAT(log.lines(), IsEmpty());
}

// Saved under the key that is later loaded as Settings: the number fits, the text in _Graphics
// does not.
struct SettingsWithTextGraphics {
  int _Difficulty = 3;
  std::string _Graphics = "high";
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
};

TEST_F(SaveStoreTest, FieldOfAnotherTypeKeepsDefaultAndLogsOnce) {
  ASSERT_TRUE(store.save("Settings", SettingsWithTextGraphics{}));
  LogCapture log;
  // The 3 comes with the record, while the mismatched second field stays at 2. The load still
  // succeeds, and repeating it must not add a second log line.
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 2}));
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 2}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("\"Settings\""));
  EXPECT_THAT(log.lines()[0], HasSubstr("_Graphics"));
  EXPECT_TRUE(store.exists("Settings")) << "a record of another shape is not damage";
}

TEST_F(SaveStoreTest, EverySingleBitFlipIsRejected) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  const auto original = readBytes(store.fileFor("Settings"));
  // Each round starts from the original bytes, so exactly one bit differs: bit 13, for example, is
  // byte 1 with mask 0x20.
  for (std::size_t bit = 0; bit < original.size() * 8; ++bit) {
    SCOPED_TRACE("bit " + std::to_string(bit));
    auto flipped = original;
    flipped[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    writeBytes(store.fileFor("Settings"), flipped);
    const auto aside = expectRejected(store, "Settings");
    // The rejected file was moved aside; deleting it keeps the folder from gaining one file for
    // each bit tried.
    std::filesystem::remove(aside);
  }
  // The untouched bytes open again under the same name, so the rejections came from the flips and
  // not from a store that had given up on the record.
  writeBytes(store.fileFor("Settings"), original);
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 1}));
}

TEST_F(SaveStoreTest, EveryTruncationIsRejectedAndEachKeptApart) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  const auto original = readBytes(store.fileFor("Settings"));
  // Starts with an empty file and stops one byte short of the whole.
  for (std::size_t size = 0; size < original.size(); ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    writeBytes(store.fileFor("Settings"), storage::Bytes(original.begin(), original.begin() + size));
    expectRejected(store, "Settings");
  }
  // One file is left for each length tried. If a name for a moved file were used twice, an earlier
  // one would be overwritten and the count would fall short.
  EXPECT_EQ(damagedFiles(saves).size(), original.size());
}

TEST_F(SaveStoreTest, FileCopiedUnderAnotherKeyIsRejected) {
  ASSERT_TRUE(store.save("Savegame_1/SaveGame", Settings{3, 1}));
  ASSERT_TRUE(store.save("Savegame_2/SaveGame", Settings{1, 3}));
  // Both files are intact and sealed by the same store under the same password, so the contents
  // alone give no reason to refuse. The rejection needs the record to be bound to its key.
  std::filesystem::copy_file(store.fileFor("Savegame_1/SaveGame"), store.fileFor("Savegame_2/SaveGame"),
                             std::filesystem::copy_options::overwrite_existing);
  expectRejected(store, "Savegame_2/SaveGame");
  EXPECT_EQ(store.load<Settings>("Savegame_1/SaveGame"), (Settings{3, 1}));
}

TEST_F(SaveStoreTest, WrongPasswordIsRejectedAndConfigureTakesANewOne) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  SaveStore other(saves, cheapConfig(kOtherPassword));
  expectRejected(other, "Settings");

  // From here the store seals under the new password, which the other store has had from its start
  // and can therefore open.
  store.configure(cheapConfig(kOtherPassword));
  ASSERT_TRUE(store.save("Settings", Settings{1, 3}));
  EXPECT_EQ(other.load<Settings>("Settings"), (Settings{1, 3}));
}

// The worker derives the key that a save made without it would derive; a new configuration
// while it runs waits for it and starts again under the new password.
TEST_F(SaveStoreTest, APreparedKeyIsDerivedOffTheCallerAndSealsAsAnyOther) {
  EXPECT_FALSE(store.keyReady());
  store.prepareKey();
  store.prepareKey();  // once
  // Waits at most 5 seconds (500 times 10 ms) and asks for nothing but keyReady, as a save or load
  // would derive the key itself and hide a worker that never ran.
  for (int i = 0; i < 500 && !store.keyReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(store.keyReady()) << "derived without a save or load asking for it";
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  EXPECT_EQ(SaveStore(saves, cheapConfig()).load<Settings>("Settings"), (Settings{3, 1}));

  store.configure(cheapConfig(kOtherPassword));
  // A new configuration drops the key already derived, even though it was ready.
  EXPECT_FALSE(store.keyReady());
  store.prepareKey();
  // May arrive while the worker still derives under the other password. That result must not be
  // kept: the record was sealed under the first password, and a leftover key would make the load
  // below fail.
  store.configure(cheapConfig());
  store.prepareKey();
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 1})) << "the last configuration's password";
  EXPECT_TRUE(store.keyReady());
}

TEST_F(SaveStoreTest, WithoutAPasswordEveryStoreTakesTheSameBuiltInOne) {
  ASSERT_TRUE(SaveStore(saves, cheapConfig(std::nullopt)).save("Settings", Settings{3, 1}));
  EXPECT_EQ(SaveStore(saves, cheapConfig(std::nullopt)).load<Settings>("Settings"), (Settings{3, 1}));
  // The fixture's store has a password of its own, so it cannot open what the built-in one sealed.
  expectRejected(store, "Settings");
}

TEST_F(SaveStoreTest, KeyParametersDamagedInBothCopiesAreMovedAsideAndReplaced) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  writeBytes(saves / "store.key", {'n', 'o', 'p', 'e'});
  writeBytes(saves / "store.key.copy", {'n', 'o', 'p', 'e'});
  SaveStore reopened(saves, cheapConfig());
  {
    LogCapture log;
    // The damage is reported here and not at construction, because the log capture began after the
    // store was made. The save goes through under fresh parameters.
    ASSERT_TRUE(reopened.save("Savegame_1/SaveGame", Settings{2, 2}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("key parameters damaged (store.key: unreadable; store.key.copy: unreadable)"));
    EXPECT_THAT(log.lines()[0], HasSubstr("saves made before will not open"));
  }
  EXPECT_EQ(reopened.load<Settings>("Savegame_1/SaveGame"), (Settings{2, 2}));
  // The password is still right, but the parameters this save was sealed with are gone from both
  // copies, so it can no longer be opened.
  expectRejected(reopened, "Settings");
  EXPECT_EQ(damagedFiles(saves).size(), 3u) << "both copies of the key parameters and the old save";
}

TEST_F(SaveStoreTest, KeyParametersOfACostNoBuildWritesAreDamageAndNeverUsed) {
  // 16 passes over 1 GiB: seconds and a gigabyte for every first save or load, if it were trusted.
  std::filesystem::create_directories(saves);
  // The fixture's store already exists, yet it still meets this file, since it reads the key
  // parameters at first use. No second copy lies beside it, so there is nothing to fall back on.
  std::filesystem::copy_file(regression("store_key/cost_16_passes_1_gib.key"), saves / "store.key");
  LogCapture log;
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("key parameters damaged (store.key: a key cost that this build never writes)"));
  EXPECT_EQ(damagedFiles(saves).size(), 1u);
  EXPECT_EQ(SaveStore(saves, cheapConfig()).load<Settings>("Settings"), (Settings{3, 1}));
}

// Something other than a regular file where a store file belongs: opening a FIFO would wait for a
// writer for ever.
struct NotAFile {
  const char* name;
  bool keyParameters;  // else the save file of "Settings"
  bool fifo;           // else a folder
};

class SaveStoreNotAFile : public SaveStoreTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(SaveStoreNotAFile, IsMovedAsideWithoutWaiting) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  const std::filesystem::path file = GetParam().keyParameters ? saves / "store.key" : store.fileFor("Settings");
  std::filesystem::remove(file);
  if (GetParam().fifo)
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  else
    std::filesystem::create_directory(file);
  // A new store has to read the key parameters from disk, whereas the first already has its key
  // from the save above.
  SaveStore reopened(saves, cheapConfig());
  LogCapture log;
  // The key parameters' other copy still opens the save.
  EXPECT_EQ(reopened.load<Settings>("Settings"),
            GetParam().keyParameters ? std::optional(Settings{3, 1}) : std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("not a regular file"));
  EXPECT_THAT(log.lines()[0], HasSubstr("moved aside as"));
  // Either the name is free again, as after a moved save, or a regular file has taken it, as when
  // the key parameters are rebuilt from their other copy.
  EXPECT_TRUE(!std::filesystem::exists(file) || std::filesystem::is_regular_file(file));
  ASSERT_TRUE(reopened.save("Settings", Settings{1, 3}));
  EXPECT_EQ(reopened.load<Settings>("Settings"), (Settings{1, 3}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreNotAFile,
                         ::testing::Values(NotAFile{"FifoForKeyParameters", true, true}, NotAFile{"FifoForSave", false, true},
                                           NotAFile{"FolderForKeyParameters", true, false},
                                           NotAFile{"FolderForSave", false, false}),
                         [](const ::testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

TEST(SaveStoreFolder, AFolderThatCannotBeMadeIsNamedInItsLogLines) {
  TempDir temp;
  // A regular file as the parent makes creating the folder fail whatever rights the test runs
  // with, even as root.
  writeBytes(temp.path() / "blocker", {1});
  const std::filesystem::path folder = temp.path() / "blocker" / "saves";
  LogCapture log;
  SaveStore store(folder, cheapConfig());
  EXPECT_FALSE(store.save("Settings", Settings{3, 1}));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], "Save folder " + folder.string() + " cannot be made: Not a directory");
  EXPECT_THAT(log.lines()[1], HasSubstr("\"Settings\" not saved in " + folder.string() + ": "));
}

TEST_F(SaveStoreTest, PartialFilesOfInterruptedWritesAreRemovedAtStart) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  // Takes the path by value because += changes it. The suffix joins the file name itself, where /
  // would have made a child path.
  const auto partial = [](std::filesystem::path path) { return path += storage::kPartialSuffix; };
  writeBytes(partial(store.fileFor("Settings")), {1, 2, 3});
  writeBytes(partial(saves / "store.key"), {1, 2, 3});
  writeBytes(saves / "notes.txt", {1, 2, 3});

  SaveStore reopened(saves, cheapConfig());
  // Checked before any load or save on the new store, so the sweep must have happened in its
  // constructor.
  EXPECT_THAT(filesEndingWith(saves, storage::kPartialSuffix), IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(saves / "notes.txt")) << "files of others stay";
  EXPECT_EQ(reopened.load<Settings>("Settings"), (Settings{3, 1}));
}

TEST_F(SaveStoreTest, FailedWriteLogsAndKeepsTheEarlierFile) {
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  {
    // Lives only in this block, so the checks after it run with writes working again.
    const FailingWrites failing;
    expectSaveFailsKeepingFile(store, "Settings", FailingWrites::fault());
  }
  // No new store has been started, so the failed save itself must have cleared its temporary file.
  EXPECT_THAT(filesEndingWith(saves, storage::kPartialSuffix), IsEmpty());
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 1}));
}

}  // namespace
}  // namespace gloam::test
