#pragma once
// What an object's place in the hierarchy decides (the body a collider moves with, the canvas a
// widget is drawn on and the widgets a canvas holds), worked out once and again only after the
// scene's hierarchy has changed: a parent, a component or an object added or gone anywhere in it.
// Outside a scene (templates, copies being built) it is worked out every time.
#include <cstdint>

#include "runtime/core/scene_object.h"
#include "runtime/core/world.h"

namespace gloam {

template <class Value>
class HierarchyCache {
 public:
  // compute(Value&) fills the value afresh.
  template <class Compute>
  const Value& get(const SceneObject& object, Compute&& compute) const {
    const World* world = object.world();
    const std::uint64_t now = world ? world->index().hierarchyVersion() : 0;
    if (!world || now != seen_) {
      compute(value_);
      seen_ = now;
    }
    return value_;
  }

 private:
  mutable Value value_{};
  mutable std::uint64_t seen_ = 0;
};

}  // namespace gloam
