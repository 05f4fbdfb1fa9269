/*
 * Builds a record with values that are hard to store, reads and writes raw file bytes, and checks
 * how a SaveStore treats a file it can't load or a save it can't finish. Both checks take the
 * file's bytes before they call the store and compare them afterwards, so a record that is lost or
 * altered shows up. The folder listings come back sorted, which the check for moved files depends
 * on.
 */
#include "storage_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "runtime/core/log.h"

namespace gloam::test {

using ::testing::HasSubstr;
using ::testing::Not;

// How the store's log lines name a key that holds nothing to escape.
std::string quoted(std::string_view key) {
  std::string text = "\"";
  text.append(key);
  text.push_back('"');
  return text;
}

Everything everythingFilled() {
  Everything e;
  e.flag = true;
  e.small = std::numeric_limits<std::int32_t>::min();
  e.large = std::numeric_limits<std::int64_t>::max();
  e.ratio = std::numeric_limits<float>::denorm_min();
  // Infinity equals itself; a NaN here would make the record unequal to its own copy under the
  // defaulted comparison.
  e.precise = -std::numeric_limits<double>::infinity();
  static constexpr char kText[] = "NUL\0inside, \xc3\x84rger \xf0\x9f\x91\xbb";
  // The explicit length keeps the text after the embedded NUL, where a plain char pointer would
  // end it at "NUL". sizeof also counts the terminator, hence the - 1.
  e.text = std::string(kText, sizeof kText - 1);
  e.numbers = {0, -1, 1, 300, -70000};
  e.names = {"", "Level_3", std::string(1000, 'x')};
  e.flags = {true, false, true, true};
  e.grid = {{1, 2}, {}, {3}};
  e.door = {"Door_Cellar", {1.5f, -2.25f, 3e8f}, true, 2};
  e.doors = {{"a", {}, false, -1}, {"b", {0.f}, true, 7}};
  return e;
}

// A file that can't be opened reads as empty bytes, the same as an empty file.
storage::Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const storage::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::filesystem::path> filesEndingWith(const std::filesystem::path& folder, std::string_view suffix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::filesystem::path> damagedFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".damaged.") != std::string::npos) found.push_back(entry.path());
  }
  // Directory order is unspecified, and set_difference in expectRejected needs sorted ranges.
  std::sort(found.begin(), found.end());
  return found;
}

std::filesystem::path expectRejected(SaveStore& store, std::string_view key) {
  // Must come before the load, which moves the file away from this path.
  const auto bytes = readBytes(store.fileFor(key));
  const auto before = damagedFiles(store.folder());
  LogCapture log;
  EXPECT_FALSE(store.load<Settings>(key).has_value());
  EXPECT_FALSE(store.exists(key));
  EXPECT_EQ(log.lines().size(), 1u);
  for (const auto& line : log.lines()) {
    EXPECT_THAT(line, HasSubstr(quoted(key)));
    EXPECT_THAT(line, Not(HasSubstr(kPassword)));
    EXPECT_THAT(line, Not(HasSubstr(kOtherPassword)));
  }
  const auto after = damagedFiles(store.folder());
  std::vector<std::filesystem::path> added;
  // With {a} before and {a, b} after, this leaves {b}, so files moved aside by earlier rejections
  // don't count.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  if (added.size() != 1) {
    ADD_FAILURE() << "expected one file moved aside, found " << added.size();
    return {};
  }
  EXPECT_EQ(readBytes(added[0]), bytes);
  return added[0];
}

void expectSaveFailsKeepingFile(SaveStore& store, std::string_view key, std::string_view fault) {
  const auto before = readBytes(store.fileFor(key));
  LogCapture log;
  EXPECT_FALSE(store.save(key, Settings{1, 3}));
  // Stops here on a wrong count, since the checks below index the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr(quoted(key)));
  EXPECT_THAT(log.lines()[0], HasSubstr(fault));
  EXPECT_EQ(readBytes(store.fileFor(key)), before);
}

}  // namespace gloam::test
