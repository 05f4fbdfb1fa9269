/*
 * Encodes records to bytes and decodes them into the same or a differently shaped struct, to pin
 * down what survives when the declared fields change. Each struct lists its fields by name through
 * fields(), and decoding matches them by that name. decoded() starts from a default record, so
 * what the bytes do not supply keeps its initial value, and fields stored with another type are
 * named in a separate list.
 */
#include "runtime/storage/record_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace gloam::test {
namespace {

using storage::Bytes;
using storage::decodeRecord;
using storage::encodeRecord;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SettingsV1 {
  int _Difficulty = 2;
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
  }
};

struct SettingsV2 {
  int _Difficulty = 2;
  int _Graphics = 2;
  std::string _Language = "en";
  std::vector<int> _Volumes = {5, 5};
  Door _LastDoor = {"Door_Hall", {1, 2, 3}, true, 1};
  template <class V>
  void fields(V& v) {
    v("_Difficulty", _Difficulty);
    v("_Graphics", _Graphics);
    v("_Language", _Language);
    v("_Volumes", _Volumes);
    v("_LastDoor", _LastDoor);
  }
};

// Uses EXPECT_TRUE because the fatal ASSERT_TRUE returns without a value and cannot stand in a
// function that returns R. After a failed decode the caller still gets the record as it was left.
template <class R>
R decoded(const Bytes& bytes, std::vector<std::string>* mismatched = nullptr) {
  R record;
  std::vector<std::string> fields;
  EXPECT_TRUE(decodeRecord(bytes, record, fields));
  if (mismatched != nullptr) *mismatched = fields;
  return record;
}

TEST(RecordFormat, RoundTripKeepsEveryFieldKind) {
  const Everything original = everythingFilled();
  std::vector<std::string> mismatched;
  EXPECT_EQ(decoded<Everything>(encodeRecord(original), &mismatched), original);
  EXPECT_THAT(mismatched, IsEmpty());
}

TEST(RecordFormat, OlderRecordLoadsIntoNewerStructKeepingDefaultsOfNewFields) {
  const auto now = decoded<SettingsV2>(encodeRecord(SettingsV1{3}));
  EXPECT_EQ(now._Difficulty, 3);
  EXPECT_EQ(now._Graphics, 2);
  EXPECT_EQ(now._Language, "en");
  EXPECT_THAT(now._Volumes, ElementsAre(5, 5));
  EXPECT_EQ(now._LastDoor, (Door{"Door_Hall", {1, 2, 3}, true, 1}));
}

TEST(RecordFormat, UnknownFieldsAreSkipped) {
  SettingsV2 newer;
  newer._Difficulty = 1;
  std::vector<std::string> mismatched;
  EXPECT_EQ(decoded<SettingsV1>(encodeRecord(newer), &mismatched)._Difficulty, 1);
  EXPECT_THAT(mismatched, IsEmpty());

  // A later build may add type tags; their fields still carry a length and are passed over.
  storage::ByteWriter future;
  // Laid out by hand: the field count 2, then for each field its name, a tag byte, the payload
  // length and the payload. Unless exactly 3 bytes are skipped under tag 200, the name _Difficulty
  // is read from the wrong place.
  future.varint(2);
  future.text("_Hologram");
  future.byte(200);
  future.varint(3);
  future.bytes(Bytes{1, 2, 3});
  future.text("_Difficulty");
  future.byte(static_cast<std::uint8_t>(storage::Tag::Int32));
  future.varint(1);
  future.byte(6);  // zigzag of 3
  EXPECT_EQ(decoded<SettingsV1>(future.data())._Difficulty, 3);
}

struct StoredShapes {
  std::string a = "text";
  std::int32_t b = 1;
  float c = 1;
  std::vector<int> d = {1};
  Door e;
  int f = 1;
  std::vector<std::vector<int>> g = {{1}};
  template <class V>
  void fields(V& v) {
    v("a", a), v("b", b), v("c", c), v("d", d), v("e", e), v("f", f), v("g", g);
  }
};

// Shares its field names with StoredShapes but not their types, near relatives such as int32
// against int64 and float against double included. Stored numbers are 1 and defaults 7, so a
// converted value would show.
struct DeclaredShapes {
  int a = 7;
  std::int64_t b = 7;
  double c = 7;
  std::vector<float> d = {7};
  int e = 7;
  Door f = {"kept", {7}, true, 7};
  std::vector<std::vector<float>> g = {{7}};
  template <class V>
  void fields(V& v) {
    v("a", a), v("b", b), v("c", c), v("d", d), v("e", e), v("f", f), v("g", g);
  }
};

TEST(RecordFormat, FieldStoredWithAnotherTypeKeepsDefaultAndIsNamed) {
  std::vector<std::string> mismatched;
  const auto declared = decoded<DeclaredShapes>(encodeRecord(StoredShapes{}), &mismatched);
  EXPECT_EQ(declared.a, 7);
  EXPECT_EQ(declared.b, 7);
  EXPECT_EQ(declared.c, 7);
  EXPECT_THAT(declared.d, ElementsAre(7.f));
  EXPECT_EQ(declared.e, 7);
  EXPECT_EQ(declared.f, (Door{"kept", {7}, true, 7}));
  EXPECT_THAT(declared.g, ElementsAre(ElementsAre(7.f)));
  EXPECT_THAT(mismatched, ElementsAre("a", "b", "c", "d", "e", "f", "g"));
}

// Only _Locked clashes with Door; _ID has the same type and must still be loaded from within the
// nested record.
struct DoorWithTextLock {
  std::string _ID = "Door_Cellar";
  std::string _Locked = "yes";
  template <class V>
  void fields(V& v) {
    v("_ID", _ID);
    v("_Locked", _Locked);
  }
};

template <class D>
struct House {
  D door;
  template <class V>
  void fields(V& v) {
    v("door", door);
  }
};

TEST(RecordFormat, MismatchInNestedRecordKeepsItsDefaultAndNamesItsPath) {
  std::vector<std::string> mismatched;
  const auto house = decoded<House<Door>>(encodeRecord(House<DoorWithTextLock>{}), &mismatched);
  EXPECT_EQ(house.door._ID, "Door_Cellar");
  EXPECT_FALSE(house.door._Locked);
  EXPECT_THAT(mismatched, ElementsAre("door._Locked"));
}

// The prefixes run from 0 bytes to one short of the whole, so a cut that falls between two fields
// must fail too. The extra zero shows that the decoder has to use up its input.
TEST(RecordFormat, EveryTruncationAndTrailingByteIsRejected) {
  const Bytes whole = encodeRecord(everythingFilled());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    Everything record;
    std::vector<std::string> mismatched;
    EXPECT_FALSE(decodeRecord(std::span(whole).first(size), record, mismatched)) << "size " << size;
  }
  Bytes longer = whole;
  longer.push_back(0);
  Everything record;
  std::vector<std::string> mismatched;
  EXPECT_FALSE(decodeRecord(longer, record, mismatched));
}

}  // namespace
}  // namespace gloam::test
