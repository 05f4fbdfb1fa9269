#pragma once
// The picture waves up and down, column by column.
#include "game/filters/WavesPE.h"

namespace gloam {

class VerticalWavesPE : public WavesPE {};

}  // namespace gloam
