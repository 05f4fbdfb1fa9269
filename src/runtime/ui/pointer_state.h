#pragma once
// The pointers the interface reacts to this frame: the mouse and every touch, in screen pixels
// from the bottom left. The input backend fills it each frame (UiSystem::setPointers); a contact
// that disappears counts as released.
#include <array>

#include "runtime/core/math.h"

namespace gloam::ui {

struct PointerContact {
  int id = 0;  // stable while the contact lasts (mouse 0, touches their finger number + 1)
  Vector2 position;
  bool down = false;
  // A pointer that is a ray in the world (a VR gaze) rather than a point on the screen: it reaches
  // world-space canvases only.
  bool hasRay = false;
  Vector3 rayOrigin = {};
  Vector3 rayDirection = {};
};

struct PointerState {
  static constexpr int kMaxContacts = 10;
  std::array<PointerContact, kMaxContacts> contacts{};
  int count = 0;

  void clear() { count = 0; }
  void add(int id, Vector2 position, bool down) {
    PointerContact c;
    c.id = id;
    c.position = position;
    c.down = down;
    push(c);
  }
  void push(const PointerContact& c) {
    if (count < kMaxContacts) contacts[static_cast<std::size_t>(count++)] = c;
  }
  const PointerContact* find(int id) const {
    for (int i = 0; i < count; ++i)
      if (contacts[static_cast<std::size_t>(i)].id == id) return &contacts[static_cast<std::size_t>(i)];
    return nullptr;
  }
};

}  // namespace gloam::ui
