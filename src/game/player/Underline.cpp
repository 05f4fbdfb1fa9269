/*
 * Passes text and visibility calls on to a Text, bound in the content or else found on the same
 * object; with neither, the calls do nothing.
 */
#include "game/player/Underline.h"

#include <utility>

#include "runtime/content/registry.h"

namespace gloam {

void Underline::onCreate() {
  if (!tex) tex = getComponent<Text>();
}

void Underline::UpdateText(std::string newtext) {
  if (tex) tex->text = std::move(newtext);
}

void Underline::ShowText() {
  if (tex) tex->setEnabled(true);
}

void Underline::HideText() {
  if (tex) tex->setEnabled(false);
}

GLOAM_REGISTER(Underline) {
  type.base<Behaviour>()
      .field("tex", &Underline::tex)
      .method("UpdateText", &Underline::UpdateText)
      .method("ShowText", &Underline::ShowText)
      .method("HideText", &Underline::HideText);
}

}  // namespace gloam
