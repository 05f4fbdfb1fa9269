/*
 * Finds the player's gun and the parts of the ammunition box once at start; each Action then
 * compares the gun's rounds with TargetAmmo and either hides the box or shows it with the
 * shortfall as its amount, number and label. Without a box, the host object is switched off at
 * start.
 */
#include "game/world/Event_SpawnAmmo.h"

#include <string>

#include "game/interaction/objAmmo.h"
#include "game/world/Gun.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/texture.h"
#include "runtime/ui/text3d.h"

namespace gloam {

GLOAM_REGISTER(Event_SpawnAmmo) {
  type.base<Behaviour>()
      .field("TargetAmmo", &Event_SpawnAmmo::TargetAmmo)
      .field("_TargetAmmoBox", &Event_SpawnAmmo::_TargetAmmoBox)
      .field("_TexAmmoBox1", &Event_SpawnAmmo::_TexAmmoBox1)
      .field("_TexAmmoBox2", &Event_SpawnAmmo::_TexAmmoBox2)
      .field("_TexAmmoBox3", &Event_SpawnAmmo::_TexAmmoBox3)
      .method("Action", &Event_SpawnAmmo::Action);
}

void Event_SpawnAmmo::onStart() {
  if (SceneObject* player = findWithTag("Playr")) gun_ = player->getComponentInChildren<Gun>(true);
  if (!_TargetAmmoBox) {
    Log::write("AmmoBox target missing!");
    object()->setActive(false);
    return;
  }
  renderer_ = _TargetAmmoBox->getComponent<MeshRenderer>();
  ammo_ = _TargetAmmoBox->getComponent<objAmmo>();
  text_ = _TargetAmmoBox->getComponentInChildren<Text3D>(true);
}

void Event_SpawnAmmo::Action() {
  if (!_TargetAmmoBox) return;
  // GetAmmo counts magazine and reserve together, and with no gun the whole target is lacking. A
  // target of 16 against 5 + 3 rounds lacks 8, which takes the first label; 9 to 14 take the
  // second.
  const int lacking = TargetAmmo - (gun_ ? gun_->GetAmmo() : 0);
  if (lacking <= 0) {
    _TargetAmmoBox->setActive(false);
    return;
  }
  _TargetAmmoBox->setActive(true);
  if (ammo_) ammo_->_AmmunitionAmount = lacking;
  if (text_) text_->text = std::to_string(lacking);
  if (renderer_) renderer_->material().setMainTexture(lacking <= 8 ? _TexAmmoBox1 : lacking <= 14 ? _TexAmmoBox2 : _TexAmmoBox3);
}

}  // namespace gloam
