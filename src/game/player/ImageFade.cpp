#include "game/player/ImageFade.h"

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

void ImageFade::onCreate() {
  if (!myImage) myImage = getComponent<Picture>();
}

void ImageFade::onStart() {
  if (fadeOutOnStart) FadeOut();
  if (fadeInOnStart) FadeIn();
}

void ImageFade::FadeIn() { startFade(maxAlpha); }

void ImageFade::FadeOut() { startFade(minAlpha); }

void ImageFade::SetAlpha(float aValue) {
  if (myImage) myImage->color.a = aValue;
}

void ImageFade::startFade(float target) {
  stopSequence(_FadeRoutine);
  _FadeRoutine = startSequence(FadeAlpha(target));
}

// The remembered alpha is the start of each frame's interpolation, so the alpha closes in fast at
// first, then ever more slowly, and stops short of the target.
Sequence ImageFade::FadeAlpha(float target) {
  if (!myImage) co_return;
  Color c = myImage->color;
  for (FadeProgress fade(time); fade.running(); fade.advance()) {
    c.a = mathf::lerp(c.a, target, fade.t());
    if (myImage) myImage->color = c;
    co_await nextFrame();
  }
}

GLOAM_REGISTER(ImageFade) {
  type.base<Behaviour>()
      .field("myImage", &ImageFade::myImage)
      .field("maxAlpha", &ImageFade::maxAlpha)
      .field("minAlpha", &ImageFade::minAlpha)
      .field("time", &ImageFade::time)
      .field("fadeInOnStart", &ImageFade::fadeInOnStart)
      .field("fadeOutOnStart", &ImageFade::fadeOutOnStart)
      .method("FadeIn", &ImageFade::FadeIn)
      .method("FadeOut", &ImageFade::FadeOut)
      .method("SetAlpha", &ImageFade::SetAlpha);
}

}  // namespace gloam
