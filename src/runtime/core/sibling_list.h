#pragma once
// The ordered objects under one parent, or the roots of a scene. Destroying many objects in one
// frame takes each out of such a list: the slot it stands in is known, so it is only emptied there,
// and the list closes its gaps, keeping the order, the next time anyone looks at it. Nobody sees a
// gap.
#include <cstddef>
#include <memory>
#include <vector>

namespace gloam {

class SceneObject;

class SiblingList {
 public:
  SiblingList();
  ~SiblingList();
  SiblingList(const SiblingList&) = delete;
  SiblingList& operator=(const SiblingList&) = delete;

  // The objects in order, without gaps.
  const std::vector<std::unique_ptr<SceneObject>>& items() const {
    if (gaps_ > 0) closeGaps();
    return items_;
  }
  std::size_t size() const { return items().size(); }
  // Throws std::out_of_range past the end.
  SceneObject* at(std::size_t index) const { return items().at(index).get(); }
  // The object's place in the list; it must be in it.
  std::size_t indexOf(const SceneObject& object) const;
  void append(std::unique_ptr<SceneObject> object);
  // Takes the object out, or returns null when it is not in this list.
  std::unique_ptr<SceneObject> release(SceneObject* object);
  // Takes every object out, in order.
  std::vector<std::unique_ptr<SceneObject>> releaseAll();

 private:
  void closeGaps() const;

  mutable std::vector<std::unique_ptr<SceneObject>> items_;
  mutable std::size_t gaps_ = 0;
};

}  // namespace gloam
