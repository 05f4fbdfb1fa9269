/*
 * Builds the JSON Schema of the content files out of the registry, fixed descriptions written here
 * and definitions added by other facilities. contentSchema() gathers them under "$defs", where
 * they refer to each other by name, which is how an object can hold children of its own kind. The
 * schema is built anew on each call, so it shows the types and definitions registered by then. It
 * checks shape only: whether a named clip, state or template exists is beyond it.
 */
#include "runtime/content/schema.h"

#include <map>

#include "runtime/content/gltf_objects.h"
#include "runtime/content/registry.h"

namespace gloam {

namespace {
using nlohmann::json;

std::map<std::string, SchemaDefinition>& addedDefinitions() {
  static std::map<std::string, SchemaDefinition> definitions;
  return definitions;
}

json componentSchema(const TypeInfo& type) {
  // Starting from an object rather than a null value makes a type without fields print {} for its
  // properties, as a schema requires.
  json fields = json::object();
  // Base fields come first, so a field declared again in a derived type overwrites the base's
  // entry, just as TypeInfo::field finds the derived one first.
  type.forEachField([&](const FieldInfo& f) { fields[f.name] = f.schema(); });
  // The fixed, required type name lets a component match only the definition of its own type.
  // Closing "fields" to other names makes an editor mark a misspelt field.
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
  // No property is required, so an object may be as little as {}. Scale takes either three numbers
  // or a single one.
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
            {"children",
             {{"type", "array"},
              {"items", {{"$ref", "#/$defs/object"}}},
              {"description",
               "on a template copy, a child named by a path through the template's children (\"Head/Eyes/Camera\") "
               "adds its components and children to that object; other names add new children"}}}}},
          {"additionalProperties", false}};
}
// An array of exactly this many numbers: numbers(3) accepts [0, -9.8, 0] and refuses [0, -9.8].
json numbers(int count) {
  return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

json strictObject(json properties, json required = json::array()) {
  json o = {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  // Without a list of required names the keyword is left out, and every property is optional.
  if (!required.empty()) o["required"] = std::move(required);
  return o;
}

// animations/NAME.json: keys are [time, x, y, z], rotations in Euler degrees.
json clipSchema() {
  // A position key that puts an object at (1, 2, 3) at time 0.5 reads [0.5, 1, 2, 3]; leaving out
  // the time makes three numbers, which fail.
  json keys = {{"type", "array"}, {"items", numbers(4)}};
  json track = strictObject({{"path", {{"type", "string"}}}, {"position", keys}, {"rotation", keys}, {"scale", keys}});
  // The argument is a single value, not a list, and may be left out for a method that takes none.
  json event = strictObject({{"time", {{"type", "number"}}},
                             {"method", {{"type", "string"}}},
                             {"argument", {{"type", {"boolean", "number", "string"}}}}},
                            {"time", "method"});
  return strictObject({{"loop", {{"type", "boolean"}}},
                       {"length", {{"type", "number"}, {"minimum", 0}}},
                       {"tracks", {{"type", "array"}, {"items", track}}},
                       {"events", {{"type", "array"}, {"items", event}}}});
}

// Animation controllers: boolean parameters, states playing clips, transitions between them.
json controllerSchema() {
  json state = strictObject({{"name", {{"type", "string"}}},
                             {"clip", {{"type", "string"}, {"description", "content path of a clip"}}},
                             {"speed", {{"type", "number"}}},
                             {"loop", {{"type", "boolean"}}}},
                            {"name", "clip"});
  // Only the target state is required. "when" maps parameter names to the booleans they are
  // compared with, such as {"open": true}; the names themselves are not checked against
  // "parameters".
  json transition = strictObject({{"from", {{"type", "string"}}},
                                  {"to", {{"type", "string"}}},
                                  {"duration", {{"type", "number"}, {"minimum", 0}}},
                                  {"exitTime", {{"type", "number"}, {"minimum", 0}}},
                                  {"when", {{"type", "object"}, {"additionalProperties", {{"type", "boolean"}}}}}},
                                 {"to"});
  // At least one state must be present, while defaultState may be left out.
  return strictObject({{"parameters", {{"type", "object"}, {"additionalProperties", {{"type", "boolean"}}}}},
                       {"defaultState", {{"type", "string"}}},
                       {"states", {{"type", "array"}, {"items", state}, {"minItems", 1}}},
                       {"transitions", {{"type", "array"}, {"items", transition}}}},
                      {"states"});
}

// project.json
json projectSchema() {
  json number = {{"type", "number"}};
  json names = {{"type", "array"}, {"items", {{"type", "string"}}}};
  return strictObject(
      {{"tags", names},
       {"layers", {{"type", "object"}, {"propertyNames", {{"pattern", "^([0-9]|[12][0-9]|3[01])$"}}},
                   {"additionalProperties", {{"type", "string"}}}}},
       {"ignoreCollisions", {{"type", "array"}, {"items", {{"type", "array"}, {"items", {{"type", "string"}}},
                                                           {"minItems", 2}, {"maxItems", 2}}}}},
       {"physics", strictObject({{"queriesHitTriggers", {{"type", "boolean"}}}, {"gravity", numbers(3)},
                                 {"fixedStep", number}})},
       {"navigation", strictObject({{"agentRadius", number}, {"agentHeight", number}, {"agentClimb", number},
                                    {"agentSlope", number}, {"cellSize", number}, {"cellHeight", number},
                                    {"tileSize", number}})},
       {"firstScene", {{"type", "string"}}},
       {"allowedUrls", {{"type", "array"}, {"items", {{"type", "string"}, {"pattern", "^https://"}}}}}});
}
}  // namespace

bool addSchemaDefinition(const std::string& name, SchemaDefinition definition) {
  // The first definition under a name stays; a second is dropped and answered with false.
  return addedDefinitions().emplace(name, definition).second;
}

json contentSchema() {
  json defs = json::object();
  json variants = json::array();
  for (const auto& [name, type] : Registry::instance().types()) {
    // A type without add, such as an abstract base, cannot be made from content and gets no
    // definition. Its fields still appear in the types derived from it, through forEachField.
    if (!type.add) continue;
    // The prefix keeps a component type's name from colliding with definitions such as "object" or
    // "scene".
    defs["component." + name] = componentSchema(type);
    variants.push_back({{"$ref", "#/$defs/component." + name}});
  }
  defs["component"] = {{"oneOf", variants}};
  defs["object"] = objectSchema();
  defs["gltfNodeExtras"] = gltfExtrasSchema();
  defs["gltfMaterialExtras"] = gltfMaterialExtrasSchema();
  defs["scene"] = strictObject({{"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}}, {"objects"});
  // A template file is one bare object, where a scene wraps its list in "objects".
  defs["template"] = {{"$ref", "#/$defs/object"}};
  defs["animation"] = clipSchema();
  defs["animationController"] = controllerSchema();
  defs["project"] = projectSchema();
  // Added definitions are written last, so one that shares a name with a definition above replaces
  // it.
  for (const auto& [name, definition] : addedDefinitions()) defs[name] = definition();
  // An editor points each kind of file at its definition ("#/$defs/material"); the document as a
  // whole accepts any of them.
  json kinds = json::array();
  // "material" is not defined in this function; its reference resolves once a facility has added a
  // definition of that name.
  for (const char* kind : {"scene", "template", "material", "animation", "animationController", "project"})
    kinds.push_back({{"$ref", std::string("#/$defs/") + kind}});
  // anyOf is needed because kinds overlap: {} is a valid template, animation and project at once,
  // and oneOf would refuse it.
  return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
          {"title", "Gloam content file"},
          {"anyOf", kinds},
          {"$defs", defs}};
}

}  // namespace gloam
