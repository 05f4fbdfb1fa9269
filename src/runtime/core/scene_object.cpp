/*
 * Keeps a scene node's place in the tree, its pose and its activation in step. The local pose is
 * what is stored: setters write it and mark the subtree dirty, and world values are worked out
 * down from the ancestors when next read. A change of parent or world settles the parent link
 * first, then the world pointer, then activation, because activation is derived from the other two
 * and runs component callbacks. The scene index is reached through the world pointer, so a
 * detached tree reports nothing to it.
 */
#include "runtime/core/scene_object.h"

#include <algorithm>

#include "runtime/core/component.h"
#include "runtime/core/world.h"

namespace gloam {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() {
  // Its components and children go with it.
  if (world_) world_->index().memberLeft();
}

void SceneObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  if (world_) world_->index().tagChanged(*this);
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivation();
}

// A root gives 0 wherever it stands among the world's roots.
int SceneObject::siblingIndex() const {
  return parent_ ? static_cast<int>(parent_->children_.indexOf(*this)) : 0;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// An object counts as a child of itself, since the walk starts at this.
bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

namespace {
int depthOf(const SceneObject* o) {
  int depth = 0;
  for (; o->parent(); o = o->parent()) ++depth;
  return depth;
}
}  // namespace

// Lifts the deeper object to the other's depth, then climbs both until they share a parent, and
// compares slots there. For A/B/C against A/D, C is lifted to B, both then lie under A, and B's
// slot is compared with D's. An object does not come before itself.
bool SceneObject::comesBefore(const SceneObject& other) const {
  const SceneObject* a = this;
  const SceneObject* b = &other;
  int da = depthOf(a), db = depthOf(b);
  for (; da > db; --da) a = a->parent_;
  // An ancestor comes before what lies under it.
  if (a == b) return false;
  for (; db > da; --db) b = b->parent_;
  if (a == b) return true;
  // Two roots of one world both have a null parent, so the climb ends there at the latest.
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  // Slots keep the order of a sibling list (or the roots) while it has gaps.
  return a->siblingSlot_ < b->siblingSlot_;
}

// Does nothing when the parent is unchanged, or when the new parent is this object or lies below
// it, which would close a loop.
void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this))) return;
  // Only a world can hold roots; a detached tree keeps its shape.
  if (!newParent && !world_) return;
  // Read while the old parent is still linked; after the release a dirty pose would be worked out
  // without it.
  Vector3 p = position();
  Quaternion r = rotation();
  Vector3 s = lossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    self = parent_->releaseChild(this);
  } else if (world_) {
    self = world_->releaseRoot(this);
  }
  if (!self) return;  // a detached root that nobody owns cannot move

  if (newParent) {
    newParent->children_.append(std::move(self));
    parent_ = newParent;
  } else {
    World* w = world_;
    parent_ = nullptr;
    w->adoptRoot(std::move(self));
  }
  if (keepWorldPose) {
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // An axis on which the parent's scale is 0 cannot be divided out, so the world value is kept
    // as the local one: 6 under a parent of 2 gives 3, under a parent of 0 it stays 6.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(s.x, parentScale.x), safeDiv(s.y, parentScale.y), safeDiv(s.z, parentScale.z)};
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? Quaternion::inverse(parent_->rotation()) * r : r;
  }
  markPoseDirty();
  if (world_) world_->index().parentChanged();
  // The new parent may be in another world or in none; the whole subtree follows it before
  // activation is worked out.
  if (parent_ && parent_->world_ != world_) setWorldRecursive(parent_->world_);
  refreshActivation();
}

// An empty path gives this object. At each level the first child with the name is taken and there
// is no going back: if two children are called A and only the second holds B, "A/B" gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty() && o) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : o->children_.items())
      if (c->name == part) {
        next = c.get();
        break;
      }
    o = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

// --- transform ----------------------------------------------------------------------------------

void SceneObject::markPoseDirty() {
  worldDirty_ = true;
  ++poseVersion_;
  // Goes down even into children that are already dirty, because their pose version must rise with
  // every change.
  for (const auto& c : children_.items()) c->markPoseDirty();
}

// Cleans the ancestors first, and stops at the first clean one: dirt spreads to all descendants,
// so a clean object has clean ancestors. With the parent at x 10, unrotated and scaled by 2, a
// local x of 3 becomes 16.
void SceneObject::updateWorldPose() const {
  if (!worldDirty_) return;
  if (parent_) {
    parent_->updateWorldPose();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

void SceneObject::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  markPoseDirty();
}
void SceneObject::setLocalRotation(Quaternion r) {
  localRotation_ = r.normalized();
  markPoseDirty();
}
void SceneObject::setLocalScale(Vector3 s) {
  localScale_ = s;
  markPoseDirty();
}

Vector3 SceneObject::position() const {
  updateWorldPose();
  return worldPosition_;
}
Quaternion SceneObject::rotation() const {
  updateWorldPose();
  return worldRotation_;
}
Vector3 SceneObject::lossyScale() const {
  updateWorldPose();
  return worldScale_;
}

void SceneObject::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void SceneObject::setRotation(Quaternion r) {
  setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * r : r);
}

void SceneObject::setPositionAndRotation(Vector3 p, Quaternion r) {
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = (Quaternion::inverse(parent_->rotation()) * r).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = r.normalized();
  }
  // Both values are written before the one marking, so the subtree is walked once and the version
  // rises by one.
  markPoseDirty();
}

Vector3 SceneObject::transformPoint(Vector3 local) const {
  updateWorldPose();
  return worldPosition_ + worldRotation_ * Vector3::scale(worldScale_, local);
}

Vector3 SceneObject::inverseTransformPoint(Vector3 world) const {
  updateWorldPose();
  Vector3 v = Quaternion::inverse(worldRotation_) * (world - worldPosition_);
  // An axis scaled to 0 has lost its extent, so its local coordinate is given as 0.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(v.x, worldScale_.x), safeDiv(v.y, worldScale_.y), safeDiv(v.z, worldScale_.z)};
}

void SceneObject::translate(Vector3 delta, bool inWorld) {
  setPosition(position() + (inWorld ? delta : transformDirection(delta)));
}

void SceneObject::rotate(Vector3 euler, bool inWorld) {
  Quaternion q = Quaternion::euler(euler);
  // The side of the product picks the axes: a turn on the left is about the world's, on the right
  // about the object's own.
  if (inWorld)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}

void SceneObject::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void SceneObject::lookAt(Vector3 target, Vector3 upDir) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(d, upDir));
}

// --- components and activation --------------------------------------------------------------------

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  // The owner is set and the index told before activation, whose callbacks may already look things
  // up.
  if (world_) world_->index().componentJoined(*c);
  if (activeInScene_) c->activate();
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  child->markPoseDirty();
  SceneObject* c = child.get();
  children_.append(std::move(child));
  if (world_) world_->index().hierarchyChanged();
  if (c->world_ != world_) c->setWorldRecursive(world_);
  c->refreshActivation();
}

// Leaves the child's world and active flag as they were, so that a later refresh runs callbacks
// only if the state really differs in the new place.
std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject* child) {
  std::unique_ptr<SceneObject> out = children_.release(child);
  if (out) out->parent_ = nullptr;
  if (out && world_) world_->index().hierarchyChanged();
  return out;
}

void SceneObject::setWorldRecursive(World* w) {
  if (world_ != w) {
    // The old world's index has to be told before the pointer to it is overwritten.
    if (world_) world_->index().memberLeft();
    world_ = w;
    if (w) w->index().objectJoined(*this);
  }
  for (const auto& c : children_.items()) c->setWorldRecursive(w);
}

void SceneObject::enterWorld(World* w) {
  setWorldRecursive(w);
  refreshActivation();
}

void SceneObject::refreshActivation() {
  bool now = world_ && activeSelf_ && (!parent_ || parent_->activeInScene_);
  // Children are skipped too: their state depends on this one, which has not changed.
  if (now == activeInScene_) return;
  // Set before the callbacks, so that a nested switch compares with the new state and is not taken
  // for no change.
  activeInScene_ = now;
  // Callbacks may switch this object again; each step checks the state it finds.
  for (std::size_t i = 0; i < components_.size() && activeInScene_ == now; ++i) {
    Component* c = components_[i].get();
    if (now)
      c->activate();
    else
      c->deactivate(true);
  }
  // A callback switched the object the other way, and that nested call has already dealt with the
  // children.
  if (activeInScene_ != now) return;
  for (std::size_t i = 0; i < children_.size(); ++i) children_.at(i)->refreshActivation();
}

void SceneObject::removeComponentNow(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  // Runs while the component is still owned here, so its callbacks can still reach it through the
  // object.
  component->destroyNow();
  // The destroyed callback may have added or removed components; find it again.
  it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  components_.erase(it);
  if (world_) world_->index().memberLeft();
}

void SceneObject::shutDown() {
  // The whole tree is out of the scene before anything in it goes, so that what a destruction
  // reports (a trigger's exit) reaches no behaviour of the going tree, which could otherwise
  // move its object out of the tree and keep it alive.
  leaveSceneQuietly();
  destroyTree();
}

void SceneObject::leaveSceneQuietly() {
  // Clears the flags without any callback and leaves the world pointer in place.
  activeInScene_ = false;
  for (const auto& c : children_.items()) c->leaveSceneQuietly();
}

void SceneObject::destroyTree() {
  // Counts by index and reads the size again each round, since a destroyed callback may change the
  // list. Nothing is erased here; the components stay owned until the object itself is deleted.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->destroyNow();
  for (std::size_t i = 0; i < children_.size(); ++i) children_.at(i)->destroyTree();
}

}  // namespace gloam
