#pragma once
// The registry: every component type declares once, by the names that content files use, its
// fields and the methods that event lists and animation events may call. Loading, copying and the
// schema all work from it.
//
//   GLOAM_REGISTER(objDoor) {
//     type.base<Behaviour>()
//         .field("locked", &objDoor::locked)
//         .method("Action", &objDoor::Action);
//   }
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/field_types.h"
#include "runtime/core/component.h"

namespace gloam {

template <class T>
class TypeBuilder;

struct FieldInfo {
  std::string name;
  nlohmann::json schema;
  std::function<void(Component& target, const nlohmann::json& value, ReadContext& context)> read;
  std::function<void(const Component& source, Component& target, const CopyContext& context)> copy;
};

struct MethodInfo {
  std::string name;
  std::vector<EventArg::Kind> parameters;
  // Arguments beyond the given ones read as their kind's zero value (animation events pass at most one).
  std::function<void(Component& target, std::span<const EventArg> arguments)> invoke;
  // Whether the arguments fit the parameters in number and kind (an int fits a float).
  bool accepts(std::span<const EventArg> arguments) const;
  // "(float, bool)", for messages.
  std::string signature() const;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<Component*(SceneObject&)> add;
  std::function<bool(const Component*)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // What a loaded component must satisfy (a companion on its object, a field that must be set):
  // each answers a fault, or an empty text when the component is fine.
  std::vector<std::function<std::string(const Component&)>> checks;

  // Own fields and methods first, then those of the bases.
  const FieldInfo* field(const std::string& name) const;
  const MethodInfo* method(const std::string& name) const;
  // The first fault that the checks of the type and its bases find, or an empty text.
  std::string fault(const Component& loaded) const;
  template <class F>
  void forEachField(F&& f) const {
    if (base) base->forEachField(f);
    for (const FieldInfo& info : fields) f(info);
  }
};

class Registry {
 public:
  static Registry& instance();

  template <class T>
  bool add(const std::string& name, void (*describe)(TypeBuilder<T>&));

  const TypeInfo* find(const std::string& name);
  const TypeInfo* find(std::type_index type);
  // Every registered type, by name.
  const std::map<std::string, TypeInfo>& types();

 private:
  void link();
  std::map<std::string, TypeInfo> types_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::vector<std::function<void()>> pending_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Inherits the fields and methods of a registered base class.
  template <class Base>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<Base, T>);
    info_.baseType = typeid(Base);
    return *this;
  }

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.schema = FieldTraits<F>::schema();
    f.read = [member](Component& c, const nlohmann::json& value, ReadContext& ctx) {
      FieldTraits<F>::read(static_cast<T&>(c).*member, value, ctx);
    };
    f.copy = [member](const Component& from, Component& to, const CopyContext& ctx) {
      FieldTraits<F>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A rule that content loading enforces once the component's fields are read; the rule returns
  // the fault (an empty text when there is none).
  TypeBuilder& check(std::string (*rule)(const T&)) {
    info_.checks.push_back([rule](const Component& c) { return rule(static_cast<const T&>(c)); });
    return *this;
  }

  template <class... A>
  TypeBuilder& method(std::string name, void (T::*m)(A...)) {
    info_.methods.push_back({std::move(name),
                             {EventArg::kindOf<std::remove_cvref_t<A>>()...},
                             [m](Component& c, std::span<const EventArg> args) {
                               call(static_cast<T&>(c), m, args, std::index_sequence_for<A...>{});
                             }});
    return *this;
  }

 private:
  template <class... A, std::size_t... I>
  static void call(T& target, void (T::*m)(A...), std::span<const EventArg> args, std::index_sequence<I...>) {
    static const EventArg none;
    (target.*m)((I < args.size() ? args[I] : none).template as<std::remove_cvref_t<A>>()...);
  }

  TypeInfo& info_;
};

template <class T>
bool Registry::add(const std::string& name, void (*describe)(TypeBuilder<T>&)) {
  static_assert(std::is_base_of_v<Component, T>);
  pending_.push_back([this, name, describe] {
    TypeInfo& info = types_[name];
    info.name = name;
    info.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.add = [](SceneObject& o) -> Component* { return o.addComponent<T>(); };
    info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    TypeBuilder<T> builder(info);
    describe(builder);
  });
  return true;
}

// Invokes every call of an event list (used by buttons, touch controls and animation events).
void invoke(const EventList& events);
// Calls a registered method by name on the first component of a type on an object; false if the
// object has none (an optional collaborator). When the type or the method is missing, or the
// arguments do not fit, logs one line naming the object, the type and the method, and returns false.
bool invokeMethod(SceneObject& target, const std::string& type, const std::string& method,
                  std::span<const EventArg> args = {});
bool invokeMethod(SceneObject& target, const std::string& type, const std::string& method, const EventArg& arg);
// Whether an object has a component of a registered type, by the type's name.
bool hasComponentOfType(const SceneObject& object, const std::string& type);

}  // namespace gloam

#define GLOAM_REGISTER(Type)                                                                        \
  static void gloamDescribe_##Type(::gloam::TypeBuilder<Type>& type);                               \
  [[maybe_unused]] static const bool gloamRegistered_##Type =                                       \
      ::gloam::Registry::instance().add<Type>(#Type, &gloamDescribe_##Type);                        \
  static void gloamDescribe_##Type([[maybe_unused]] ::gloam::TypeBuilder<Type>& type)
