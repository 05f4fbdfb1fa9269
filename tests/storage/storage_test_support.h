#pragma once
// Records and checks that the storage tests share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/save_store.h"

namespace gloam::test {

inline constexpr std::string_view kPassword = "Kq7Tz2Lw9Xv4Bn8Rm3Hp5Jd";
inline constexpr std::string_view kOtherPassword = "Wc6Fy1Qs8Ag3Ze5Nt0Ui7Ok";

// Argon2id at its minimum, so that the tests spend no time deriving keys.
inline SaveStoreConfig cheapConfig(std::optional<std::string_view> password = kPassword) {
  return {password ? std::optional<std::string>(*password) : std::nullopt, {1, 8 * 1024}};
}

struct Settings {
  int _Difficulty = 2;
  int _Graphics = 2;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
  }
  bool operator==(const Settings&) const = default;
};

struct Door {
  std::string _ID;
  std::vector<float> _Position;
  bool _Locked = false;
  int _DoorStatus = 0;
  template <class V>
  void fields(V& v) {
    v("_ID", _ID);
    v("_Position", _Position);
    v("_Locked", _Locked);
    v("_DoorStatus", _DoorStatus);
  }
  bool operator==(const Door&) const = default;
};

// One field of every kind the format knows.
struct Everything {
  bool flag = false;
  std::int32_t small = 0;
  std::int64_t large = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  std::vector<int> numbers;
  std::vector<std::string> names;
  std::vector<bool> flags;
  std::vector<std::vector<int>> grid;
  Door door;
  std::vector<Door> doors;
  template <class V>
  void fields(V& v) {
    v("flag", flag);
    v("small", small);
    v("large", large);
    v("ratio", ratio);
    v("precise", precise);
    v("text", text);
    v("numbers", numbers);
    v("names", names);
    v("flags", flags);
    v("grid", grid);
    v("door", door);
    v("doors", doors);
  }
  bool operator==(const Everything&) const = default;
};

Everything everythingFilled();

storage::Bytes readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const storage::Bytes& bytes);
std::vector<std::filesystem::path> filesEndingWith(const std::filesystem::path& folder, std::string_view suffix);
std::vector<std::filesystem::path> damagedFiles(const std::filesystem::path& folder);

// Loads the key's current file and checks that it reads as absent, with one log line that names the
// key and neither test password, and that its bytes were moved aside rather than deleted. Returns where to.
std::filesystem::path expectRejected(SaveStore& store, std::string_view key);

// Saves over the key's record, which must fail with one log line naming the key and the fault, and
// leave the earlier file byte for byte.
void expectSaveFailsKeepingFile(SaveStore& store, std::string_view key, std::string_view fault);

}  // namespace gloam::test
