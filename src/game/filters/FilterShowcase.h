#pragma once
// Shows the image filters that sit on its own object one at a time on the main camera, for trying
// them in a level: in developer mode the cycle key steps from the plain view through every filter
// and back to the plain view. The filter's name goes to the log ("Filter: NightVisionsPE") and to
// `label` when set.
#include <string>
#include <vector>

#include "game/filters/PostEffect.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"
#include "runtime/input/key.h"
#include "runtime/ui/text.h"

namespace gloam {

class FilterShowcase : public Behaviour {
 public:
  Key cycleKey = Key::F;
  Ref<Text> label;

  // The next filter, or the plain view after the last.
  void Next();
  // The filter shown now, or null for the plain view.
  PostEffect* shown() const;
  int filterCount() const { return static_cast<int>(filters_.size()); }
  std::string shownName() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  std::vector<Ref<PostEffect>> filters_;
  int index_ = -1;
};

// Sits on the main camera's object and runs the filter that the showcase shows.
class ShowcaseFilter : public Component, public ImageFilter {
 public:
  Ref<FilterShowcase> showcase;
  void onRenderImage(RenderTexture& source, RenderTexture& destination) override;
};

}  // namespace gloam
