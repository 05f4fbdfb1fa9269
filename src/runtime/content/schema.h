#pragma once
#include <nlohmann/json.hpp>

namespace gloam {

// A JSON Schema of scene and template files with every registered component type and its fields,
// for editors that check and complete content.
nlohmann::json contentSchema();

}  // namespace gloam
