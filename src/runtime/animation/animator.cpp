/*
 * Plays the states of a controller on an object, cross-fading between at most two at a time. The
 * animation system calls advance, which picks a transition, moves the clocks, samples the clips
 * into the rig, writes the blended pose, hands out root motion and last fires the clip events.
 * Playback times are in seconds and are not wrapped, so loops can be told apart. Per-state data is
 * indexed like the controller's states, so a swapped controller has to be bound again before its
 * states are used.
 */
#include "runtime/animation/animator.h"

#include <cmath>

#include "runtime/animation/animation_controller.h"
#include "runtime/animation/animation_system.h"
#include "runtime/content/registry.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"

namespace gloam {

GLOAM_REGISTER(Animator) {
  type.base<Component>()
      .field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .field("applyRootMotion", &Animator::applyRootMotion);
}

namespace {
const std::string kNoName;
}  // namespace

void Animator::onEnable() {
  if (World* w = object()->world())
    if (auto* system = w->system<AnimationSystem>()) system->add(*this);
  // Binding here means that enabling the animator again restarts it in the default state with the
  // default bools.
  bind();
}

void Animator::onDisable() {
  if (World* w = object()->world())
    if (auto* system = w->system<AnimationSystem>()) system->remove(*this);
}

// Rebuilds whatever depends on the controller: one rig mapping per state, in state order, and the
// bools from their defaults. bound_ remembers which controller this was done for, so that other
// methods notice a swap. Each state needs a clip, as it is dereferenced here.
void Animator::bind() {
  bound_ = controller.get();
  rig_.clear();
  mappings_.clear();
  current_ = next_ = -1;
  if (!controller) return;
  for (const ControllerState& s : controller->states) mappings_.push_back(rig_.addClip(*object(), *s.clip));
  bools_.assign(controller->defaults.begin(), controller->defaults.end());
  enter(controller->defaultState, 0);
}

const ControllerState& Animator::state(int index) const { return controller->states[static_cast<std::size_t>(index)]; }

float Animator::stateLength(int index) const { return state(index).clip->length; }

// Switches at once and drops a running fade. The time is a fraction of the clip: 0.5 in a 2 second
// clip starts at 1 second. fresh_ tells the next advance to include events at the start time
// itself.
void Animator::enter(int s, float normalizedTime) {
  current_ = s;
  next_ = -1;
  time_ = normalizedTime * stateLength(s);
  fresh_ = true;
}

void Animator::play(std::string_view name, float normalizedTime) {
  if (controller.get() != bound_) bind();
  const int s = controller ? controller->state(name) : -1;
  if (s < 0) {
    Log::write("Animator on " + object()->name + ": no state \"" + std::string(name) + "\"");
    return;
  }
  // NaN stands for no time given: asking again for the state that is already playing then lets it
  // run on instead of restarting it.
  if (s == current_ && next_ < 0 && std::isnan(normalizedTime)) return;
  enter(s, std::isnan(normalizedTime) ? 0 : normalizedTime);
}

void Animator::crossFade(std::string_view name, float normalizedDuration) {
  if (controller.get() != bound_) bind();
  const int s = controller ? controller->state(name) : -1;
  if (s < 0) return play(name);
  // The duration is a fraction of the target's clip, not of the current one: 0.25 towards a 2
  // second clip fades for 0.5 seconds.
  startFade(s, normalizedDuration * stateLength(s));
}

void Animator::crossFadeInSeconds(std::string_view name, float seconds) {
  if (controller.get() != bound_) bind();
  const int s = controller ? controller->state(name) : -1;
  if (s < 0) return play(name);
  startFade(s, seconds);
}

void Animator::startFade(int s, float seconds) {
  // A repeated request for the state already being faded to, or already playing alone, must not
  // restart it, so calling this each frame is harmless.
  if (next_ == s || (next_ < 0 && current_ == s)) return;
  if (current_ < 0 || seconds <= 0) return enter(s, 0);
  // Interrupting a fade: whichever state weighs more becomes the source of the new one.
  if (next_ >= 0 && fadeElapsed_ >= 0.5f * fadeDuration_) {
    current_ = next_;
    time_ = nextTime_;
  }
  next_ = s;
  nextTime_ = 0;
  nextFresh_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
}

void Animator::setBool(std::string_view name, bool value) {
  if (controller.get() != bound_) bind();
  const int p = controller ? controller->parameter(name) : -1;
  if (p < 0) {
    Log::write("Animator on " + object()->name + ": no parameter \"" + std::string(name) + "\"");
    return;
  }
  bools_[static_cast<std::size_t>(p)] = value;
}

bool Animator::getBool(std::string_view name) const {
  // Being const, this cannot bind a swapped controller; until another call does, the answer is
  // false, because bools_ still belongs to the old one.
  const int p = controller && controller.get() == bound_ ? controller->parameter(name) : -1;
  return p >= 0 && bools_[static_cast<std::size_t>(p)];
}

const std::string& Animator::currentStateName() const { return current_ >= 0 ? state(current_).name : kNoName; }
const std::string& Animator::nextStateName() const { return next_ >= 0 ? state(next_).name : kNoName; }
const std::string& Animator::currentClipName() const { return current_ >= 0 ? state(current_).clip->name : kNoName; }

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  const float length = stateLength(current_);
  return length > 0 ? time_ / length : 0;
}

bool Animator::transitionReady(int index) const {
  const ControllerTransition& t = controller->transitions[static_cast<std::size_t>(index)];
  if (t.from >= 0 ? t.from != current_ : t.to == current_) return false;
  for (const ControllerCondition& c : t.conditions)
    if (static_cast<bool>(bools_[static_cast<std::size_t>(c.parameter)]) != c.value) return false;
  // The time keeps growing over laps, so an exit time of 0.9 holds from 0.9 of the first lap
  // onwards, not just near the end of each lap.
  return t.exitTime < 0 || normalizedTime() >= t.exitTime;
}

void Animator::followTransitions() {
  for (std::size_t i = 0; i < controller->transitions.size(); ++i)
    if (transitionReady(static_cast<int>(i))) {
      const ControllerTransition& t = controller->transitions[i];
      startFade(t.to, t.duration);
      return;
    }
}

void Animator::advance(float delta) {
  // Cleared before the early return, so a frame without a state does not leave the last frame's
  // movement behind.
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  if (controller.get() != bound_) bind();
  if (!controller || current_ < 0) return;
  // Events may swap the controller; the states and clips must outlive this frame.
  const std::shared_ptr<AnimationController> keep = controller;
  // Transitions wait until a running fade is over; of several that are ready, the first in the
  // controller's list wins.
  if (next_ < 0) followTransitions();
  const float step = delta * speed;
  const ControllerState& a = state(current_);
  // Events fire for times after the lap's start, so a state just entered begins slightly earlier;
  // otherwise an event at time 0 would be missed.
  const Lap lapA{fresh_ ? time_ - kJustBefore : time_, time_ + step * a.speed};
  time_ = lapA.to;
  fresh_ = false;
  const ControllerState* b = next_ >= 0 ? &state(next_) : nullptr;
  Lap lapB{0, 0};
  float weight = 0;
  rig_.sample(0, mappings_[static_cast<std::size_t>(current_)], *a.clip, a.clip->localTime(time_, a.loop), applyRootMotion);
  if (b) {
    lapB = {nextFresh_ ? nextTime_ - kJustBefore : nextTime_, nextTime_ + step * b->speed};
    nextTime_ = lapB.to;
    nextFresh_ = false;
    // The absolute value lets a fade finish under negative speed too. The animator's speed scales
    // the fade, the states' own speeds do not.
    fadeElapsed_ += std::abs(step);
    weight = fadeDuration_ > 0 ? mathf::clamp01(fadeElapsed_ / fadeDuration_) : 1;
    rig_.sample(1, mappings_[static_cast<std::size_t>(next_)], *b->clip, b->clip->localTime(nextTime_, b->loop), applyRootMotion);
  }
  rig_.write(weight, applyRootMotion);
  // Root-motion handlers may switch states; a fade they replaced must not be completed here.
  const int fadingTo = next_;
  if (applyRootMotion) rootMotion(weight, lapA, lapB);
  if (b && weight >= 1 && next_ == fadingTo) {
    current_ = next_;
    time_ = nextTime_;
    next_ = -1;
  }
  // Fired last, when the pose is written and a finished fade has been settled, so a handler that
  // switches states is not overwritten by this frame. During a fade both clips fire, whatever
  // their weight.
  a.clip->fireEvents(lapA.from, lapA.to, a.loop, *object());
  if (b) b->clip->fireEvents(lapB.from, lapB.to, b->loop, *object());
}

// The root track's displacement, or the figure root's move along the ground (its turns and its
// rise and fall stay on it).
void Animator::rootDelta(int index, Lap lap, Vector3& position, Quaternion& rotation) const {
  position = Vector3::zero();
  rotation = Quaternion::identity();
  const ControllerState& s = state(index);
  const AnimationClip& clip = *s.clip;
  const int root = clip.rootTrack();
  const int joint = clip.figureRootTrack;
  // The figure's joint is used just when the clip has no track for the object itself.
  const SceneObject* jointObject = root < 0 && joint >= 0 ? rig_.target(mappings_[static_cast<std::size_t>(index)], joint) : nullptr;
  if ((root < 0 && !jointObject) || clip.length <= 0) return;
  const ClipTrack& track = clip.tracks[static_cast<std::size_t>(root >= 0 ? root : joint)];
  // One segment, or two when a looping clip wraps: to its end, then on from its start.
  auto segment = [&](float t0, float t1) {
    Pose p0, p1;
    track.sample(t0, p0);
    track.sample(t1, p1);
    if (jointObject) {
      position += rig_.groundMove(*jointObject, p0.position, p1.position);
      return;
    }
    // Movement and turn are taken relative to the segment's start, then added on top of what came
    // before, so the part after a wrap continues in the direction reached at the clip's end.
    const Quaternion toRoot = Quaternion::inverse(p0.rotation);
    position += rotation * (toRoot * (p1.position - p0.position));
    rotation = rotation * (toRoot * p1.rotation);
  };
  const float from = clip.localTime(lap.from, s.loop);
  const float to = clip.localTime(lap.to, s.loop);
  // With length 2, a step from 1.9 to 2.1 becomes 1.9 to 2 and 0 to 0.1; sampling straight from
  // 1.9 to 0.1 would throw the object back by almost the whole clip.
  if (s.loop && std::floor(lap.from / clip.length) != std::floor(lap.to / clip.length)) {
    segment(from, clip.length);
    segment(0, to);
  } else {
    segment(from, to);
  }
}

void Animator::rootMotion(float weight, Lap lapA, Lap lapB) {
  Vector3 position;
  Quaternion rotation;
  rootDelta(current_, lapA, position, rotation);
  if (next_ >= 0) {
    Vector3 positionB;
    Quaternion rotationB;
    rootDelta(next_, lapB, positionB, rotationB);
    position = Vector3::lerp(position, positionB, weight);
    rotation = Quaternion::slerp(rotation, rotationB, weight);
  }
  const Quaternion facing = object()->rotation();
  deltaPosition_ = facing * Vector3::scale(object()->lossyScale(), position);
  // Turns the local rotation into a world one, so that multiplying it in front of the current
  // rotation gives facing * rotation.
  deltaRotation_ = facing * rotation * Quaternion::inverse(facing);
  bool handled = false;
  for (const auto& component : object()->components())
    if (Behaviour* behaviour = component->asBehaviour(); behaviour && behaviour->isActiveAndEnabled()) {
      behaviour->onRootMotion();
      handled = true;
    }
  // One active behaviour on the object is enough to leave the movement to onRootMotion; it is
  // applied here just when there is none.
  if (!handled) applyDeltaToObject();
}

void Animator::applyDeltaToObject() {
  object()->setPositionAndRotation(object()->position() + deltaPosition_, deltaRotation_ * object()->rotation());
}

}  // namespace gloam
