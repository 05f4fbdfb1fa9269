#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace gloam {

// The definition of a kind of file that a facility above the content layer reads, made by the
// facility from the same tables its reader checks against (materials by the renderer).
using SchemaDefinition = nlohmann::json (*)();
// Puts the definition under its name in the schema's "$defs"; called once, at start-up.
bool addSchemaDefinition(const std::string& name, SchemaDefinition definition);

// A JSON Schema of every content file, for editors that check and complete content: scenes and
// templates with every registered component type and its fields, materials, animation clips,
// animation controllers and project.json, each under its own name in "$defs".
nlohmann::json contentSchema();

}  // namespace gloam
