#pragma once
// The view whose post-processing (the camera's effects and the blur) the graphics level switches:
// off at the low level and in VR. The player (a folder up) answers it; the settings find it on
// the object tagged "Playr".
#include "runtime/core/behaviour.h"

namespace gloam {

class PostProcessedView : public Behaviour {
 public:
  virtual void EnablePostProcessing() = 0;
  virtual void DisablePostProcessing() = 0;
};

}  // namespace gloam
