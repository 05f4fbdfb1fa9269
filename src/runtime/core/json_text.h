#pragma once
// Parsing of JSON text from content files, settings and scripted input: every fault, whether of
// syntax, a number beyond the range of a double or nesting deeper than kMaxJsonDepth, is a
// ContentError naming the file, the line and the column.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/core/json_path.h"

namespace gloam {

// Deep enough for any scene a person writes (a tree of 256 objects with their components);
// shallow enough that no reader of the document runs out of stack.
inline constexpr std::size_t kMaxJsonDepth = 1024;

// The line and column of the byte where a fault shows (JsonFault::offset), both from 1.
TextPlace textPlaceAt(std::string_view text, std::size_t offset);
// The same in words: "line 3, column 18".
std::string textPlace(std::string_view text, std::size_t offset);
// The offset (from 1) of the bracket where the nesting first goes past kMaxJsonDepth, found by a
// scan that skips strings and builds nothing; 0 when it never does. For a reader whose own parse
// would recurse down the document (a library's) before any check of ours could run.
std::size_t jsonTooDeepAt(std::string_view text);

struct JsonFault {
  std::size_t offset = 0;  // of the byte where the fault shows
  std::string fault;       // "invalid JSON: ..."
};
// Parses into out; on a fault, leaves out unspecified and returns false.
bool parseJsonText(const std::string& text, nlohmann::json& out, JsonFault& fault);
// Parses or throws the fault as a ContentError with its line and column.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

}  // namespace gloam
