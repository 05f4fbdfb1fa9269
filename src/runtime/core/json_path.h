#pragma once
// Finding a place in JSON text by its path ("objects[3].components[0].fields.intensity"), for
// messages that give the line and column of a fault found after parsing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gloam {

// One step of a path: a member by key, or an element by index.
struct JsonStep {
  bool isIndex = false;
  std::string key;
  std::size_t index = 0;
};
std::vector<JsonStep> parseJsonPath(std::string_view path);

struct TextPlace {
  std::size_t line = 0, column = 0;  // from 1; 0 when not found
};
// Where the value at the path starts: the key for a member, the first character of an element.
TextPlace locateJsonPath(const std::string& text, const std::vector<JsonStep>& path);

}  // namespace gloam
