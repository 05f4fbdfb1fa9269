#pragma once
// A game behaviour: a component that the world calls at fixed moments of every frame and that
// owns timed sequences.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/sequence.h"

namespace gloam {

class Collider;
struct Collision;
struct ControllerHit;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Starts a sequence owned by this behaviour; its first step runs before this call returns.
  SequenceHandle startSequence(Sequence sequence);
  void stopSequence(SequenceHandle handle);
  void stopAllSequences();
  int runningSequences() const { return sequenceCount_; }

  // Callbacks. The frame callbacks cost nothing for behaviours that do not override them.
  virtual void onStart() {}
  virtual void onFixedStep() { dropCallback(kFixedStep); }
  virtual void onFrame() { dropCallback(kFrame); }
  virtual void onAfterFrame() { dropCallback(kAfterFrame); }
  virtual void onPause(bool paused) {}
  virtual void onQuit() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(const Collision& collision) {}
  virtual void onCollisionExit(const Collision& collision) {}
  virtual void onControllerHit(const ControllerHit& hit) {}
  // Called instead of moving the object when an animation controller with root motion plays.
  virtual void onRootMotion() {}

  enum Callback : std::uint8_t { kFixedStep = 1, kFrame = 2, kAfterFrame = 4 };

  Behaviour* asBehaviour() final { return this; }

 protected:
  void joinWorld() override;
  void leaveWorld(bool objectSwitchedOff) override;

 private:
  friend class World;
  void dropCallback(Callback c) { callbacks_ &= static_cast<std::uint8_t>(~c); }

  std::uint8_t callbacks_ = kFixedStep | kFrame | kAfterFrame;
  // Position in each of the world's frame lists, or -1.
  std::int32_t listIndex_[3] = {-1, -1, -1};
  // Position in the world's list of pending starts, or -1.
  std::int32_t startSlot_ = -1;
  int sequenceCount_ = 0;
  // The sequences it owns, oldest first, so that ending them does not search every sequence.
  SequenceTask* firstTask_ = nullptr;
  SequenceTask* lastTask_ = nullptr;
};

}  // namespace gloam
