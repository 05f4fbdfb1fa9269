#pragma once
// Quality levels 0 (low) to 2 (high). 0: no shadows, no multisampling, half-size textures, four
// lights per object. 1: shadows of the lights that cast them (2 x 2 filtered maps of 1024 texels,
// the sun's covering 20 m of the view), eight lights. 2: maps of 2048 texels covering 30 m, soft
// lights filtered wider, and the scene image multisampled 4 x.
namespace gloam {

class Quality {
 public:
  static int level();
  // Expensive changes (anti-aliasing, which remakes the drawing surfaces) apply only when asked.
  static void setLevel(int level, bool applyExpensive = true);
};

}  // namespace gloam
