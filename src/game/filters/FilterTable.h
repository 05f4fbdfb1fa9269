#pragma once
// The image filters as data. Every filter does the same thing (a fresh material from its shader,
// its fields copied into the properties the shader declares, one pass over the picture) and
// differs only in its name, its fields and the properties they feed, so each is a row of one
// table, and content knows each row by its name ("D2RainsPE"). A new filter is a row in
// FilterTable.cpp and its shader in content/shaders.
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/render/texture.h"

namespace gloam {

// A filter field's value; which alternative it holds is the field's kind in content.
using FilterValue = std::variant<float, int, bool, Color, Vector2, Vector3, std::shared_ptr<Texture>>;

// How a field's value reaches a shader property: floats as floats, bools as 1 or 0, ints as
// floats unless `asInteger`, colours as colours, 2D and 3D vectors as four components with the
// missing ones 0, textures as textures.
struct FilterField {
  std::string_view name;
  FilterValue initial;
  // Empty for a field that no property takes (the blur's pass count).
  std::string_view property;
  bool asInteger = false;
};

struct FilterRow;
// Registers the behaviour a row stands for.
using FilterEnrolment = bool (*)(const FilterRow&);

struct FilterRow {
  std::string_view name;
  // The content shader the filter is written for, the one the levels give it.
  std::string_view shader;
  // In the order the properties are set.
  std::vector<FilterField> fields;
  // Null for a filter that is a plain PostEffect; a filter that draws in several passes names the
  // registration of its own class.
  FilterEnrolment enrolment = nullptr;
};

// Every filter.
std::span<const FilterRow> filterTable();
// The row of a filter by its name, or null.
const FilterRow* filterRow(std::string_view name);

}  // namespace gloam
