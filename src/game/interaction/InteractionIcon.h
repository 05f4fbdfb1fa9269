#pragma once
// The floating icon of an interactable: shown while the player is within its trigger volume, lit
// up and enlarged while its object is in focus.
#include "runtime/core/behaviour.h"
#include "runtime/core/object.h"

namespace gloam {

class Interactable;
class SpriteRenderer;

class InteractionIcon : public Behaviour {
 public:
  static constexpr float kFocusScale = 1.1f;

  Ref<SceneObject> _Icon;
  bool _Active = false;
  Ref<SpriteRenderer> _IconRenderer;
  Color _OriginalIconColor;
  Vector3 _OriginalIconScale;
  // The interactable that made this icon; icons live under the level's icon container, not under
  // their object.
  Ref<Interactable> _Owner;

  void Visible();
  void Transparent();

 protected:
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool hiddenInHeadGaze() const;
  void show(bool shown);
};

}  // namespace gloam
