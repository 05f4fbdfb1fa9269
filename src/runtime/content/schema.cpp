#include "runtime/content/schema.h"

#include "runtime/content/gltf_objects.h"
#include "runtime/content/registry.h"

namespace gloam {

namespace {
using nlohmann::json;

json componentSchema(const TypeInfo& type) {
  json fields = json::object();
  type.forEachField([&](const FieldInfo& f) { fields[f.name] = f.schema; });
  return {{"type", "object"},
          {"properties",
           {{"type", {{"const", type.name}}},
            {"enabled", {{"type", "boolean"}}},
            {"fields", {{"type", "object"}, {"properties", fields}, {"additionalProperties", false}}}}},
          {"required", {"type"}},
          {"additionalProperties", false}};
}

json objectSchema() {
  json vec3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
  return {{"type", "object"},
          {"properties",
           {{"name", {{"type", "string"}}},
            {"tag", {{"type", "string"}}},
            {"layer", {{"type", {"string", "integer"}}}},
            {"static", {{"type", "boolean"}}},
            {"active", {{"type", "boolean"}}},
            {"position", vec3},
            {"rotation", vec3},
            {"scale", {{"oneOf", {vec3, {{"type", "number"}}}}}},
            {"template", {{"type", "string"}}},
            {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
            {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
          {"additionalProperties", false}};
}
}  // namespace

json contentSchema() {
  json defs = json::object();
  json variants = json::array();
  for (const auto& [name, type] : Registry::instance().types()) {
    if (!type.add) continue;
    defs["component." + name] = componentSchema(type);
    variants.push_back({{"$ref", "#/$defs/component." + name}});
  }
  defs["component"] = {{"oneOf", variants}};
  defs["object"] = objectSchema();
  defs["gltfNodeExtras"] = gltfExtrasSchema();
  return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
          {"title", "Gloam scene or template"},
          {"oneOf",
           {{{"type", "object"},
             {"properties", {{"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}},
             {"required", {"objects"}},
             {"additionalProperties", false}},
            {{"$ref", "#/$defs/object"}}}},
          {"$defs", defs}};
}

}  // namespace gloam
