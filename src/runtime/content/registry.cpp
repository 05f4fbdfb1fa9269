/*
 * Turns the names in content files into component types, methods and asset loaders. Registrations
 * wait as closures until a lookup in the registry calls link(), which applies them and joins each
 * type to its base; lookups of fields, methods and faults then climb that chain. Calls by name go
 * from type to method to an argument check, and only then to a component of the target object.
 * Asset loaders sit in a separate table keyed by C++ type, which needs no linking.
 */
#include "runtime/content/registry.h"

#include "runtime/content/assets.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"

namespace gloam {

const FieldInfo* TypeInfo::field(const std::string& n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return base ? base->field(n) : nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
  for (const MethodInfo& m : methods)
    if (m.name == n) return &m;
  return base ? base->method(n) : nullptr;
}

std::string TypeInfo::fault(const Component& loaded) const {
  for (const auto& check : checks)
    if (std::string f = check(loaded); !f.empty()) return f;
  return base ? base->fault(loaded) : std::string();
}

Registry& Registry::instance() {
  // Never destroyed: the program's exit does not take the registry apart type by type.
  static Registry* const r = new Registry;
  return *r;
}

// Registrations run during static initialisation in any order; they are applied and their bases
// linked on first use.
void Registry::link() {
  if (pending_.empty()) return;
  // The list is emptied before it runs, so a registration made by one of these closures lands in
  // pending_ for the next lookup instead of growing the vector being walked.
  std::vector<std::function<void()>> work;
  work.swap(pending_);
  for (auto& w : work) w();
  // Both indexes are rebuilt whole, since variants_ is a multimap and would gather duplicates from
  // a second pass. The pointers stay good because a std::map does not move its entries.
  byType_.clear();
  variants_.clear();
  for (auto& [name, info] : types_) {
    if (info.variant)
      variants_.emplace(info.type, &info);
    else
      byType_[info.type] = &info;
  }
  // This needs a finished byType_, as a type may come before its base in name order. A type that
  // declares no base keeps typeid(void), which finds nothing and leaves base null.
  for (auto& [name, info] : types_) {
    auto it = byType_.find(info.baseType);
    info.base = it == byType_.end() ? nullptr : it->second;
  }
}

const TypeInfo* Registry::find(const std::string& name) {
  link();
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(std::type_index type) {
  link();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::typeOf(const Component& component) {
  link();
  const std::type_index type = typeid(component);
  // Variants share one C++ class, so typeid alone cannot tell them apart; isInstance compares the
  // key each was made from.
  for (auto [it, end] = variants_.equal_range(type); it != end; ++it)
    if (it->second->isInstance(&component)) return it->second;
  return find(type);
}

const std::map<std::string, TypeInfo>& Registry::types() {
  link();
  return types_;
}

bool MethodInfo::accepts(std::span<const EventArg> args) const {
  if (args.size() != parameters.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The widening goes one way: (float, bool) accepts an int and a bool, but a float given for an
    // int parameter is refused.
    const bool intForFloat = parameters[i] == EventArg::Kind::Float && args[i].kind == EventArg::Kind::Int;
    if (args[i].kind != parameters[i] && !intForFloat) return false;
  }
  return true;
}

std::string MethodInfo::signature() const {
  std::string s = "(";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i) s += ", ";
    s += EventArg::nameOf(parameters[i]);
  }
  return s + ")";
}

namespace {
// For a plain type isInstance is a dynamic_cast, so a component of a derived class matches too,
// and the first in the object's order wins.
Component* firstOfType(const SceneObject& object, const TypeInfo& info) {
  for (const auto& c : object.components())
    if (info.isInstance(c.get())) return c.get();
  return nullptr;
}

// Why a call by name can never work, or empty when it can.
std::string callFault(const TypeInfo* info, const MethodInfo* m, std::span<const EventArg> args) {
  if (!info) return "no such type";
  if (!m) return "the type has no such method";
  if (!m->accepts(args)) return "the method takes " + m->signature();
  return {};
}
}  // namespace

bool invokeMethod(SceneObject& target, const std::string& type, const std::string& method,
                  std::span<const EventArg> args) {
  const TypeInfo* info = Registry::instance().find(type);
  const MethodInfo* m = info ? info->method(method) : nullptr;
  if (const std::string fault = callFault(info, m, args); !fault.empty()) {
    Log::write("Cannot call " + type + "." + method + " on " + target.name + ": " + fault);
    return false;
  }
  // info is not null here, because callFault answers a fault for a missing type.
  Component* component = firstOfType(target, *info);
  if (component) m->invoke(*component, args);
  return component != nullptr;
}

bool invokeMethod(SceneObject& target, const std::string& type, const std::string& method, const EventArg& arg) {
  // An argument of kind None means no argument: the span is then empty and fits a method without
  // parameters, where a span of one would be refused.
  return invokeMethod(target, type, method, std::span<const EventArg>(&arg, arg.kind == EventArg::Kind::None ? 0 : 1));
}

bool hasComponentOfType(const SceneObject& object, const std::string& type) {
  const TypeInfo* info = Registry::instance().find(type);
  return info && firstOfType(object, *info);
}

void invoke(const EventList& events) {
  // Indexes rather than iterators: a call may add to the list it was called from.
  for (std::size_t i = 0; i < events.calls.size(); ++i) {
    const EventCall& call = events.calls[i];
    if (SceneObject* target = call.target.get()) invokeMethod(*target, call.type, call.method, call.args);
  }
  // Listeners run after all the calls. The size is read again on each turn, so entries appended
  // meanwhile run in the same pass.
  for (std::size_t i = 0; i < events.listeners.size(); ++i) events.listeners[i]();
}

// The basic component types, so that content may name them and copies carry their flags.
GLOAM_REGISTER(Component) {}
GLOAM_REGISTER(Behaviour) { type.base<Component>(); }

// --- asset loaders ---------------------------------------------------------------------------------

namespace {
// A function-local static exists from its first use, so a static initialiser in another source
// file can add a loader whatever the order of initialisation.
std::map<std::type_index, AssetLoaders::Loader>& loaders() {
  static std::map<std::type_index, AssetLoaders::Loader> l;
  return l;
}
}  // namespace

// A second loader for the same type replaces the first.
bool AssetLoaders::add(std::type_index type, Loader loader) {
  loaders()[type] = std::move(loader);
  return true;
}

const AssetLoaders::Loader* AssetLoaders::find(std::type_index type) {
  auto it = loaders().find(type);
  return it == loaders().end() ? nullptr : &it->second;
}

}  // namespace gloam
