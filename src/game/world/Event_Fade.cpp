/*
 * Collects the target's renderers at start, then Action runs a sequence that waits, reads the
 * first renderer's alpha and moves all of them from there toward 1 or 0. SetAlpha is the shared
 * last step and can also be called from level content.
 */
#include "game/world/Event_Fade.h"

#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/render/renderer.h"

namespace gloam {

GLOAM_REGISTER(Event_Fade) {
  type.base<Behaviour>()
      .field("_TargetObject", &Event_Fade::_TargetObject)
      .field("FadeIn", &Event_Fade::FadeIn)
      .field("_time", &Event_Fade::_time)
      .field("_delay", &Event_Fade::_delay)
      .method("Action", &Event_Fade::Action)
      .method("SetAlpha", &Event_Fade::SetAlpha);
}

void Event_Fade::onCreate() {
  if (_TargetObject && !_TargetObject->getComponentInChildren<Renderer>(true))
    throw ContentError(World::current().sceneName(), "Event_Fade on " + object()->name,
                       "its target " + _TargetObject->name + " has no renderer to fade");
}

void Event_Fade::onStart() {
  renderers_.clear();
  if (_TargetObject)
    for (Renderer* r : _TargetObject->getComponentsInChildren<Renderer>(true)) renderers_.push_back(r);
}

void Event_Fade::Action() {
  if (_TargetObject && !renderers_.empty()) startSequence(Fade(FadeIn ? 1.0f : 0.0f));
}

// The target value itself is never set: the last step is the one before t reaches 1.
Sequence Event_Fade::Fade(float target) {
  co_await seconds(_delay);
  // One starting alpha serves the whole list, so parts with differing alphas jump to the first
  // one's value. If that renderer is gone, start equals target and the alpha stays constant.
  const float start = renderers_[0] ? renderers_[0]->materialColor().a : target;
  float t = 0;
  SetAlpha(start);
  co_await nextFrame();
  for (;;) {
    // With _time 2 and frames of 0.5 s, t goes 0.25, 0.5, 0.75, and a fade in from 0 shows those
    // same alphas.
    t += Time::deltaTime() / _time;
    if (t >= 1) co_return;
    SetAlpha(start + (target - start) * t);
    co_await nextFrame();
  }
}

void Event_Fade::SetAlpha(float aValue) {
  for (Renderer* r : renderers_)
    if (r) r->setAlpha(aValue);
}

}  // namespace gloam
