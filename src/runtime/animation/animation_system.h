#pragma once
// Advances every enabled animator and clip player once a frame in scaled game time.
#include <vector>

#include "runtime/core/world.h"

namespace gloam {

class Animator;
class ClipPlayer;

class AnimationSystem : public System {
 public:
  AnimationSystem();
  void add(Animator& animator);
  void remove(Animator& animator);
  void add(ClipPlayer& player);
  void remove(ClipPlayer& player);
  void animate(float delta) override;

  // Keeps indices stable while animation events enable and disable components mid-frame.
  template <class T>
  struct Roster {
    std::vector<T*> items;
    bool walking = false;
    bool holes = false;
    void add(T& item);
    void remove(T& item);
    void advance(float delta);
  };

 private:
  Roster<Animator> animators_;
  Roster<ClipPlayer> players_;
};

}  // namespace gloam
