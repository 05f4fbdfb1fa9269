/*
 * Checks JSON from content and turns it into field values, and builds the schema pieces that
 * describe the accepted shapes. Bad input goes to ReadContext::fail, which throws, so the code
 * after a check can rely on the shape. Readers push a path step before entering a member or
 * element and pop it afterwards, which lets an error name the exact place. readEvents brings these
 * together: it resolves the target, looks the method up in the registry and reads the arguments by
 * the method's parameter types.
 */
#include "runtime/content/field_types.h"

#include "runtime/content/registry.h"

namespace gloam {

// Built by appending: GCC 12 at -O3 sees a bound beyond the object size in "[" + to_string(i) + "]"
// (-Wstringop-overflow inside libstdc++'s string insert).
std::string ReadContext::indexStep(std::size_t index) {
  std::string step(1, '[');
  step += std::to_string(index);
  step += ']';
  return step;
}

void ReadContext::pushIndex(std::size_t index) { push(indexStep(index)); }

const char* EventArg::nameOf(Kind kind) {
  switch (kind) {
    case Kind::None: return "nothing";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Object: return "object";
    case Kind::Vector3: return "vector";
  }
  // Reached only by a value outside the enum. With no default case, compilers that check switches
  // can point out a new Kind without a name.
  return "?";
}

namespace detail {

nlohmann::json numberSchema(const char* type) { return {{"type", type}}; }

nlohmann::json vectorSchema(int components) {
  // Equal lower and upper bounds fix the length, as readFloats does when reading.
  return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", components}, {"maxItems", components}};
}

float readFloat(const nlohmann::json& j, ReadContext& ctx) {
  // Whole numbers pass too, so 3 reads as 3.0.
  if (!j.is_number()) ctx.fail("expected a number");
  return j.get<float>();
}

// The list must hold exactly count numbers, and out must have room for them. Elements are written
// as they are read: [1, "x", 3] sets out[0] and then fails at step [1].
void readFloats(const nlohmann::json& j, ReadContext& ctx, float* out, int count) {
  if (!j.is_array() || j.size() != static_cast<std::size_t>(count))
    ctx.fail("expected a list of " + std::to_string(count) + " numbers");
  for (int i = 0; i < count; ++i) {
    ctx.pushIndex(static_cast<std::size_t>(i));
    out[i] = readFloat(j[static_cast<std::size_t>(i)], ctx);
    ctx.pop();
  }
}

// Null is refused here; fields that may be empty handle it before calling, as FieldTraits<Ref<T>>
// does.
SceneObject* readObjectReference(const nlohmann::json& j, ReadContext& ctx) {
  if (j.is_string()) return ctx.object(j.get<std::string>());
  // The size check refuses extra members beside "template", in line with additionalProperties in
  // the schema.
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string())
    return ctx.templateRoot(j["template"].get<std::string>());
  ctx.fail("expected an object path or {\"template\": path}");
}

// Offers null besides the two forms of readObjectReference, because a reference field may be
// cleared.
nlohmann::json referenceSchema() {
  return {{"oneOf",
           {{{"type", "string"}, {"description", "path of an object in the same file"}},
            {{"type", "object"},
             {"properties", {{"template", {{"type", "string"}}}}},
             {"required", {"template"}},
             {"additionalProperties", false}},
            {{"type", "null"}}}}};
}

nlohmann::json eventsSchema() {
  // Wider than what a given method takes, since the schema does not know the method. The match
  // with its parameters is checked in readArguments and readArgument.
  const nlohmann::json argument = {{"type", {"boolean", "number", "string", "array", "object"}},
                                   {"description", "bool, int, float, string, object path or [x, y, z]"}};
  // The "not" entry forbids "arg" and "args" together but allows either one or neither.
  nlohmann::json call = {{"type", "object"},
                         {"properties",
                          {{"target", {{"type", "string"}}},
                           {"type", {{"type", "string"}}},
                           {"method", {{"type", "string"}}},
                           {"arg", argument},
                           {"args", {{"type", "array"}, {"items", argument}}}}},
                         {"required", {"target", "type", "method"}},
                         {"not", {{"required", {"arg", "args"}}}},
                         {"additionalProperties", false}};
  return {{"type", "array"}, {"items", call}};
}

namespace {
// The kind comes from the method's parameter, not from the JSON, so 2 fills f for a float
// parameter and i for an int one, while 2.5 fails for an int. Only the member belonging to the
// kind is set.
void readArgument(EventArg& arg, EventArg::Kind kind, const nlohmann::json& j, ReadContext& ctx) {
  arg.kind = kind;
  switch (kind) {
    case EventArg::Kind::None:
      // fail throws, so this case does not run on into the next.
      ctx.fail("this method takes no argument");
    case EventArg::Kind::Bool:
      FieldTraits<bool>::read(arg.b, j, ctx);
      break;
    case EventArg::Kind::Int:
      FieldTraits<int>::read(arg.i, j, ctx);
      break;
    case EventArg::Kind::Float:
      arg.f = readFloat(j, ctx);
      break;
    case EventArg::Kind::String:
      FieldTraits<std::string>::read(arg.s, j, ctx);
      break;
    case EventArg::Kind::Object:
      arg.object = readObjectReference(j, ctx);
      break;
    case EventArg::Kind::Vector3:
      FieldTraits<Vector3>::read(arg.v, j, ctx);
      break;
  }
}

// A missing member and one of another type give the same message.
std::string memberString(const nlohmann::json& call, const char* key, ReadContext& ctx) {
  if (!call.contains(key) || !call[key].is_string()) ctx.fail(std::string("expected \"") + key + "\" as a string");
  return call[key].get<std::string>();
}

// "arg" gives the one argument of a one-parameter method, "args" the list of all of them.
void readArguments(EventCall& call, const MethodInfo& method, const nlohmann::json& c, ReadContext& ctx) {
  // Both names serve the messages: the bare one when a single argument is missing, the one with
  // the signature where the list of parameters helps.
  const std::string name = call.type + "." + call.method;
  const std::string withTypes = name + method.signature();
  if (c.contains("arg") && c.contains("args")) ctx.fail("give either \"arg\" or \"args\", not both");
  if (c.contains("arg")) {
    ctx.push(".arg");
    if (method.parameters.size() != 1)
      ctx.fail(method.parameters.empty() ? "this method takes no argument" : withTypes + " takes a list \"args\"");
    call.args.resize(1);
    readArgument(call.args[0], method.parameters[0], c["arg"], ctx);
    ctx.pop();
    return;
  }
  // With neither member given, only a method without parameters gets through, and its args stay
  // empty.
  if (!c.contains("args")) {
    if (method.parameters.size() == 1) ctx.fail(name + " needs an \"arg\"");
    if (!method.parameters.empty()) ctx.fail(withTypes + " needs \"args\"");
    return;
  }
  ctx.push(".args");
  const nlohmann::json& list = c["args"];
  // The count must match exactly. An empty list suits a method without parameters, and a list of
  // one suits a one-parameter method just as "arg" does.
  if (!list.is_array() || list.size() != method.parameters.size())
    ctx.fail(withTypes + " takes " + std::to_string(method.parameters.size()) + " arguments");
  call.args.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    ctx.pushIndex(i);
    readArgument(call.args[i], method.parameters[i], list[i], ctx);
    ctx.pop();
  }
  ctx.pop();
}
}  // namespace

void readEvents(EventList& out, const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_array()) ctx.fail("expected a list of calls");
  // Only the configured calls are replaced; listeners added by code stay.
  out.calls.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.pushIndex(i);
    const nlohmann::json& c = j[i];
    if (!c.is_object()) ctx.fail("expected a call {target, type, method, arg or args}");
    // Refuses unknown members, so that a misspelt "arg" is reported by its name and not as a
    // missing argument.
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "target" && it.key() != "type" && it.key() != "method" && it.key() != "arg" && it.key() != "args")
        ctx.fail("unknown member \"" + it.key() + "\"");
    EventCall call;
    ctx.push(".target");
    // Takes a path within the same file only; the template form is not accepted for a target.
    call.target = ctx.object(memberString(c, "target", ctx));
    ctx.pop();
    call.type = memberString(c, "type", ctx);
    call.method = memberString(c, "method", ctx);
    // Looking up type and method now makes a wrong name fail while the file loads. The call itself
    // keeps just the names.
    const TypeInfo* info = Registry::instance().find(call.type);
    if (!info) ctx.fail("unknown component type \"" + call.type + "\"");
    const MethodInfo* method = info->method(call.method);
    if (!method) ctx.fail(call.type + " has no method \"" + call.method + "\"");
    readArguments(call, *method, c, ctx);
    out.calls.push_back(std::move(call));
    ctx.pop();
  }
}

}  // namespace detail

nlohmann::json FieldTraits<Color>::schema() {
  return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}};
}

void FieldTraits<Color>::read(Color& out, const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour [r, g, b] or [r, g, b, a]");
  // Alpha starts at 1 for lists of three: [1, 0, 0] becomes (1, 0, 0, 1), an opaque red.
  float v[4] = {0, 0, 0, 1};
  detail::readFloats(j, ctx, v, static_cast<int>(j.size()));
  out = Color(v[0], v[1], v[2], v[3]);
}

}  // namespace gloam
