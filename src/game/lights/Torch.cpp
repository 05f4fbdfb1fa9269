/*
 * Wavers the factor between 0.9 and 1 four times a second.
 */
#include "game/lights/Torch.h"

#include "runtime/content/registry.h"

namespace gloam {

void Torch::animate(double t) { showFactor(0.95f - 0.05f * sine(8 * kPi * t)); }

GLOAM_REGISTER(Torch) { type.base<LightBehavior>(); }

}  // namespace gloam
