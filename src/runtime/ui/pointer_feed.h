#pragma once
// Hands the frame's mouse and touches from the input system to the interface, so that buttons and
// touch controls react to the same input the game reads.
#include "runtime/core/world.h"
#include "runtime/ui/pointer_state.h"

namespace gloam {

class InputSystem;
class UiSystem;

class PointerFeed : public System {
 public:
  PointerFeed(InputSystem& input, UiSystem& ui) : input_(input), ui_(ui) {}
  // Runs after the input system's own frame start, which it follows in the world's list.
  void beginFrame(float realDelta) override;

 private:
  InputSystem& input_;
  UiSystem& ui_;
  ui::PointerState state_;
};

}  // namespace gloam
