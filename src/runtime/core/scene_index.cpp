#include "runtime/core/scene_index.h"

#include <algorithm>

#include "runtime/core/component.h"
#include "runtime/core/world.h"

namespace gloam {

// Members held by reference, so that one deleted between two reads is dropped, never read.
template <class Member>
struct SceneIndex::List {
  std::vector<Ref<Member>> members;
  std::vector<Member*> view;
  bool joined = true;
  bool inOrder = true;
  std::uint64_t removalsSeen = 0;
  std::uint64_t orderSeen = 0;
};

struct SceneIndex::TypeList {
  Matcher matches;
  List<Component> list;
};

namespace {

bool sceneOrder(const SceneObject* a, const SceneObject* b) { return a->comesBefore(*b); }

std::size_t componentPlace(const Component* c) {
  const auto& all = c->object()->components();
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == c; }) - all.begin());
}

// An object's components in the order it holds them.
bool sceneOrder(const Component* a, const Component* b) {
  if (a->object() != b->object()) return a->object()->comesBefore(*b->object());
  return componentPlace(a) < componentPlace(b);
}

template <class Member>
void append(std::vector<Ref<Member>>& members, bool& inOrder, Member& m) {
  if (!members.empty()) {
    const Member* last = members.back().get();
    if (!last || !sceneOrder(last, &m)) inOrder = false;
  }
  members.emplace_back(&m);
}

}  // namespace

SceneIndex::SceneIndex(const World& world) : world_(world) {}

SceneIndex::~SceneIndex() = default;

std::size_t SceneIndex::nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

// --- kept up to date -------------------------------------------------------------------------------

void SceneIndex::objectJoined(SceneObject& object) {
  ++hierarchy_;
  joinTagList(object);
  for (const auto& c : object.components()) componentJoined(*c);
}

void SceneIndex::componentJoined(Component& component) {
  ++hierarchy_;
  for (const auto& type : types_)
    if (type && type->matches(component)) {
      append(type->list.members, type->list.inOrder, component);
      type->list.joined = true;
    }
}

void SceneIndex::memberLeft() {
  ++removals_;
  ++hierarchy_;
}

void SceneIndex::tagChanged(SceneObject& object) {
  // The old list drops it when next read.
  ++removals_;
  joinTagList(object);
}

void SceneIndex::parentChanged() {
  ++order_;
  ++hierarchy_;
}

void SceneIndex::joinTagList(SceneObject& object) {
  auto it = tags_.find(object.tag());
  if (it == tags_.end()) it = tags_.emplace(object.tag(), std::make_unique<List<SceneObject>>()).first;
  List<SceneObject>& list = *it->second;
  append(list.members, list.inOrder, object);
  list.joined = true;
}

// --- finds ---------------------------------------------------------------------------------------

namespace {

// Puts the list right: drops what died or left (for which `belongs` says no), sorts it again when
// something joined out of order or the scene's order changed, and reads it out.
template <class Member, class List, class Belongs>
const std::vector<Member*>& refresh(List& list, std::uint64_t removals, std::uint64_t order, Belongs belongs) {
  const bool removed = list.removalsSeen != removals, reordered = list.orderSeen != order || !list.inOrder;
  if (!list.joined && !removed && !reordered) return list.view;
  if (removed)
    std::erase_if(list.members, [&](const Ref<Member>& r) {
      const Member* m = r.get();
      return !m || !belongs(*m);
    });
  if (reordered) {
    auto before = [](const Ref<Member>& x, const Ref<Member>& y) { return sceneOrder(x.get(), y.get()); };
    std::sort(list.members.begin(), list.members.end(), before);
    // An object whose tag went away and came back joined its list twice.
    list.members.erase(std::unique(list.members.begin(), list.members.end()), list.members.end());
  }
  list.view.clear();
  for (const Ref<Member>& r : list.members) list.view.push_back(r.get());
  list.joined = false;
  list.inOrder = true;
  list.removalsSeen = removals;
  list.orderSeen = order;
  return list.view;
}

}  // namespace

const std::vector<SceneObject*>& SceneIndex::withTag(std::string_view tag) {
  static const std::vector<SceneObject*> kNone;
  const auto it = tags_.find(tag);
  if (it == tags_.end()) return kNone;
  return refresh<SceneObject>(*it->second, removals_, order_, [&](const SceneObject& o) {
    return o.world() == &world_ && o.tag() == tag;
  });
}

const std::vector<Component*>& SceneIndex::components(std::size_t slot, Matcher matches) {
  if (slot >= types_.size()) types_.resize(slot + 1);
  if (!types_[slot]) {
    // Kept from now on; what the scene holds already is found once, in scene order.
    auto type = std::make_unique<TypeList>();
    type->matches = matches;
    for (const auto& root : world_.roots())
      root->visit(true, [&](const SceneObject& o) {
        for (const auto& c : o.components())
          if (matches(*c)) type->list.members.emplace_back(c.get());
        return true;
      });
    types_[slot] = std::move(type);
  }
  return refresh<Component>(types_[slot]->list, removals_, order_,
                            [&](const Component& c) { return c.object()->world() == &world_; });
}

}  // namespace gloam
