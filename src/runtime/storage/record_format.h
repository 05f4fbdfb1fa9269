#pragma once
// The binary record format. Every field carries its name, its type and its length, so a build reads
// the records that older and newer builds wrote: missing fields keep the record's defaults, unknown
// fields are skipped, and a field stored with another type keeps its default and is reported.
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace gloam {

namespace storage {
using Bytes = std::vector<unsigned char>;
class RecordWriter;
class RecordReader;
}  // namespace storage

// A save record is a plain struct that names its fields once, for reading and writing alike:
//   template <class V> void fields(V& v) { v("_Difficulty", _Difficulty); v("_Graphics", _Graphics); }
// Field types: bool, 32- and 64-bit signed integers, float, double, std::string, std::vector of any
// field type, and nested save records.
template <class R>
concept SaveRecord = std::default_initializable<R> && std::copy_constructible<R> &&
                     requires(R& r, storage::RecordWriter& w, storage::RecordReader& rd) {
                       r.fields(w);
                       r.fields(rd);
                     };

namespace storage {

// Stored type tags; their values are part of the file format and never change.
enum class Tag : std::uint8_t { Bool = 1, Int32 = 2, Int64 = 3, Float32 = 4, Float64 = 5, String = 6, List = 7, Record = 8 };

class ByteWriter {
 public:
  void byte(std::uint8_t value) { out_.push_back(value); }
  void varint(std::uint64_t value);
  void fixed(std::uint64_t value, int size);
  void bytes(std::span<const unsigned char> data);
  void text(std::string_view value);
  Bytes& data() { return out_; }
  const Bytes& data() const { return out_; }

 private:
  Bytes out_;
};

// Reads never run past the end: a short read yields zeros and marks the reader failed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const unsigned char> in) : in_(in) {}
  std::uint8_t byte();
  std::uint64_t varint();
  std::uint64_t fixed(int size);
  std::span<const unsigned char> take(std::uint64_t size);
  std::string_view text();
  bool ok() const { return ok_; }
  bool done() const { return ok_ && pos_ == in_.size(); }
  std::size_t remaining() const { return in_.size() - pos_; }

 private:
  std::span<const unsigned char> in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Collects the paths ("outer.inner") of fields that kept their value because the stored type differs.
struct ReadContext {
  std::string path;
  std::vector<std::string> mismatched;
};

template <class T>
struct Codec {
  static_assert(sizeof(T) == 0,
                "save record fields are bool, int32_t, int64_t, float, double, std::string, "
                "std::vector of these, or nested save records");
};

class RecordWriter {
 public:
  template <class T>
  void operator()(std::string_view name, const T& value) {
    ByteWriter encoded;
    Codec<T>::write(encoded, value);
    field(name, Codec<T>::tag, encoded.data());
  }
  void writeTo(ByteWriter& out) const;

 private:
  void field(std::string_view name, Tag tag, const Bytes& value);
  ByteWriter body_;
  std::uint64_t count_ = 0;
};

class RecordReader {
 public:
  explicit RecordReader(ReadContext& context) : context_(context), prefix_(context.path) {}
  // False when the bytes do not hold a field table.
  bool parse(ByteReader& in);

  template <class T>
  void operator()(std::string_view name, T& value) {
    const Stored* stored = find(name);
    if (stored == nullptr) return;
    // Decoding into a copy keeps the default whole when the stored value turns out not to fit.
    T decoded = value;
    if (stored->tag == static_cast<std::uint8_t>(Codec<T>::tag) && decode(*stored, decoded)) {
      value = std::move(decoded);
    } else {
      context_.mismatched.push_back(prefix_ + std::string(name));
    }
  }

 private:
  struct Stored {
    std::string_view name;
    std::uint8_t tag;
    std::span<const unsigned char> value;
  };
  const Stored* find(std::string_view name) const;

  template <class T>
  bool decode(const Stored& stored, T& out) {
    ByteReader in(stored.value);
    context_.path = prefix_ + std::string(stored.name) + ".";
    const bool ok = Codec<T>::read(in, out, context_) && in.done();
    context_.path = prefix_;
    return ok;
  }

  ReadContext& context_;
  std::string prefix_;
  std::vector<Stored> stored_;
};

template <>
struct Codec<bool> {
  static constexpr Tag tag = Tag::Bool;
  static void write(ByteWriter& out, bool value) { out.byte(value ? 1 : 0); }
  static bool read(ByteReader& in, bool& value, ReadContext&) {
    const std::uint8_t stored = in.byte();
    value = stored == 1;
    return in.ok() && stored <= 1;
  }
};

template <std::signed_integral T>
  requires(sizeof(T) == 4 || sizeof(T) == 8)
struct Codec<T> {
  static constexpr Tag tag = sizeof(T) == 4 ? Tag::Int32 : Tag::Int64;
  // Zigzag keeps small negative numbers short.
  static void write(ByteWriter& out, T value) {
    const auto wide = static_cast<std::int64_t>(value);
    out.varint((static_cast<std::uint64_t>(wide) << 1) ^ static_cast<std::uint64_t>(wide >> 63));
  }
  static bool read(ByteReader& in, T& value, ReadContext&) {
    const std::uint64_t zigzag = in.varint();
    const auto wide = static_cast<std::int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
    if (!in.ok() || !std::in_range<T>(wide)) return false;
    value = static_cast<T>(wide);
    return true;
  }
};

template <std::floating_point T>
  requires(sizeof(T) == 4 || sizeof(T) == 8)
struct Codec<T> {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  static constexpr Tag tag = sizeof(T) == 4 ? Tag::Float32 : Tag::Float64;
  static void write(ByteWriter& out, T value) { out.fixed(std::bit_cast<Bits>(value), sizeof(T)); }
  static bool read(ByteReader& in, T& value, ReadContext&) {
    value = std::bit_cast<T>(static_cast<Bits>(in.fixed(sizeof(T))));
    return in.ok();
  }
};

template <>
struct Codec<std::string> {
  static constexpr Tag tag = Tag::String;
  static void write(ByteWriter& out, const std::string& value) { out.text(value); }
  static bool read(ByteReader& in, std::string& value, ReadContext&) {
    value = in.text();
    return in.ok();
  }
};

// A list stores its element type once, so a list of another element type is told apart.
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static constexpr Tag tag = Tag::List;
  static void write(ByteWriter& out, const std::vector<T, A>& list) {
    out.byte(static_cast<std::uint8_t>(Codec<T>::tag));
    out.varint(list.size());
    for (const auto& element : list) Codec<T>::write(out, element);
  }
  static bool read(ByteReader& in, std::vector<T, A>& list, ReadContext& context) {
    if (in.byte() != static_cast<std::uint8_t>(Codec<T>::tag)) return false;
    const std::uint64_t count = in.varint();
    // Every element takes at least one byte, which bounds what a bad count can make us allocate.
    if (!in.ok() || count > in.remaining()) return false;
    list.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
      T element{};
      if (!Codec<T>::read(in, element, context)) return false;
      list.push_back(std::move(element));
    }
    return true;
  }
};

template <SaveRecord R>
struct Codec<R> {
  static constexpr Tag tag = Tag::Record;
  static void write(ByteWriter& out, const R& record) {
    RecordWriter writer;
    // fields() serves reading too, so it cannot be const; the writer only reads the fields.
    const_cast<R&>(record).fields(writer);
    writer.writeTo(out);
  }
  static bool read(ByteReader& in, R& record, ReadContext& context) {
    RecordReader reader(context);
    if (!reader.parse(in)) return false;
    record.fields(reader);
    return true;
  }
};

template <SaveRecord R>
Bytes encodeRecord(const R& record) {
  ByteWriter out;
  Codec<R>::write(out, record);
  return std::move(out.data());
}

// False when the bytes hold no record. Fields stored with another type keep their value in `record`
// and are named in `mismatched`.
template <SaveRecord R>
bool decodeRecord(std::span<const unsigned char> bytes, R& record, std::vector<std::string>& mismatched) {
  ByteReader in(bytes);
  ReadContext context;
  RecordReader reader(context);
  if (!reader.parse(in) || !in.done()) return false;
  record.fields(reader);
  mismatched = std::move(context.mismatched);
  return true;
}

}  // namespace storage
}  // namespace gloam
