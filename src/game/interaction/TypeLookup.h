#pragma once
// Behaviours that the interaction code reaches by their registered type name: the events and
// object behaviours an interactable hands its action to are written alongside it, so it knows them
// only by the names that content uses.
#include <string_view>

#include "runtime/core/component.h"

namespace gloam {

// The first component on the object that is an instance of the registered type, or null (also
// when no type of that name is registered).
Component* componentByTypeName(const SceneObject& object, std::string_view type);

}  // namespace gloam
