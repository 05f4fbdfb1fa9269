#pragma once
// The simple clip player: clips by name, one playing at a time, each with the clip's own looping.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/pose_rig.h"
#include "runtime/core/component.h"

namespace gloam {

class ClipPlayer : public Component {
 public:
  // The default clip; it and the listed clips are known by their names.
  std::shared_ptr<AnimationClip> clip;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;

  // Adds or replaces a clip under a name.
  void addClip(const std::shared_ptr<AnimationClip>& added, const std::string& name);
  // Starts the default clip; false without one.
  bool play();
  // Starts a clip by name (a clip already playing goes on); false when there is none by that name.
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;
  int clipCount() const { return static_cast<int>(entries_.size()); }

  // --- used by the animation system ---------------------------------------------------------
  void advance(float delta);
  int systemIndex = -1;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    int mapping = -1;
  };
  int find(std::string_view name) const;
  void bindAll();

  std::vector<Entry> entries_;
  bool bound_ = false;
  PoseRig rig_;
  int playing_ = -1;
  float time_ = 0;
  bool fresh_ = false;
};

}  // namespace gloam
