#include "game/world/Event_JumpScare.h"

#include <algorithm>

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/world.h"

namespace gloam {

GLOAM_REGISTER(Event_JumpScare) {
  type.base<Behaviour>()
      .field("_TargetObject", &Event_JumpScare::_TargetObject)
      .field("_time", &Event_JumpScare::_time)
      .field("_delay", &Event_JumpScare::_delay)
      .method("Action", &Event_JumpScare::Action);
}

namespace {

// A darkened scare reaches this share of the picture's (linear) brightness, over this long each
// way: a change slow and small enough not to count as a flash.
constexpr float kDarkened = 0.2f;
constexpr float kEase = 0.2f;

}  // namespace

void Event_JumpScare::onStart() {
  if (_TargetObject) _TargetObject->setActive(false);
}

void Event_JumpScare::Action() {
  if (_TargetObject) startSequence(Settings::ReduceFlashing() ? Darkened() : Scare());
}

Sequence Event_JumpScare::Scare() {
  co_await seconds(_delay);
  // The target is checked after each wait because it may be destroyed meanwhile. A delay of 0.5
  // and a time of 1 show it from 0.5 to 1.5 seconds.
  if (_TargetObject) _TargetObject->setActive(true);
  co_await seconds(_time);
  if (_TargetObject) _TargetObject->setActive(false);
}

// The widgets keep their own colours between scares: each darkened scare tints from them and
// gives them back at its end, so a scare after reduce flashing is switched off is whole again.
Sequence Event_JumpScare::Darkened() {
  co_await seconds(_delay);
  if (!_TargetObject || !widgets_.empty()) co_return;
  for (Widget* w : _TargetObject->getComponentsInChildren<Widget>(true)) {
    widgets_.push_back(w);
    colors_.push_back(w->color);
  }
  const float ease = std::min(kEase, _time / 2);
  tint(0);
  _TargetObject->setActive(true);
  for (float t = 0; t < _time; t += Time::deltaTime()) {
    const float rise = ease > 0 ? std::min(t, _time - t) / ease : 1;
    tint(kDarkened * std::clamp(rise, 0.0f, 1.0f));
    co_await nextFrame();
  }
  if (_TargetObject) _TargetObject->setActive(false);
  tint(1);
  widgets_.clear();
  colors_.clear();
}

void Event_JumpScare::tint(float brightness) {
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    const Color c = colors_[i];
    if (widgets_[i]) widgets_[i]->color = {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
  }
}

}  // namespace gloam
