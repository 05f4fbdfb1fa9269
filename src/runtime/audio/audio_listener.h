#pragma once
// The global listener volume (0..1) over every sound of the current world.
namespace gloam {

class AudioListener {
 public:
  static float volume();
  static void setVolume(float volume);
};

}  // namespace gloam
