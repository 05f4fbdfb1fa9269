#pragma once
#include <nlohmann/json.hpp>

namespace gloam {

// A JSON Schema of every content file, for editors that check and complete content: scenes and
// templates with every registered component type and its fields, materials, animation clips,
// animation controllers and project.json, each under its own name in "$defs".
nlohmann::json contentSchema();

}  // namespace gloam
