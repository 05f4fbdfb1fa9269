#pragma once
// The inventory panel below the player's head: invisible while the player looks ahead, it fades
// in with the items when the player looks down at it with nothing in focus, and out again when the
// player looks away or something comes into focus.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Interactions;
class Inventory;
class Renderer;

class InventoryMenu : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kLookDownFrom = 34;
  static constexpr float kLookDownTo = 51;
  static constexpr float kHalfWindow = 30;

  Ref<SceneObject> _Camera;
  float _YHeadDistance = 0;
  Ref<Renderer> _renderer;
  Ref<Inventory> _Inventory;
  Ref<Interactions> _interactions;
  bool _fadeIN = false;
  bool _isFading = false;
  bool _calcInvEulY = false;
  float _InvEulMinY = 0;
  float _InvEulMaxY = 0;
  SequenceHandle _FadeRoutine;

  void FadeIn();
  void FadeOut();
  void SetAlpha(float alpha);
  void CalcEulBounds(float yaw);

 protected:
  void onStart() override;
  void onAfterFrame() override;

 private:
  void fadeTo(float alpha);
};

}  // namespace gloam
