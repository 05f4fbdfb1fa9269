/*
 * Builds the byte stream from small primitives and reads it back. A record is a field count
 * followed by name, tag, value length and value for each field; the length lets a reader step over
 * a value it does not understand. Read failures stick in the reader, so callers can chain reads
 * and check ok() once.
 */
#include "runtime/storage/record_format.h"

#include <algorithm>

namespace gloam::storage {
namespace {
// A 64-bit value needs at most ten 7-bit groups; more is damage, not a number.
constexpr int kMaxVarintBytes = 10;
}  // namespace

// Low groups go first, with the top bit meaning that more follow: 300 becomes 0xAC, 0x02.
void ByteWriter::varint(std::uint64_t value) {
  while (value >= 0x80) {
    byte(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  byte(static_cast<std::uint8_t>(value));
}

void ByteWriter::fixed(std::uint64_t value, int size) {
  // Lowest byte first on any machine: 0x1234 in two bytes is 0x34, 0x12.
  for (int i = 0; i < size; ++i) byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Out of line: inlined into callers, GCC 12 takes appends to an empty vector for overflows.
void ByteWriter::bytes(std::span<const unsigned char> data) { out_.insert(out_.end(), data.begin(), data.end()); }

void ByteWriter::text(std::string_view value) {
  varint(value.size());
  bytes({reinterpret_cast<const unsigned char*>(value.data()), value.size()});
}

std::uint8_t ByteReader::byte() {
  if (!ok_ || pos_ == in_.size()) {
    ok_ = false;
    return 0;
  }
  return in_[pos_++];
}

std::uint64_t ByteReader::varint() {
  std::uint64_t value = 0;
  for (int i = 0; i < kMaxVarintBytes; ++i) {
    const std::uint8_t group = byte();
    value |= static_cast<std::uint64_t>(group & 0x7f) << (7 * i);
    // A failed byte() returns 0 and ends the loop here too, so only ok() tells a cut-off number
    // from a real one.
    if ((group & 0x80) == 0) return value;
  }
  ok_ = false;
  return 0;
}

std::uint64_t ByteReader::fixed(int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
  return ok_ ? value : 0;
}

std::span<const unsigned char> ByteReader::take(std::uint64_t size) {
  // Comparing with what remains, rather than adding to pos_, cannot overflow however large the
  // stored size is.
  if (!ok_ || size > remaining()) {
    ok_ = false;
    return {};
  }
  const auto taken = in_.subspan(pos_, static_cast<std::size_t>(size));
  pos_ += taken.size();
  return taken;
}

// The view points into the input buffer, which must outlive it; RecordReader keeps such views for
// its fields.
std::string_view ByteReader::text() {
  const auto bytes = take(varint());
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void RecordWriter::field(std::string_view name, Tag tag, const Bytes& value) {
  body_.text(name);
  body_.byte(static_cast<std::uint8_t>(tag));
  body_.varint(value.size());
  body_.bytes(value);
  ++count_;
}

void RecordWriter::writeTo(ByteWriter& out) const {
  out.varint(count_);
  out.bytes(body_.data());
}

bool RecordReader::parse(ByteReader& in) {
  const std::uint64_t count = in.varint();
  // A field takes at least three bytes (name length, tag, value length).
  if (!in.ok() || count > in.remaining() / 3) return false;
  // The check above limits this reservation: 30 remaining bytes allow at most 10 fields.
  stored_.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count && in.ok(); ++i) {
    Stored field;
    field.name = in.text();
    field.tag = in.byte();
    field.value = in.take(in.varint());
    stored_.push_back(field);
  }
  return in.ok();
}

// When a name is stored twice, the first entry wins.
const RecordReader::Stored* RecordReader::find(std::string_view name) const {
  const auto it = std::find_if(stored_.begin(), stored_.end(), [&](const Stored& s) { return s.name == name; });
  return it == stored_.end() ? nullptr : &*it;
}

}  // namespace gloam::storage
