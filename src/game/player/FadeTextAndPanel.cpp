/*
 * Fades a text and its background picture together, with the text's colour as the source for both.
 * ShowtTxt and HideTxt go through fadeTo, which pairs a gradual fade with a delayed write of the
 * exact alpha.
 */
#include "game/player/FadeTextAndPanel.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

void FadeTextAndPanel::onCreate() {
  if (!myTxt) myTxt = getComponent<Text>();
  if (!myImg) {
    // The picture is searched for from the parent, so it can be a sibling of the text; an object
    // without a parent searches from itself.
    const SceneObject* panelRoot = object()->parent() ? object()->parent() : object();
    myImg = panelRoot->getComponentInChildren<Picture>();
  }
}

void FadeTextAndPanel::ShowtTxt(float time) { fadeTo(1, time); }

void FadeTextAndPanel::HideTxt(float time) { fadeTo(0, time); }

void FadeTextAndPanel::SetAlpha(float aValue) {
  if (myTxt) showColor(myTxt->color.withAlpha(aValue));
}

// The picture takes over the text's whole colour, not just its alpha.
void FadeTextAndPanel::showColor(Color c) {
  if (myTxt) myTxt->color = c;
  if (myImg) myImg->color = c;
}

void FadeTextAndPanel::fadeTo(float target, float time) {
  startSequence(Fade(target, time));
  startSequence(SetAlphaAfter(target, time));
}

Sequence FadeTextAndPanel::Fade(float target, float time) {
  if (!myTxt) co_return;
  const Color from = myTxt->color;
  const Color to = from.withAlpha(target);
  // With a time of 2 s and frames of 0.5 s, t takes 0, 0.25, 0.5 and 0.75. Hiding from alpha 1
  // thus stops at 0.25, and SetAlphaAfter brings it to 0.
  for (FadeProgress fade(time); fade.running(); fade.advance()) {
    showColor(Color::lerp(from, to, fade.t()));
    co_await nextFrame();
  }
}

Sequence FadeTextAndPanel::SetAlphaAfter(float aValue, float delay) {
  co_await seconds(delay);
  SetAlpha(aValue);
  co_await nextFrame();
}

GLOAM_REGISTER(FadeTextAndPanel) {
  type.base<Behaviour>()
      .field("myTxt", &FadeTextAndPanel::myTxt)
      .field("myImg", &FadeTextAndPanel::myImg)
      .method("ShowtTxt", &FadeTextAndPanel::ShowtTxt)
      .method("HideTxt", &FadeTextAndPanel::HideTxt)
      .method("SetAlpha", &FadeTextAndPanel::SetAlpha);
}

}  // namespace gloam
