/*
 * Keeps the cartridge count in two parts, the magazine _Ammo and the reserve _AmmoBackup, and
 * turns a shot into sound, flash, alarm and cooldown. ShootAt and FireAt both end in Shoot, and
 * each change of the count goes through UpdateAmmo, which reloads and rewrites the counter. The
 * enemy list is gathered once at start.
 */
#include "game/world/Gun.h"

#include <algorithm>
#include <string>

#include "game/core/Settings.h"
#include "game/interaction/objAmmo.h"
#include "game/world/GunTarget.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/render/renderer.h"
#include "runtime/ui/text.h"

namespace gloam {

namespace {

GunTarget* targetOn(SceneObject* o) { return o ? o->getComponent<GunTarget>() : nullptr; }

}  // namespace

GLOAM_REGISTER(Gun) {
  type.base<Behaviour>()
      .field("_Ammo", &Gun::_Ammo)
      .field("_Shoot_1", &Gun::_Shoot_1)
      .field("_Shoot_2", &Gun::_Shoot_2)
      .field("_Shoot_3", &Gun::_Shoot_3)
      .field("_Empty", &Gun::_Empty)
      .field("_Reload", &Gun::_Reload)
      .field("_MuzzleFlash", &Gun::_MuzzleFlash)
      .field("_AmmoText", &Gun::_AmmoText)
      .method("Shoot", &Gun::ShootAt)
      .method("AddAmmo", &Gun::AddAmmo)
      .method("AddAmmoFromBox", &Gun::AddAmmoFromBox)
      .method("SetAmmo", &Gun::SetAmmo)
      .method("Activate", &Gun::Activate)
      .method("Deactivate", &Gun::Deactivate);
}

void Gun::onStart() {
  _Enemies.clear();
  if (SceneObject* objects = findWithTag("Objects"))
    for (GunTarget* e : objects->getComponentsInChildren<GunTarget>()) _Enemies.emplace_back(e);
  renderer_ = getComponent<Renderer>();
  audio_ = getComponent<AudioSource>();
  if (SceneObject* settingsObject = findWithTag("Settings")) {
    const Settings* settings = settingsObject->getComponent<Settings>();
    if (settings && settings->_Ammunition > 0) {
      // The amount from the settings replaces the gun's own: all of it goes to the reserve and
      // UpdateAmmo loads from there, so 20 becomes 8/12.
      _Ammo = 0;
      _AmmoBackup = settings->_Ammunition;
      UpdateAmmo();
    }
  }
  UpdateAmmo();
}

void Gun::UpdateAmmo() {
  // Reloads only an empty magazine: the shot that takes 1/12 to 0/12 leaves 8/4, and later 0/4
  // becomes 4/0. Cartridges added to a half-full magazine stay in the reserve.
  if (_Ammo <= 0 && _AmmoBackup > 0) {
    const int moved = std::min(_AmmoBackup, kMagazine);
    _Ammo += moved;
    _AmmoBackup -= moved;
  }
  if (Text* text = _AmmoText) text->text = std::to_string(_Ammo) + "/" + std::to_string(_AmmoBackup);
}

bool Gun::Shoot(GunTarget* _Enemy) {
  // A call during the cooldown costs no cartridge and makes no sound, not even the empty click.
  if (_GunCooldown) return false;
  if (_Ammo > 0) {
    --_Ammo;
  } else if (_AmmoBackup > 0) {
    --_AmmoBackup;
  } else {
    playOnce(_Empty);
    return false;
  }
  UpdateAmmo();
  alarm(_Enemy);
  startSequence(ShotRoutine());
  return true;
}

void Gun::ShootAt(SceneObject* target) { Shoot(targetOn(target)); }

// Checks _Active first, so a gun that is put away uses no cartridge; ShootAt has no such check.
bool Gun::FireAt(SceneObject* enemy) { return _Active && Shoot(targetOn(enemy)); }

void Gun::alarm(const GunTarget* shot) {
  const Vector3 at = object()->position();
  // The enemy being shot is left out, and one at exactly 18 units still hears the shot.
  for (GunTarget* e : _Enemies)
    if (e && e != shot && Vector3::distance(e->object()->position(), at) <= kAlarmDistance) e->AttackPlayer();
}

Sequence Gun::ShotRoutine() {
  _GunCooldown = true;
  int sound = Random::range(0, 3);
  while (sound == _SunSndRNG) sound = Random::range(0, 3);
  _SunSndRNG = sound;
  const std::shared_ptr<AudioClip>* sounds[] = {&_Shoot_1, &_Shoot_2, &_Shoot_3};
  playOnce(*sounds[sound]);
  setFlash(true);
  co_await seconds(0.16f);
  setFlash(false);
  // The cooldown outlasts the flash, so shots are at least about 0.21 s apart.
  co_await seconds(0.05f);
  _GunCooldown = false;
  co_await nextFrame();
}

void Gun::AddAmmo(int _Amount) {
  playOnce(_Reload);
  _AmmoBackup += _Amount;
  UpdateAmmo();
}

void Gun::AddAmmoFromBox(SceneObject* box) {
  objAmmo* ammo = box ? box->getComponent<objAmmo>() : nullptr;
  if (!ammo || ammo->_AmmunitionAmount <= 0) return;
  AddAmmo(ammo->_AmmunitionAmount);
  ammo->_AmmunitionAmount = 0;
}

void Gun::SetAmmo(int _Amount) {
  // Clearing the magazine makes this a replacement rather than an addition, and lets UpdateAmmo
  // load from the new amount.
  _Ammo = 0;
  _AmmoBackup = _Amount;
  UpdateAmmo();
}

void Gun::Activate() {
  _Active = true;
  if (renderer_) renderer_->setEnabled(true);
  if (Text* text = _AmmoText) text->setEnabled(true);
}

void Gun::Deactivate() {
  _Active = false;
  if (renderer_) renderer_->setEnabled(false);
  if (Text* text = _AmmoText) text->setEnabled(false);
  // Puts out the flash of a shot still in progress at once, instead of leaving it until
  // ShotRoutine gets there.
  setFlash(false);
}

void Gun::playOnce(const std::shared_ptr<AudioClip>& clip) {
  if (audio_ && clip) audio_->playOneShot(clip);
}

void Gun::setFlash(bool on) {
  if (_MuzzleFlash) _MuzzleFlash->setActive(on);
}

}  // namespace gloam
