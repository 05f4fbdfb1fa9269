/*
 * Folds the state of a world into three separate hashes, for its objects, its running sequences
 * and its random source. The frame's walk and the per-object listing both rest on ownHash and both
 * take a parent before its children, so the listing shows the very values that went into the
 * objects hash.
 */
#include "runtime/core/state_hash.h"

#include <cstring>
#include <span>

#include "runtime/core/behaviour.h"
#include "runtime/core/random.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/world.h"

namespace gloam {
namespace {

// FNV-1a over the bytes: cheap, stable across builds and machines for the same values.
class Hasher {
 public:
  void bytes(const void* data, std::size_t size) {
    for (const auto byte : std::span(static_cast<const unsigned char*>(data), size)) {
      value_ ^= byte;
      value_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void add(const T& value) {
    // Takes the value's memory as it lies, so a type with padding bytes does not belong here.
    // Floats count bit for bit: 0.0 and -0.0 hash differently.
    bytes(&value, sizeof value);
  }
  void add(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    add(text.size());
    bytes(text.data(), text.size());
  }
  void add(Vector3 v) {
    add(v.x), add(v.y), add(v.z);
  }
  void add(Quaternion q) {
    add(q.x), add(q.y), add(q.z), add(q.w);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t ownHash(const SceneObject& object) {
  Hasher h;
  h.add(object.name);
  h.add(object.activeSelf());
  h.add(object.localPosition());
  h.add(object.localRotation());
  h.add(object.localScale());
  // The count fixes the shape of the tree. A holding B holding C is walked in the same order as A
  // holding both B and C, but the counts are 1, 1, 0 against 2, 0, 0.
  h.add(object.childCount());
  return h.value();
}

template <class F>
void visitTree(const SceneObject& object, std::string& path, F& visit) {
  visit(path, object);
  for (int i = 0; i < object.childCount(); ++i) {
    const SceneObject& child = *object.child(i);
    const std::size_t length = path.size();
    path += '/';
    path += child.name;
    path += '[' + std::to_string(i) + ']';
    visitTree(child, path, visit);
    // Cuts the path back to the parent's, so that one string serves the whole walk.
    path.resize(length);
  }
}

// Paths are built only for the per-object listing; the frame's hash walks without them.
void hashTree(const SceneObject& object, Hasher& h) {
  h.add(ownHash(object));
  for (const auto& child : object.children()) hashTree(*child, h);
}

}  // namespace

StateHash hashState(const World& world) {
  StateHash state;
  Hasher objects;
  objects.add(world.roots().size());
  for (const auto& root : world.roots()) hashTree(*root, objects);
  state.objects = objects.value();

  Hasher sequences;
  for (const World::RunningSequence& running : world.runningSequences()) {
    const SequenceTask* task = running.task;
    // A null task is the gap of an ended sequence that has not been closed yet.
    if (task == nullptr || task->finished || task->stopped) continue;
    sequences.add(task->owner ? task->owner->name() : std::string());
    sequences.add(task->wait);
    sequences.add(task->until);
    sequences.add(task->readyFrame);
    // schedule sets this number for fixed step waits alone; under another wait it may be left from
    // an earlier one.
    if (task->wait == WaitKind::FixedStep) sequences.add(task->fixedReady);
  }
  state.sequences = sequences.value();

  Hasher random;
  random.add(Random::seedValue());
  random.add(Random::draws());
  state.random = random.value();
  return state;
}

void hashEachObject(const World& world, const std::function<void(const std::string& path, std::uint64_t hash)>& visit) {
  auto own = [&](const std::string& path, const SceneObject& object) { visit(path, ownHash(object)); };
  for (std::size_t i = 0; i < world.roots().size(); ++i) {
    const SceneObject& root = *world.roots()[i];
    std::string path = root.name + '[' + std::to_string(i) + ']';
    visitTree(root, path, own);
  }
}

}  // namespace gloam
