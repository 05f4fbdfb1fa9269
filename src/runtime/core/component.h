#pragma once
// Something attached to a scene object: a game behaviour or a runtime facility (collider,
// renderer, audio source, ...). Components hear when their object enters and leaves the scene.
#include <string>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace gloam {

class Behaviour;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject* object() const { return object_; }
  const std::string& name() const { return object_->name; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the scene, and past its creation callback.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  // Whether this kind never moves, switches, fades or recolours the object it sits on (a mesh
  // renderer, a light, a collider that stands still): render merges the meshes of static objects
  // that carry nothing else. Behaviours, animators, bodies, agents and controllers may do any of it.
  virtual bool keepsObjectStill() const { return false; }

  template <class T>
  T* getComponent() const {
    return object_->getComponent<T>();
  }
  // This component as a behaviour, or null: what callbacks are delivered through (contacts, hits),
  // without a cast's search of the class tree for every component they pass.
  virtual Behaviour* asBehaviour() { return nullptr; }

 protected:
  Component() = default;
  // Once, when the object first becomes active in the scene (or at once when added to one).
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Only for components that were created.
  virtual void onDestroy() {}
  // The object's pose changed through the hierarchy (used by colliders and listeners).
  friend class SceneObject;
  friend class World;

  // Hooks for the world: a behaviour joins and leaves the frame lists here.
  virtual void joinWorld() {}
  virtual void leaveWorld(bool objectSwitchedOff) {}

 private:
  void activate();
  void deactivate(bool objectSwitchedOff);
  void destroyNow();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;

 protected:
  bool started_ = false;
};

}  // namespace gloam
