/*
 * Records the player's answer on personalised advertising in the settings found above the
 * dialogue, then hides the dialogue; askOnce opens it only while no answer is recorded.
 */
#include "game/menus/ConsentDialogue.h"

#include "game/core/Settings.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"

namespace gloam {

void ConsentDialogue::Agree() { answer(true); }
void ConsentDialogue::Decline() { answer(false); }

// Without a Settings in a parent the answer is only logged, but the dialogue still closes.
void ConsentDialogue::answer(bool personalised) {
  if (Settings* settings = object()->getComponentInParent<Settings>()) {
    settings->adConsentAsked = true;
    settings->personalisedAds = personalised;
    settings->SaveSettings();
  }
  Log::write(personalised ? "Personalised advertising allowed" : "Personalised advertising declined");
  object()->setActive(false);
}

void ConsentDialogue::askOnce(Settings& settings) {
  if (settings.adConsentAsked) return;
  if (SceneObject* dialogue = settings.object()->findChild("Canvas")) dialogue->setActive(true);
}

GLOAM_REGISTER(ConsentDialogue) {
  type.base<Behaviour>().method("Agree", &ConsentDialogue::Agree).method("Decline", &ConsentDialogue::Decline);
}

}  // namespace gloam
