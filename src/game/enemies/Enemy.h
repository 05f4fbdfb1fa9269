#pragma once
// A walking enemy: waits idle at its post until it sees the player, then follows along the
// navigation mesh (its walk animation's root motion sets the pace), opens the doors in its way and
// closes them behind it, attacks in a cycle of random blows, flinches when hit, dies after its hit
// points are gone, and walks back to its post when it has lost the player for a while.
#include <memory>

#include "game/world/GunTarget.h"
#include "runtime/core/math.h"
#include "runtime/navigation/nav_path.h"

namespace gloam {

class Animator;
class AudioClip;
class AudioSource;
class NavAgent;
class Player;
class objDoor;

class Enemy : public GunTarget {
 public:
  bool wait = true;
  int followDistance = 9;
  int followAngryDistance = 30;
  int origFollowDistance = 9;
  float attackDistance = 2;
  float _InitAttackDistance = 2;
  float lookSpeed = 6.8f;
  int HP = 3;
  int hitStrength = 1;
  float waitBetweenAttack = 2.3f;
  bool destroyAfterDeath = false;
  std::shared_ptr<AudioClip> idleSnd, walkSnd;
  std::shared_ptr<AudioClip> attackSnd1, attackSnd2, attackSnd3;
  std::shared_ptr<AudioClip> damageSnd1, damageSnd2, deathSnd;
  Ref<AudioSource> audSource, walkSource, idleSource;
  bool alive = true;
  Ref<SceneObject> _Player;
  Ref<Player> myPlayer;
  Ref<Animator> myAnim;
  Ref<NavAgent> agent;
  Vector3 myOrigPos;
  bool isIdleRoutine = false;
  bool isFollowRoutine = false;
  bool isAttackRoutine = false;
  bool isLookAtRoutine = false;
  bool hasLastPath = false;
  NavPath _LastPath;
  Vector3 _LastPosition;
  bool move = true;
  Ref<objDoor> _LastDoor;
  int _AttackRNG = 0;
  int _GetHitRNG = 0;
  bool _gotShot = false;

  void GetHit(int strength);
  void AttackPlayer() override;
  void LoadDead();

 protected:
  void onCreate() override;
  void onRootMotion() override;

 private:
  Sequence EnemyRoutine();
  Sequence IdleRoutine();
  Sequence FollowPlayerRoutine();
  Sequence AttackPlayerRoutine();
  Sequence LookAtPlayer();
  Sequence GetHitRoutine(int strength);
  Sequence Death();
  Sequence CloseDoor();
  void Move(Vector3 movePos);
  void checkDoor();
  bool seesPlayer() const;
  void decide();
  void restartDecisionLoop();
  void stopIdle();
  void stopFollow();
  void stopAttack();
  void stopLookAt();
  void crossFade(const char* state, float normalizedDuration);
  void raiseFollowDistance();
  void removeBody(bool withChildren);

  NavPath path_;
  int sightMask_ = 0;
  SequenceHandle decisionLoop_, idleRoutine_, followRoutine_, attackRoutine_, lookAtRoutine_, hitRoutine_, doorRoutine_;
};

}  // namespace gloam
