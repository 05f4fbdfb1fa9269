#pragma once
// Refills an ammunition box up to a target: the box shows what the player's gun lacks of the
// target amount, with its number and one of three labels, or hides when nothing is lacking.
#include <memory>

#include "runtime/core/behaviour.h"

namespace gloam {

class Gun;
class MeshRenderer;
class Text3D;
class Texture;
class objAmmo;

class Event_SpawnAmmo : public Behaviour {
 public:
  int TargetAmmo = 16;
  Ref<SceneObject> _TargetAmmoBox;
  std::shared_ptr<Texture> _TexAmmoBox1, _TexAmmoBox2, _TexAmmoBox3;

  void Action();

 protected:
  void onStart() override;

 private:
  Ref<Gun> gun_;
  Ref<MeshRenderer> renderer_;
  Ref<objAmmo> ammo_;
  Ref<Text3D> text_;
};

}  // namespace gloam
