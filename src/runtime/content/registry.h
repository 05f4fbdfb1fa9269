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
//
// One class may also stand for a family of types that differ only in data (the image filters,
// each a row of a table): Registry::addVariant registers it once more under each name, made from
// that name's key, and Registry::typeOf tells which name a component carries.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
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
  // Made when the schema is printed, not for every field of every type at every start.
  nlohmann::json (*schema)() = nullptr;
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
  // Registered by addVariant: one of several names of the class `type`.
  bool variant = false;
  // What a loaded component must satisfy (a companion on its object, a field that must be set):
  // each answers a fault, or an empty text when the component is fine.
  std::vector<std::function<std::string(const Component&)>> checks;
  // At most this many components of the type and of the types derived from it in one scene (0:
  // no cap); `plural` names them in the message ("colliders").
  std::size_t sceneCap = 0;
  std::string plural;

  // The type whose cap holds this one: itself or a base; null when there is none.
  const TypeInfo* capped() const { return sceneCap ? this : base ? base->capped() : nullptr; }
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
  // Registers class T once more, under `name`: content that names it gets a T made from `key`,
  // and only the components whose keyOf answers &key are of that name. `describe` declares the
  // name's base, fields and methods from the key. `key` must outlive the registry.
  template <class T, class Key>
  bool addVariant(const std::string& name, const Key& key, std::type_identity_t<const Key* (T::*)() const> keyOf,
                  void (*describe)(TypeBuilder<T>&, const Key&));

  const TypeInfo* find(const std::string& name);
  // The class's own registration; a class registered only as variants has none.
  const TypeInfo* find(std::type_index type);
  // The registered type a component is of: its variant's name, or else its class's.
  const TypeInfo* typeOf(const Component& component);
  // Every registered type, by name.
  const std::map<std::string, TypeInfo>& types();

 private:
  void link();
  std::map<std::string, TypeInfo> types_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::multimap<std::type_index, TypeInfo*> variants_;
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
    return field<F>(std::move(name), [member](auto& component) -> auto& { return component.*member; });
  }

  // A field kept elsewhere than in a member of its own (a slot of a table of values): `place`
  // answers the value's place in a component, as an F& for a T& and a const F& for a const T&.
  template <class F, class Place>
  TypeBuilder& field(std::string name, Place place) {
    static_assert(std::is_same_v<decltype(place(std::declval<T&>())), F&> &&
                  std::is_same_v<decltype(place(std::declval<const T&>())), const F&>);
    FieldInfo f;
    f.name = std::move(name);
    f.schema = &FieldTraits<F>::schema;
    f.read = [place](Component& c, const nlohmann::json& value, ReadContext& ctx) {
      FieldTraits<F>::read(place(static_cast<T&>(c)), value, ctx);
    };
    f.copy = [place](const Component& from, Component& to, const CopyContext& ctx) {
      FieldTraits<F>::copy(place(static_cast<const T&>(from)), place(static_cast<T&>(to)), ctx);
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

  // At most `cap` components of this type and the types derived from it in one scene: a scene
  // of more is refused as it loads, whatever their cost to the facility that runs them.
  TypeBuilder& capPerScene(std::size_t cap, std::string plural) {
    info_.sceneCap = cap;
    info_.plural = std::move(plural);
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

template <class T, class Key>
bool Registry::addVariant(const std::string& name, const Key& key, std::type_identity_t<const Key* (T::*)() const> keyOf,
                          void (*describe)(TypeBuilder<T>&, const Key&)) {
  static_assert(std::is_base_of_v<Component, T> && std::is_constructible_v<T, const Key&>);
  const Key* k = &key;
  pending_.push_back([this, name, k, keyOf, describe] {
    TypeInfo& info = types_[name];
    info.name = name;
    info.type = typeid(T);
    info.variant = true;
    info.add = [k](SceneObject& o) -> Component* {
      auto made = std::make_unique<T>(*k);
      T* raw = made.get();
      o.attach(std::move(made));
      return raw;
    };
    info.isInstance = [k, keyOf](const Component* c) {
      const T* t = dynamic_cast<const T*>(c);
      return t && (t->*keyOf)() == k;
    };
    TypeBuilder<T> builder(info);
    describe(builder, *k);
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
