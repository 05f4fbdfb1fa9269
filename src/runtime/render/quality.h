#pragma once
// Quality levels 0 (low) to 2 (high): shadows, anti-aliasing, texture size and lights per object.
namespace gloam {

class Quality {
 public:
  static int level();
  // Expensive changes (anti-aliasing, which remakes the drawing surfaces) apply only when asked.
  static void setLevel(int level, bool applyExpensive = true);
};

}  // namespace gloam
