/*
 * Resolves the type name to its registry entry once, then tests the object's components in their
 * stored order, so that order decides between several matches.
 */
#include "game/interaction/TypeLookup.h"

#include <string>

#include "runtime/content/registry.h"

namespace gloam {

namespace {
const TypeInfo* registered(std::string_view type) { return Registry::instance().find(std::string(type)); }
}  // namespace

Component* componentByTypeName(const SceneObject& object, std::string_view type) {
  const TypeInfo* info = registered(type);
  if (!info) return nullptr;
  for (const auto& c : object.components())
    if (info->isInstance(c.get())) return c.get();
  return nullptr;
}

}  // namespace gloam
