#pragma once
// The photographic negative.
#include "game/filters/PostEffect.h"

namespace gloam {

class NegativesPE : public PostEffect {};

}  // namespace gloam
