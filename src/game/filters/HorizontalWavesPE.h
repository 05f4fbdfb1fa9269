#pragma once
// The picture waves sideways, row by row.
#include "game/filters/WavesPE.h"

namespace gloam {

class HorizontalWavesPE : public WavesPE {};

}  // namespace gloam
