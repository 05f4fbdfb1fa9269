#pragma once
// How each kind of field reads from content, copies into a copy of its object, and describes
// itself in the schema: bool, int, float, string, enums, vectors, colours, rotations, lists,
// object and component references, assets and configurable event lists.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/component.h"
#include "runtime/core/content_error.h"
#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace gloam {

// Resolves what a field names while a file loads; the loader implements it.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // An object of the same file by its path ("Player/Body"; "" is the file's own root).
  virtual SceneObject* object(const std::string& path) = 0;
  // The root of a template file, loaded once and kept detached ("templates/Icon").
  virtual SceneObject* templateRoot(const std::string& contentPath) = 0;
  virtual std::shared_ptr<void> asset(std::type_index type, const std::string& contentPath) = 0;
  // Throws a ContentError that names the file, the current JSON path and the fault.
  [[noreturn]] void fail(const std::string& fault) { throw error(fault); }
  virtual ContentError error(const std::string& fault) = 0;
  // Descends into a member or element for the error messages.
  virtual void push(const std::string& step) = 0;
  virtual void pop() = 0;
  void pushIndex(std::size_t index);
  // "[3]", the step into element 3 of a list.
  static std::string indexStep(std::size_t index);
};

// Maps objects of an original tree to their copies.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual Object* remap(Object* original) const = 0;
};

// An argument of a configured method call.
struct EventArg {
  enum class Kind { None, Bool, Int, Float, String, Object, Vector3 };
  Kind kind = Kind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Ref<SceneObject> object;
  gloam::Vector3 v;

  template <class A>
  static constexpr Kind kindOf() {
    if constexpr (std::is_same_v<A, bool>) return Kind::Bool;
    else if constexpr (std::is_same_v<A, int>) return Kind::Int;
    else if constexpr (std::is_same_v<A, float>) return Kind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return Kind::String;
    else if constexpr (std::is_same_v<A, SceneObject*>) return Kind::Object;
    else if constexpr (std::is_same_v<A, gloam::Vector3>) return Kind::Vector3;
    else static_assert(sizeof(A) == 0, "event methods take bool, int, float, std::string, SceneObject* or Vector3");
  }
  static const char* nameOf(Kind kind);
  template <class A>
  A as() const {
    if constexpr (std::is_same_v<A, bool>) return b;
    else if constexpr (std::is_same_v<A, int>) return i;
    else if constexpr (std::is_same_v<A, float>) return kind == Kind::Int ? static_cast<float>(i) : f;
    else if constexpr (std::is_same_v<A, std::string>) return s;
    else if constexpr (std::is_same_v<A, gloam::Vector3>) return v;
    else return object.get();
  }
};

// One configured call: a method of a behaviour type on a target object, with its arguments.
struct EventCall {
  Ref<SceneObject> target;
  std::string type;
  std::string method;
  std::vector<EventArg> args;
};

// A configurable event list (button clicks, touch controls, animation events). Content sets the
// calls; code may add listeners, which copies of the object do not inherit.
struct EventList {
  std::vector<EventCall> calls;
  std::vector<std::function<void()>> listeners;
  void addListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  bool empty() const { return calls.empty() && listeners.empty(); }
};

// Names for an enum's values in content; register once per enum type.
template <class E>
struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> values;
};
template <class E>
bool registerEnum(std::vector<std::pair<std::string, E>> values) {
  EnumNames<E>::values = std::move(values);
  return true;
}

namespace detail {
nlohmann::json numberSchema(const char* type);
nlohmann::json vectorSchema(int components);
float readFloat(const nlohmann::json& j, ReadContext& ctx);
void readFloats(const nlohmann::json& j, ReadContext& ctx, float* out, int count);
// Reference strings: an object path of the same file, or {"template": path} for a template file.
SceneObject* readObjectReference(const nlohmann::json& j, ReadContext& ctx);
void readEvents(EventList& out, const nlohmann::json& j, ReadContext& ctx);
nlohmann::json referenceSchema();
nlohmann::json eventsSchema();
}  // namespace detail

template <class T, class Enable = void>
struct FieldTraits {
  static_assert(sizeof(T) == 0, "this field type cannot be stored in content");
};

// Values copy as they are.
template <class T>
struct PlainCopy {
  static void copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static nlohmann::json schema() { return {{"type", "boolean"}}; }
  static void read(bool& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    out = j.get<bool>();
  }
};

template <>
struct FieldTraits<int> : PlainCopy<int> {
  static nlohmann::json schema() { return detail::numberSchema("integer"); }
  static void read(int& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_number_integer()) ctx.fail("expected an integer");
    out = j.get<int>();
  }
};

template <>
struct FieldTraits<float> : PlainCopy<float> {
  static nlohmann::json schema() { return detail::numberSchema("number"); }
  static void read(float& out, const nlohmann::json& j, ReadContext& ctx) { out = detail::readFloat(j, ctx); }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static nlohmann::json schema() { return {{"type", "string"}}; }
  static void read(std::string& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    out = j.get<std::string>();
  }
};

template <class V, int N>
struct VectorTraits : PlainCopy<V> {
  static nlohmann::json schema() { return detail::vectorSchema(N); }
  static void read(V& out, const nlohmann::json& j, ReadContext& ctx) {
    detail::readFloats(j, ctx, reinterpret_cast<float*>(&out), N);
  }
};
template <>
struct FieldTraits<Vector2> : VectorTraits<Vector2, 2> {};
template <>
struct FieldTraits<Vector3> : VectorTraits<Vector3, 3> {};
template <>
struct FieldTraits<Vector4> : VectorTraits<Vector4, 4> {};

template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static nlohmann::json schema();
  // [r, g, b] or [r, g, b, a], linear values.
  static void read(Color& out, const nlohmann::json& j, ReadContext& ctx);
};

template <>
struct FieldTraits<Quaternion> : PlainCopy<Quaternion> {
  static nlohmann::json schema() { return detail::vectorSchema(3); }
  // Euler angles in degrees.
  static void read(Quaternion& out, const nlohmann::json& j, ReadContext& ctx) {
    Vector3 e;
    detail::readFloats(j, ctx, &e.x, 3);
    out = Quaternion::euler(e);
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static nlohmann::json schema() {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, value] : EnumNames<E>::values) names.push_back(name);
    return {{"enum", names}};
  }
  static void read(E& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected the name of a value");
    for (const auto& [name, value] : EnumNames<E>::values)
      if (name == j.get<std::string>()) {
        out = value;
        return;
      }
    std::string allowed;
    for (const auto& [name, value] : EnumNames<E>::values) allowed += (allowed.empty() ? "\"" : ", \"") + name + "\"";
    ctx.fail("unknown value \"" + j.get<std::string>() + "\"; expected one of " + allowed);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static nlohmann::json schema() { return {{"type", "array"}, {"items", FieldTraits<T>::schema()}}; }
  static void read(std::vector<T>& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list");
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.pushIndex(i);
      FieldTraits<T>::read(out[i], j[i], ctx);
      ctx.pop();
    }
  }
  static void copy(const std::vector<T>& from, std::vector<T>& to, const CopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldTraits<T>::copy(from[i], to[i], ctx);
  }
};

// References to objects and components remap into a copy when they point inside the original.
template <class T>
struct FieldTraits<Ref<T>> {
  static nlohmann::json schema() { return detail::referenceSchema(); }
  static void read(Ref<T>& out, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    SceneObject* o = detail::readObjectReference(j, ctx);
    if constexpr (std::is_same_v<T, SceneObject>) {
      out = o;
    } else {
      T* c = o->getComponent<T>();
      if (!c) ctx.fail("object \"" + o->name + "\" has no component of the field's type");
      out = c;
    }
  }
  static void copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
    T* original = from.get();
    to = original ? static_cast<T*>(ctx.remap(original)) : nullptr;
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> : PlainCopy<std::shared_ptr<T>> {
  static nlohmann::json schema() { return {{"type", "string"}, {"description", "content path of an asset"}}; }
  static void read(std::shared_ptr<T>& out, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) ctx.fail("expected the content path of an asset");
    out = std::static_pointer_cast<T>(ctx.asset(typeid(T), j.get<std::string>()));
  }
};

template <>
struct FieldTraits<EventList> {
  static nlohmann::json schema() { return detail::eventsSchema(); }
  static void read(EventList& out, const nlohmann::json& j, ReadContext& ctx) { detail::readEvents(out, j, ctx); }
  static void copy(const EventList& from, EventList& to, const CopyContext& ctx) {
    to.calls = from.calls;
    for (EventCall& call : to.calls) {
      SceneObject* t = call.target.get();
      call.target = t ? static_cast<SceneObject*>(ctx.remap(t)) : nullptr;
      for (EventArg& arg : call.args)
        if (SceneObject* a = arg.object.get()) arg.object = static_cast<SceneObject*>(ctx.remap(a));
    }
  }
};

}  // namespace gloam
