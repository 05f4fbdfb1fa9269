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
  // Members found alive when the list was last put right: a list that nobody reads (the
  // untagged objects) is pruned as it grows past twice as many.
  std::size_t live = 0;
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

template <class Member, class List, class Belongs>
void prune(List& list, Belongs belongs) {
  std::erase_if(list.members, [&](const Ref<Member>& r) {
    const Member* m = r.get();
    return !m || !belongs(*m);
  });
  list.live = list.members.size();
}

template <class Member, class List, class Belongs>
void append(List& list, Member& m, Belongs belongs) {
  if (!list.members.empty()) {
    const Member* last = list.members.back().get();
    if (!last || !sceneOrder(last, &m)) list.inOrder = false;
  }
  list.members.emplace_back(&m);
  list.joined = true;
  if (list.members.size() > 2 * list.live + 64) prune<Member>(list, belongs);
}

}  // namespace

SceneIndex::SceneIndex(const World& world) : world_(world) {}

SceneIndex::~SceneIndex() = default;

std::size_t SceneIndex::nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

// What a member must still be to stay in its list: in this world, and for a tag list, tagged so.
auto SceneIndex::inThisWorld() const {
  return [this](const Component& c) { return c.object()->world() == &world_; };
}
auto SceneIndex::withThisTag(std::string_view tag) const {
  return [this, tag](const SceneObject& o) { return o.world() == &world_ && o.tag() == tag; };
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
    if (type && type->matches(component)) append(type->list, component, inThisWorld());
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
  append(*it->second, object, withThisTag(it->first));
}

// --- finds ---------------------------------------------------------------------------------------

namespace {

// Puts the list right: drops what died or left (for which `belongs` says no), sorts it again when
// something joined out of order or the scene's order changed, and reads it out.
template <class Member, class List, class Belongs>
const std::vector<Member*>& refresh(List& list, std::uint64_t removals, std::uint64_t order, Belongs belongs) {
  const bool removed = list.removalsSeen != removals, reordered = list.orderSeen != order || !list.inOrder;
  if (!list.joined && !removed && !reordered) return list.view;
  if (removed) prune<Member>(list, belongs);
  if (reordered) {
    auto before = [](const Ref<Member>& x, const Ref<Member>& y) { return sceneOrder(x.get(), y.get()); };
    std::sort(list.members.begin(), list.members.end(), before);
    // An object whose tag went away and came back joined its list twice.
    list.members.erase(std::unique(list.members.begin(), list.members.end()), list.members.end());
  }
  list.view.clear();
  for (const Ref<Member>& r : list.members) list.view.push_back(r.get());
  list.live = list.members.size();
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
  return refresh<SceneObject>(*it->second, removals_, order_, withThisTag(it->first));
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
  return refresh<Component>(types_[slot]->list, removals_, order_, inThisWorld());
}

}  // namespace gloam
