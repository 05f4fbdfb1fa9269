#pragma once
// A node of the scene: name, tag, layer, activation, hierarchy, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math.h"
#include "runtime/core/object.h"
#include "runtime/core/sibling_list.h"

namespace gloam {

class Component;
class World;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;

  std::string name;
  const std::string& tag() const { return tag_; }
  // Finds by tag see the new tag at once.
  void setTag(std::string tag);
  int layer = 0;
  bool isStatic = false;

  // --- activation -----------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  // Active in itself, in every ancestor, and part of the running scene.
  bool activeInScene() const { return activeInScene_; }
  // Switched on with every ancestor, as the finds see it: unlike activeInScene, this holds inside
  // the activation callbacks before the children are refreshed, and in detached trees.
  bool activeInHierarchy() const { return activeSelf_ && ancestorsActive(); }
  void setActive(bool active);
  World* world() const { return world_; }

  // --- hierarchy ------------------------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_.items(); }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  int siblingIndex() const;
  SceneObject* root();
  bool isChildOf(const SceneObject* ancestor) const;
  // Scene order: depth first, a parent before its children, siblings and roots in their order.
  // Both must be in one tree or one world.
  bool comesBefore(const SceneObject& other) const;
  // Moves the object under a new parent (null: the scene root). With keepWorldPose the world
  // position, rotation and scale stay; otherwise the local values stay.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  // A descendant by a path of names ("WatchArm/WatchSlot"); sees inactive children too.
  SceneObject* findChild(std::string_view path) const;

  // --- transform ------------------------------------------------------------------------------
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vector3 p);
  void setLocalRotation(Quaternion r);
  void setLocalScale(Vector3 s);
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  // The world scale, ignoring any shear from rotated non-uniform parents.
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vector3 p);
  void setRotation(Quaternion r);
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
  void setPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return Quaternion::inverse(rotation()) * world; }
  Vector3 transformVector(Vector3 local) const { return rotation() * Vector3::scale(lossyScale(), local); }
  void translate(Vector3 delta, bool inWorld = false);
  // Turns by Euler angles, about the local axes unless inWorld.
  void rotate(Vector3 euler, bool inWorld = false);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 up = Vector3::up());
  // Raised by every change of the world pose of this object or an ancestor.
  std::uint32_t poseVersion() const { return poseVersion_; }

  // --- components -----------------------------------------------------------------------------
  template <class T>
  T* addComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  void attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // The object first, then its descendants depth first; unless asked, only objects active with
  // all their ancestors, so nothing under a switched-off parent.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (const auto& c : o.components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  // The object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInParent() const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_)
      for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }

  // Depth-first walk from this object; the visitor returns false to stop. Skips inactive
  // subtrees unless includeInactive; under a switched-off ancestor, the whole walk is inactive.
  template <class F>
  bool visit(bool includeInactive, F&& visitor) const {
    if (!includeInactive && !ancestorsActive()) return true;
    return visitTree(includeInactive, visitor);
  }

  // --- used by the world and the content loader -----------------------------------------------
  // Appends a child without touching its local pose; activation follows the new state.
  void adoptChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> releaseChild(SceneObject* child);
  // Puts a detached tree into a world (or takes it out with null) and runs the activation
  // callbacks that its new state asks for.
  void enterWorld(World* world);
  // Only sets the world of the tree; refreshActivation then runs the callbacks.
  void setWorldTree(World* world) { setWorldRecursive(world); }
  // Runs the activation callbacks that a change of state asks for, in this object and below.
  void refreshActivation();
  // Ends a component at once (disabled and destroyed callbacks) and drops it.
  void removeComponentNow(Component* component);
  // Disabled and destroyed callbacks of the whole tree, before it is deleted.
  void shutDown();
  bool markedForDestruction = false;

 private:
  // Every ancestor switched on. Unlike activeInScene, this holds in detached trees (templates,
  // copies being built) and inside the activation callbacks, before the children are refreshed.
  bool ancestorsActive() const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
      if (!p->activeSelf_) return false;
    return true;
  }
  template <class F>
  bool visitTree(bool includeInactive, F& visitor) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!visitor(*this)) return false;
    for (const auto& c : children_.items())
      if (!c->visitTree(includeInactive, visitor)) return false;
    return true;
  }
  void leaveSceneQuietly();
  void destroyTree();
  void markPoseDirty();
  void updateWorldPose() const;
  void setWorldRecursive(World* world);

  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  World* world_ = nullptr;
  SceneObject* parent_ = nullptr;
  SiblingList children_;
  // Where the object stands in its parent's children or its world's roots.
  friend class SiblingList;
  std::size_t siblingSlot_ = 0;
  std::vector<std::unique_ptr<Component>> components_;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool worldDirty_ = true;
  std::uint32_t poseVersion_ = 0;
};

}  // namespace gloam
