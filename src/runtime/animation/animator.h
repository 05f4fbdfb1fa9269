#pragma once
// Plays an animation controller on its object: states, cross-fades, bool parameters, playback
// speed and root motion. With root motion on, each frame's root displacement goes to the
// behaviours of the object (onRootMotion) instead of moving it; an object without behaviours
// is moved by the animator itself. The displacement is that of a clip's root track (its path "",
// the object itself), or, in a glTF clip of a skinned figure, the move along the object's ground
// of the figure's root (its armature, or else its root joint), which then keeps to its starting
// place on the ground and rises and falls as the clip says.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/pose_rig.h"
#include "runtime/core/component.h"

namespace gloam {

class AnimationController;
struct ControllerState;

class Animator : public Component {
 public:
  std::shared_ptr<AnimationController> controller;
  float speed = 1;
  bool applyRootMotion = false;

  // Switches to a state at once. Without a normalised time a state already playing goes on.
  void play(std::string_view state, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
  // Cross-fades over a fraction of the target state's length.
  void crossFade(std::string_view state, float normalizedDuration);
  void crossFadeInSeconds(std::string_view state, float seconds);
  void setBool(std::string_view parameter, bool value);
  bool getBool(std::string_view parameter) const;

  // The state playing (the source while a cross-fade runs); empty without a controller.
  const std::string& currentStateName() const;
  const std::string& nextStateName() const;
  const std::string& currentClipName() const;
  // Time in the current state over its clip's length; counts on past 1 (laps of a looping clip).
  float normalizedTime() const;
  bool isInTransition() const { return next_ >= 0; }

  // This frame's root displacement in world space (root motion only).
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  // Moves and turns the object by this frame's displacement (from an onRootMotion handler).
  void applyDeltaToObject();

  // --- used by the animation system ---------------------------------------------------------
  void advance(float delta);
  int systemIndex = -1;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Lap {
    float from, to;
  };
  void bind();
  void enter(int state, float normalizedTime);
  void startFade(int state, float seconds);
  void followTransitions();
  bool transitionReady(int index) const;
  const ControllerState& state(int index) const;
  float stateLength(int index) const;
  void rootMotion(float weight, Lap a, Lap b);
  void rootDelta(int index, Lap lap, Vector3& position, Quaternion& rotation) const;

  const AnimationController* bound_ = nullptr;
  PoseRig rig_;
  std::vector<int> mappings_;
  std::vector<char> bools_;
  int current_ = -1;
  int next_ = -1;
  float time_ = 0;
  float nextTime_ = 0;
  bool fresh_ = false;
  bool nextFresh_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
};

}  // namespace gloam
