#pragma once
// Steps that several families of stage scripts share.
#include "runtime/core/sequence.h"

namespace gloam {

class Stages;

// A visit begins: save the slot, post the stage's analytics event, and show an interstitial
// (waiting 0.5 s for it) when the build has an advertising service.
Sequence BeginVisit(Stages& director, const char* analyticsEvent);

}  // namespace gloam
