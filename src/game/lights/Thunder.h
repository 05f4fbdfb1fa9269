#pragma once
// Lightning with a random flicker, and its thunder clap (`sound`, may be empty) as each flash ends.
#include <memory>

#include "game/lights/ThunderFlash.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"

namespace gloam {

class Thunder : public ThunderFlash {
 public:
  std::shared_ptr<AudioClip> sound;

 protected:
  void onStart() override;
  float flashFactor(double t, bool first) override;
  void flashEnded() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace gloam
