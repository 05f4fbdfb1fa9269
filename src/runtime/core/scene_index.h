#pragma once
// What the finds of a scene read instead of walking it: the objects that carry each tag, and the
// components of each type that anyone has looked for, in scene order, kept as objects come and
// go, change tag or move in the hierarchy. Switching objects on and off changes no list: a find
// skips what is off as it reads. A count of the hierarchy's changes (parents, components, objects
// coming and going) lets caches of hierarchy lookups, a collider's body or a canvas's widgets, see
// when to look again.
//
// A list is put right when it is next read: members that died or left are dropped then, and the
// order is sorted again only after something joined out of order or a subtree changed parent, so
// a steady frame reads every list as it stands.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/object.h"

namespace gloam {

class Component;
class SceneObject;
class World;

class SceneIndex {
 public:
  explicit SceneIndex(const World& world);
  ~SceneIndex();
  SceneIndex(const SceneIndex&) = delete;
  SceneIndex& operator=(const SceneIndex&) = delete;

  // --- kept up to date by the scene's objects and components ----------------------------------
  // The object (not its children) and its components entered the scene.
  void objectJoined(SceneObject& object);
  void componentJoined(Component& component);
  // An object or a component died or left the scene, or an object changed its tag.
  void memberLeft();
  void tagChanged(SceneObject& object);
  // A subtree moved under another parent: scene order may have changed.
  void parentChanged();
  // Components were added or removed, or children adopted or released.
  void hierarchyChanged() { ++hierarchy_; }

  // Raised by every change of parents, components or objects in the scene.
  std::uint64_t hierarchyVersion() const { return hierarchy_; }
  // Raised only when a subtree already in the scene moves under another parent; objects added or
  // destroyed leave every other object's parents as they were.
  std::uint64_t parentsVersion() const { return order_; }

  // --- finds ------------------------------------------------------------------------------------
  // Every object of the scene with the tag, switched on or off, in scene order.
  const std::vector<SceneObject*>& withTag(std::string_view tag);
  // Every component of the scene that is a T, on objects switched on or off, in scene order. The
  // first call for a type walks the scene; from then on the list is kept.
  template <class T>
  const std::vector<Component*>& componentsOf() {
    return components(typeSlot<T>(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }

 private:
  using Matcher = bool (*)(const Component&);
  template <class Member>
  struct List;
  struct TypeList;

  static std::size_t nextTypeSlot();
  template <class T>
  static std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
  }
  const std::vector<Component*>& components(std::size_t slot, Matcher matches);
  void joinTagList(SceneObject& object);
  auto inThisWorld() const;
  auto withThisTag(std::string_view tag) const;

  const World& world_;
  std::uint64_t hierarchy_ = 1;
  // Raised when a member may have gone, and when scene order may have changed.
  std::uint64_t removals_ = 1;
  std::uint64_t order_ = 1;
  std::map<std::string, std::unique_ptr<List<SceneObject>>, std::less<>> tags_;
  std::vector<std::unique_ptr<TypeList>> types_;
};

}  // namespace gloam
