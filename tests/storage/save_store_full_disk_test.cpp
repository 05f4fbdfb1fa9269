/*
 * Fills a tiny mounted file system to check that a save without room reports failure and leaves
 * the earlier save loadable. SetUp mounts it over the saves folder before the store is made,
 * fill() uses up the space once a first save has gone through, and TearDown unmounts it.
 */
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "runtime/storage/durable_file.h"
#include "runtime/storage/save_store.h"
#include "storage_test_support.h"
#include "support/test_world.h"

namespace gloam::test {
namespace {

using ::testing::IsEmpty;

// The saves folder becomes a 64 KiB tmpfs, which a filler file can fill to the last page.
class SaveStoreFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::filesystem::create_directory(saves);
    if (::mount("tmpfs", saves.c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    }
    mounted = true;
  }
  void TearDown() override {
    // TearDown runs after a skipped SetUp too, so the flag keeps it from unmounting what was never
    // mounted.
    if (mounted) ::umount2(saves.c_str(), MNT_DETACH);
  }

  void fill() {
    const int fd = ::open((saves / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> page(4096, 'f');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    // close() may overwrite errno, so it is read first; ENOSPC proves that the loop ended for lack
    // of space.
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC);
  }

  TempDir temp;
  std::filesystem::path saves = temp.path() / "saves";
  bool mounted = false;
};

TEST_F(SaveStoreFullDisk, SaveFailsAndKeepsTheEarlierFile) {
  SaveStore store(saves, cheapConfig());
  ASSERT_TRUE(store.save("Settings", Settings{3, 1}));
  ASSERT_NO_FATAL_FAILURE(fill());
  expectSaveFailsKeepingFile(store, "Settings", std::strerror(ENOSPC));
  EXPECT_THAT(filesEndingWith(saves, storage::kPartialSuffix), IsEmpty());
  EXPECT_EQ(store.load<Settings>("Settings"), (Settings{3, 1}));
}

}  // namespace
}  // namespace gloam::test
