#pragma once
// A record with a field of every stored type, lists and nesting included, for the record harnesses.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/storage/record_format.h"

namespace gloam::fuzz {

struct Inner {
  std::string name;
  std::vector<float> position;
  template <class V>
  void fields(V& v) {
    v("name", name);
    v("position", position);
  }
};

struct Everything {
  bool flag = false;
  std::int32_t small = 0;
  std::int64_t large = 0;
  float single = 0;
  double precise = 0;
  std::string text;
  std::vector<std::int32_t> numbers;
  std::vector<std::vector<std::string>> table;
  Inner inner;
  std::vector<Inner> list;
  template <class V>
  void fields(V& v) {
    v("flag", flag);
    v("small", small);
    v("large", large);
    v("single", single);
    v("precise", precise);
    v("text", text);
    v("numbers", numbers);
    v("table", table);
    v("inner", inner);
    v("list", list);
  }
};

// Decodes the bytes; when they decode, encoding the record and decoding that again must give the
// same encoding (compared as bytes, so NaNs compare too). Aborts on a mismatch.
void checkRoundTrip(std::span<const unsigned char> bytes);

}  // namespace gloam::fuzz
