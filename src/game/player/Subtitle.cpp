/*
 * Runs each new line as one sequence that sets the text, fades it in, holds it and fades it out.
 * The fades are separate sequences running beside Show, which waits out their length by time, so
 * the waits and the fades must share kFadeTime.
 */
#include "game/player/Subtitle.h"

#include <utility>

#include "game/player/FadeProgress.h"
#include "runtime/content/registry.h"

namespace gloam {

namespace {
constexpr float kVisibleAlpha = 0.85f;
constexpr float kFadeTime = 0.6f;
constexpr float kHoldTime = 3.0f;
}  // namespace

void Subtitle::onCreate() {
  if (!tex) tex = getComponent<Text>();
}

void Subtitle::NewSubtitle(std::string newtext) {
  // The old line's fades and remaining steps belong to this behaviour and end here.
  stopAllSequences();
  startSequence(Show(std::move(newtext)));
}

void Subtitle::UpdateText(std::string newtext) {
  if (tex) tex->text = std::move(newtext);
}

void Subtitle::ShowText() { startSequence(TextFade(kVisibleAlpha, kFadeTime)); }

void Subtitle::HideText() { startSequence(TextFade(0, kFadeTime)); }

void Subtitle::SetAlpha(float newA) {
  if (tex) tex->color = Color::white().withAlpha(newA);
}

Sequence Subtitle::Show(std::string newtext) {
  UpdateText(std::move(newtext));
  // The fade takes the current alpha as its start, so this must come before ShowText.
  SetAlpha(0);
  ShowText();
  // A line lasts about 0.6 + 3.0 + 0.6 = 4.2 seconds.
  co_await seconds(kFadeTime);
  co_await seconds(kHoldTime);
  HideText();
  co_await seconds(kFadeTime);
  // The fade ends just short of its target, so full transparency is set here.
  SetAlpha(0);
  co_await nextFrame();
}

Sequence Subtitle::TextFade(float target, float duration) {
  if (!tex) co_return;
  const float from = tex->color.a;
  for (FadeProgress fade(duration); fade.running(); fade.advance()) {
    SetAlpha(mathf::lerp(from, target, fade.t()));
    co_await nextFrame();
  }
}

GLOAM_REGISTER(Subtitle) {
  type.base<Behaviour>()
      .field("tex", &Subtitle::tex)
      .method("NewSubtitle", &Subtitle::NewSubtitle)
      .method("UpdateText", &Subtitle::UpdateText)
      .method("ShowText", &Subtitle::ShowText)
      .method("HideText", &Subtitle::HideText)
      .method("SetAlpha", &Subtitle::SetAlpha);
}

}  // namespace gloam
