/*
 * Walks a schema and a value together, recursing from objects and arrays into their members, and
 * turns the first mismatch into a message that starts with its path. Each step returns a string in
 * which empty means no fault, so a caller passes on the first one that isn't empty. The path grows
 * on the way down: a wrong type in the third door of a value called "save" reads "save.doors[2]:
 * wrong type". Keywords that aren't looked up here are ignored.
 */
#pragma once
// Enough of JSON Schema to check files against what --schema prints: types, properties, required,
// additionalProperties, items, sizes, minimum, const, enum, $ref, oneOf and anyOf.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

namespace gloam::test {

class MiniValidator {
 public:
  using json = nlohmann::json;
  // Keeps a reference, so the root document must outlive the validator and can't be a temporary.
  explicit MiniValidator(const json& root) : root_(root) {}

  // The first fault found, or empty.
  std::string check(const json& schema, const json& value, const std::string& at) const {
    // A $ref, anyOf or oneOf decides the result alone: keywords beside it in the same schema
    // aren't tested.
    if (schema.contains("$ref")) {
      const std::string ref = schema["$ref"].get<std::string>();
      // Drops the eight characters of "#/$defs/", so "#/$defs/Door" looks up "Door" in the root
      // document, whichever subschema is being checked. The entry must exist, since a const json
      // can't add it.
      return check(root_["$defs"][ref.substr(std::string("#/$defs/").size())], value, at);
    }
    if (schema.contains("anyOf")) return checkAlternatives(schema["anyOf"], value, at, false);
    if (schema.contains("oneOf")) return checkAlternatives(schema["oneOf"], value, at, true);
    if (schema.contains("type") && !hasType(schema["type"], value)) return at + ": wrong type";
    if (schema.contains("const") && schema["const"] != value) return at + ": not " + schema["const"].dump();
    if (schema.contains("enum") && std::find(schema["enum"].begin(), schema["enum"].end(), value) == schema["enum"].end())
      return at + ": not one of " + schema["enum"].dump();
    // The bound itself passes: with a minimum of 1, 1 fits and 0.5 doesn't.
    if (schema.contains("minimum") && value.is_number() && value.get<double>() < schema["minimum"].get<double>())
      return at + ": below " + schema["minimum"].dump();
    if (value.is_array()) return checkArray(schema, value, at);
    if (value.is_object()) return checkObject(schema, value, at);
    return {};
  }

 private:
  // oneOf asks for exactly one alternative to fit, anyOf for at least one.
  std::string checkAlternatives(const json& options, const json& value, const std::string& at, bool exactlyOne) const {
    std::string faults;
    int fits = 0;
    // Tries the rest even after one fits, because oneOf needs the full count.
    for (const json& option : options) {
      const std::string f = check(option, value, at);
      if (f.empty()) ++fits;
      else faults += f + "; ";
    }
    if (fits == 0) return at + ": no alternative fits (" + faults + ")";
    if (exactlyOne && fits > 1) return at + ": " + std::to_string(fits) + " alternatives of a oneOf fit";
    return {};
  }
  static bool hasType(const json& type, const json& v) {
    if (type.is_array()) return std::any_of(type.begin(), type.end(), [&](const json& t) { return hasType(t, v); });
    const std::string t = type.get<std::string>();
    // 2 is both an integer and a number, while 2.0 is parsed as floating point and counts only as
    // a number.
    return (t == "object" && v.is_object()) || (t == "array" && v.is_array()) || (t == "string" && v.is_string()) ||
           (t == "number" && v.is_number()) || (t == "integer" && v.is_number_integer()) ||
           (t == "boolean" && v.is_boolean()) || (t == "null" && v.is_null());
  }
  std::string checkArray(const json& schema, const json& value, const std::string& at) const {
    if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>()) return at + ": too short";
    if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>()) return at + ": too long";
    if (schema.contains("items"))
      for (std::size_t i = 0; i < value.size(); ++i)
        if (std::string f = check(schema["items"], value[i], at + "[" + std::to_string(i) + "]"); !f.empty()) return f;
    return {};
  }
  std::string checkObject(const json& schema, const json& value, const std::string& at) const {
    for (const json& key : schema.value("required", json::array()))
      if (!value.contains(key.get<std::string>())) return at + ": lacks " + key.dump();
    const json properties = schema.value("properties", json::object());
    for (const auto& [key, member] : value.items()) {
      // additionalProperties concerns only members that properties doesn't list; where it is
      // absent they pass unchecked.
      if (properties.contains(key)) {
        if (std::string f = check(properties[key], member, at + "." + key); !f.empty()) return f;
      } else if (schema.contains("additionalProperties")) {
        const json& extra = schema["additionalProperties"];
        if (extra.is_boolean() && !extra.get<bool>()) return at + ": unknown member \"" + key + "\"";
        if (extra.is_object())
          if (std::string f = check(extra, member, at + "." + key); !f.empty()) return f;
      }
    }
    return {};
  }
  const json& root_;
};

}  // namespace gloam::test
