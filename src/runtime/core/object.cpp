#include "runtime/core/object.h"

#include <vector>

namespace gloam {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Everything runs on the main thread, so one table serves every object of the process.
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
};

SlotTable& table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  SlotTable& t = table();
  if (t.free.empty()) {
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  } else {
    slot_ = t.free.back();
    t.free.pop_back();
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  SlotTable& t = table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  // Generation 0 marks an empty reference, so skip it on wrap-around.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(slot_);
}

namespace detail {
Object* resolveSlot(std::uint32_t slot, std::uint32_t generation) {
  SlotTable& t = table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace gloam
