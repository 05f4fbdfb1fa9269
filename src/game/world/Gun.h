#pragma once
// The player's pistol: a magazine of eight and a reserve, three alternating shot sounds and a
// muzzle flash, a short cooldown, an empty click, a reload sound, the counter on screen, and an
// alarm that sends the waiting enemies within 18 units after the player. It deals no damage itself.
#include <memory>
#include <vector>

#include "game/interaction/HeldWeapon.h"

namespace gloam {

class AudioClip;
class AudioSource;
class GunTarget;
class Renderer;
class Text;

class Gun : public HeldWeapon {
 public:
  static constexpr int kMagazine = 8;
  static constexpr float kAlarmDistance = 18;

  int _Ammo = 0;
  int _AmmoBackup = 0;
  std::shared_ptr<AudioClip> _Shoot_1, _Shoot_2, _Shoot_3;
  std::shared_ptr<AudioClip> _Empty;
  std::shared_ptr<AudioClip> _Reload;
  // The flash shown during a shot: an object switched on for it (a lit quad and a light).
  Ref<SceneObject> _MuzzleFlash;
  Ref<Text> _AmmoText;
  bool _GunCooldown = false;
  bool _Active = false;
  int _SunSndRNG = 0;

  // Fires one cartridge at the enemy being shot (may be none); false when nothing was fired.
  bool Shoot(GunTarget* _Enemy);
  // The same for event lists and buttons, which name the enemy's object (or none).
  void ShootAt(SceneObject* target);
  // The hand's shot: only a gun that is out fires.
  bool FireAt(SceneObject* enemy) override;
  void AddAmmo(int _Amount);
  // Takes the cartridges that a box or a pistol holds (its objAmmo's amount), which leaves it
  // empty: taken again, it gives nothing. Level content binds it to the holder's action.
  void AddAmmoFromBox(SceneObject* box);
  int GetAmmo() const { return _Ammo + _AmmoBackup; }
  void SetAmmo(int _Amount);
  void Activate();
  void Deactivate();

 protected:
  void onStart() override;

 private:
  void UpdateAmmo();
  void alarm(const GunTarget* shot);
  void playOnce(const std::shared_ptr<AudioClip>& clip);
  void setFlash(bool on);
  Sequence ShotRoutine();

  std::vector<Ref<GunTarget>> _Enemies;
  Ref<Renderer> renderer_;
  Ref<AudioSource> audio_;
};

}  // namespace gloam
