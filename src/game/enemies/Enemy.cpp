/*
 * Runs an enemy as a set of sequences with one decision loop above them. Each frame the loop
 * measures the distance to the player and keeps idling, following or attacking going, with a flag
 * per sequence so that it is started once. Following computes the paths, while the agent's
 * velocity comes from the animation's root motion. A hit halts the loop for a short stagger and
 * then starts it again; death clears `alive`, which ends it for good. followDistance and
 * attackDistance change with the state, so the same distance can lead to different behaviour.
 */
#include "game/enemies/Enemy.h"

#include "game/player/Player.h"
#include "game/world/objDoor.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"

namespace gloam {

GLOAM_REGISTER(Enemy) {
  type.base<Behaviour>()
      .field("followDistance", &Enemy::followDistance)
      .field("followAngryDistance", &Enemy::followAngryDistance)
      .field("attackDistance", &Enemy::attackDistance)
      .field("lookSpeed", &Enemy::lookSpeed)
      .field("HP", &Enemy::HP)
      .field("hitStrength", &Enemy::hitStrength)
      .field("waitBetweenAttack", &Enemy::waitBetweenAttack)
      .field("destroyAfterDeath", &Enemy::destroyAfterDeath)
      .field("idleSnd", &Enemy::idleSnd)
      .field("walkSnd", &Enemy::walkSnd)
      .field("attackSnd1", &Enemy::attackSnd1)
      .field("attackSnd2", &Enemy::attackSnd2)
      .field("attackSnd3", &Enemy::attackSnd3)
      .field("damageSnd1", &Enemy::damageSnd1)
      .field("damageSnd2", &Enemy::damageSnd2)
      .field("deathSnd", &Enemy::deathSnd)
      .method("GetHit", &Enemy::GetHit)
      .method("AttackPlayer", &Enemy::AttackPlayer)
      .method("LoadDead", &Enemy::LoadDead);
}

namespace {

constexpr float kDoorRayHeight = 1;
constexpr float kDoorRayLength = 1.7f;
constexpr float kDoorCloseDistance = 2;
constexpr float kArrivedDistance = 1;
// Allowed on x and on z separately, so the post counts as reached within a small square.
constexpr float kPostTolerance = 0.3f;
constexpr float kCalmSeconds = 15;

void playOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (source && clip) source->playOneShot(clip);
}

void stopIfPlaying(AudioSource* source) {
  if (source && source->isPlaying()) source->stop();
}

void playUnlessPlaying(AudioSource* source) {
  if (source && !source->isPlaying()) source->play();
}

// A new index of 0..count-1 that differs from the last one.
int drawOtherThan(int last, int count) {
  // count must be at least 2: with 1 and last at 0 the loop below would not end. A last outside
  // the range rules nothing out.
  int i = Random::range(0, count);
  while (i == last) i = Random::range(0, count);
  return i;
}

}  // namespace

void Enemy::onCreate() {
  SceneObject& self = *object();
  agent = getComponent<NavAgent>();
  if (!agent) throw ContentError(World::current().sceneName(), "Enemy " + self.name, "needs a NavAgent on its object");
  _Player = gloam::findWithTag("Playr");
  if (_Player) myPlayer = _Player->getComponent<Player>();
  myAnim = getComponent<Animator>();
  myOrigPos = self.position();
  origFollowDistance = followDistance;
  _InitAttackDistance = attackDistance;
  for (AudioSource* source : self.getComponentsInChildren<AudioSource>(true)) {
    const std::string& name = source->object()->name;
    if (name == "FXAudio") audSource = source;
    else if (name == "IdleAudio") idleSource = source;
    else if (name == "WalkAudio") walkSource = source;
  }
  if (walkSource) walkSource->clip = walkSnd;
  if (idleSource) idleSource->clip = idleSnd;
  sightMask_ = LayerMask::of({"Player", "Default"});
  agent->stoppingDistance = attackDistance;
  agent->autoBraking = false;
  wait = true;
  // Move swaps these two paths, so both get room up front and following rarely has to allocate.
  _LastPath.corners.reserve(64);
  path_.corners.reserve(64);
  // Without a player or an animator only this behaviour goes, and the decision loop is not
  // started. A missing NavAgent has already thrown above.
  if (!_Player || !myAnim || !myPlayer) {
    Log::write("Anim, Player or Avatar Failing! Destroy Enemy.");
    World::current().destroy(this);
    return;
  }
  decisionLoop_ = startSequence(EnemyRoutine());
}

void Enemy::onRootMotion() {
  if (!alive || !myAnim || !agent) return;
  const float dt = Time::deltaTime();
  // Displacement over frame time: 0.03 units in 0.02 s gives 1.5 units per second. A frame without
  // elapsed time is left out, as it would divide by zero.
  if (dt > 0) agent->setVelocity(myAnim->deltaPosition() / dt);
}

void Enemy::crossFade(const char* state, float normalizedDuration) {
  if (!myAnim) return;
  myAnim->crossFade(state, normalizedDuration);
  // A slightly different pace for each fade keeps several enemies from moving in step.
  myAnim->speed = Random::range(0.8f, 1.2f);
}

// Widens the range once the enemy is roused. With 10 and 20, a player noticed within 10 is
// followed up to 20; IdleRoutine sets the 10 back.
void Enemy::raiseFollowDistance() { followDistance = std::max(followDistance, followAngryDistance); }

// A stopped sequence can't clear its own flag, so these helpers do both. A flag left true would
// keep decide from starting that sequence again.
void Enemy::stopIdle() {
  stopSequence(idleRoutine_);
  isIdleRoutine = false;
}
void Enemy::stopFollow() {
  stopSequence(followRoutine_);
  isFollowRoutine = false;
}
void Enemy::stopAttack() {
  stopSequence(attackRoutine_);
  isAttackRoutine = false;
}
void Enemy::stopLookAt() {
  stopSequence(lookAtRoutine_);
  isLookAtRoutine = false;
}

bool Enemy::seesPlayer() const {
  const Vector3 from = object()->position();
  const Vector3 to = _Player->position() - from;
  // Practically the same point: there is no direction to normalise for the ray.
  if (to.sqrMagnitude() < 1e-8f) return true;
  const auto hit = Physics::raycast(from, to.normalized(), static_cast<float>(followDistance), sightMask_);
  // The first thing hit must be the player, so a collider of the masked layers in between hides
  // them.
  return hit && hit->object->tag() == "Playr";
}

void Enemy::decide() {
  // Not roused yet: the enemy idles whatever the distance until it sees the player. After that
  // distance alone decides, from the next frame on, and walls no longer matter.
  if (wait) {
    stopAttack();
    stopFollow();
    if (!isIdleRoutine) idleRoutine_ = startSequence(IdleRoutine());
    if (seesPlayer()) {
      wait = false;
      Log::write("Player in Enemy Sight");
    }
    return;
  }
  const float d = Vector3::distance(object()->position(), _Player->position());
  // AttackPlayerRoutine adds 1 to attackDistance while it runs. With an initial 2, an attack
  // starts at 2 and is broken off beyond 3, so a player at the edge doesn't make the enemy flicker
  // between following and attacking.
  if (d <= attackDistance) {
    stopIdle();
    stopFollow();
    if (!isAttackRoutine) attackRoutine_ = startSequence(AttackPlayerRoutine());
  } else if (d <= static_cast<float>(followDistance)) {
    stopAttack();
    stopIdle();
    if (!isFollowRoutine) followRoutine_ = startSequence(FollowPlayerRoutine());
  } else {
    stopAttack();
    stopFollow();
    if (!isIdleRoutine) idleRoutine_ = startSequence(IdleRoutine());
  }
}

Sequence Enemy::EnemyRoutine() {
  while (alive) {
    if (_Player) decide();
    co_await nextFrame();
  }
}

void Enemy::restartDecisionLoop() {
  stopSequence(decisionLoop_);
  decisionLoop_ = startSequence(EnemyRoutine());
}

void Enemy::AttackPlayer() {
  // During a stagger the decision loop has to stay stopped, and an enemy already roused needs no
  // rousing.
  if (_gotShot || !wait) return;
  wait = false;
  raiseFollowDistance();
  restartDecisionLoop();
}

void Enemy::GetHit(int strength) {
  _gotShot = true;
  // A new hit replaces the stagger still running. Otherwise the older one would also start a
  // decision loop at its end, and decisionLoop_ could stop just one of the two.
  stopSequence(hitRoutine_);
  hitRoutine_ = startSequence(GetHitRoutine(strength));
}

Sequence Enemy::IdleRoutine() {
  isIdleRoutine = true;
  attackDistance = _InitAttackDistance;
  stopIfPlaying(walkSource);
  playUnlessPlaying(idleSource);
  stopLookAt();
  crossFade("idle", 0.3f);
  co_await seconds(kCalmSeconds);
  for (;;) {
    // Equality marks an enemy that was roused; others keep idling and are looked at again after
    // another calm wait.
    if (followDistance != followAngryDistance) {
      co_await nextFrame();
      co_await seconds(kCalmSeconds);
      continue;
    }
    // Still angry after the calm wait: give up and walk back to the post.
    followDistance = origFollowDistance;
    crossFade("walk", 0.2f);
    // The decision loop keeps running during this walk, so a player who comes within the restored
    // followDistance cuts it short through stopIdle.
    for (;;) {
      const Vector3 p = object()->position();
      if (std::fabs(p.x - myOrigPos.x) <= kPostTolerance && std::fabs(p.z - myOrigPos.z) <= kPostTolerance) break;
      Move(myOrigPos);
      co_await nextFrame();
    }
    crossFade("idle", 0.4f);
    co_await nextFrame();
    co_await seconds(kCalmSeconds);
  }
}

Sequence Enemy::FollowPlayerRoutine() {
  isFollowRoutine = true;
  attackDistance = _InitAttackDistance;
  stopIfPlaying(idleSource);
  playUnlessPlaying(walkSource);
  raiseFollowDistance();
  const bool cutOff = hasLastPath && _LastPath.status != NavPath::Status::Complete;
  crossFade(cutOff && Vector3::distance(object()->position(), _LastPosition) <= kArrivedDistance ? "idle" : "walk", 0.2f);
  for (;;) {
    if (_Player) Move(_Player->position());
    co_await nextFrame();
  }
}

// Heads for movePos if a complete path exists, else goes on along the last complete one. Close to
// the end of that one it stands idle until a complete path turns up. With no complete path so far,
// the agent is given none.
void Enemy::Move(Vector3 movePos) {
  agent->calculatePath(movePos, path_);
  bool chosen = false;
  if (path_.status != NavPath::Status::Complete) {
    chosen = hasLastPath;
    if (move && Vector3::distance(object()->position(), _LastPosition) <= kArrivedDistance) {
      move = false;
      agent->stop();
      crossFade("idle", 0.2f);
    }
  } else {
    // Swapping keeps both corner buffers; the older path left in path_ is overwritten by the next
    // call.
    std::swap(_LastPath, path_);
    hasLastPath = true;
    _LastPosition = movePos;
    chosen = true;
    // Fades on the change from standing to walking, not on each call, which would restart the walk
    // every frame.
    if (!move) {
      move = true;
      agent->resume();
      crossFade("walk", 0.2f);
    }
  }
  if (chosen) agent->setPath(_LastPath);
  checkDoor();
}

// A closed door right ahead is opened; the first door opened is remembered and closed again
// once the enemy is past it.
void Enemy::checkDoor() {
  const SceneObject& self = *object();
  const auto hit = Physics::raycast(self.position() + Vector3{0, kDoorRayHeight, 0}, self.forward(), kDoorRayLength);
  if (!hit || hit->object->tag() != "Interactable") return;
  objDoor* door = hit->object->getComponent<objDoor>();
  if (!door) return;
  if (!_LastDoor) _LastDoor = door;
  if (_LastDoor->doorStatus == 0) {
    door->OpenDoorManual();
    stopSequence(doorRoutine_);
    doorRoutine_ = startSequence(CloseDoor());
  }
}

Sequence Enemy::CloseDoor() {
  for (;;) {
    if (objDoor* door = _LastDoor) {
      const Vector3 p = object()->position();
      // Taken at the enemy's own height, so that the height of the door's origin adds nothing to
      // the distance.
      const Vector3 doorAtMyHeight{door->object()->position().x, p.y, door->object()->position().z};
      if (Vector3::distance(doorAtMyHeight, p) > kDoorCloseDistance) {
        door->Action2();
        _LastDoor = nullptr;
        Log::write("CloseDoor");
        co_await nextFrame();
        co_return;
      }
    }
    co_await nextFrame();
  }
}

Sequence Enemy::AttackPlayerRoutine() {
  isAttackRoutine = true;
  attackDistance = _InitAttackDistance + 1;
  stopIfPlaying(idleSource);
  stopIfPlaying(walkSource);
  // stopAttack leaves this turning on, so it can outlast the attack; IdleRoutine and Death end it.
  // The flag prevents a second one when the next attack begins.
  if (!isLookAtRoutine) lookAtRoutine_ = startSequence(LookAtPlayer());
  static const char* const attacks[] = {"attack1", "attack2", "attack3"};
  const std::shared_ptr<AudioClip>* sounds[] = {&attackSnd1, &attackSnd2, &attackSnd3};
  for (;;) {
    _AttackRNG = drawOtherThan(_AttackRNG, 3);
    crossFade(attacks[_AttackRNG], 0.2f);
    playOnce(audSource, *sounds[_AttackRNG]);
    // The blow lands after 40% of the interval: with waitBetweenAttack at 2, at 0.8 s, with 1.2 s
    // to follow. If the player gets out of range before that, decide stops this sequence and the
    // blow is not dealt.
    co_await seconds(0.4f * waitBetweenAttack);
    if (myPlayer) myPlayer->GetHit(hitStrength);
    co_await seconds(0.6f * waitBetweenAttack);
    // One time in four a shout follows, which delays the next attack by 1.3 s.
    if (Random::range(0, 4) == 0) {
      crossFade("shout", 0.1f);
      playOnce(audSource, attackSnd1);
      co_await seconds(1.3f);
    }
    co_await nextFrame();
  }
}

// Turns towards where the enemy last followed the player, not towards the player's position now.
Sequence Enemy::LookAtPlayer() {
  isLookAtRoutine = true;
  for (;;) {
    SceneObject& self = *object();
    const Vector3 direction{_LastPosition.x - self.position().x, 0, _LastPosition.z - self.position().z};
    if (direction.sqrMagnitude() > 1e-8f)
      self.setRotation(Quaternion::slerp(self.rotation(), Quaternion::lookRotation(direction),
                                         std::min(1.0f, Time::deltaTime() * lookSpeed)));
    co_await nextFrame();
  }
}

Sequence Enemy::GetHitRoutine(int strength) {
  if (!alive) {
    co_await nextFrame();
    co_return;
  }
  HP -= strength;
  // Stopped first, so that decide can't start a new action during the stagger. The helpers below
  // clear the flags, which lets the restarted loop begin afresh.
  stopSequence(decisionLoop_);
  wait = false;
  stopAttack();
  stopFollow();
  stopIdle();
  raiseFollowDistance();
  if (HP <= 0) {
    startSequence(Death());
  } else {
    static const char* const hits[] = {"hit1", "hit2", "hit3"};
    _GetHitRNG = drawOtherThan(_GetHitRNG, 3);
    crossFade(hits[_GetHitRNG], 0.2f);
    // Cuts off the attack sound that may still be playing, so the cry of pain is heard alone.
    if (audSource) audSource->stop();
    if (walkSource) walkSource->stop();
    playOnce(audSource, _GetHitRNG == 2 ? damageSnd2 : damageSnd1);
  }
  co_await seconds(Random::range(0.4f, 0.9f));
  _gotShot = false;
  // After a deadly hit this does nothing: `alive` is false and the new loop ends at once.
  decisionLoop_ = startSequence(EnemyRoutine());
  co_await nextFrame();
  co_await nextFrame();
}

// Takes away the agent and the colliders, so the corpse no longer blocks the way or catches rays.
// Without children, just a collider on the enemy's own object goes.
void Enemy::removeBody(bool withChildren) {
  World& world = World::current();
  if (agent) {
    agent->stop();
    world.destroy(agent.get());
  }
  if (withChildren) {
    for (Collider* c : object()->getComponentsInChildren<Collider>(true)) world.destroy(c);
  } else if (Collider* own = getComponent<Collider>()) {
    world.destroy(own);
  }
}

Sequence Enemy::Death() {
  // Cleared before anything else: it ends the decision loop, root motion and the handling of later
  // hits.
  alive = false;
  stopSequence(decisionLoop_);
  stopLookAt();
  stopAttack();
  stopFollow();
  stopIdle();
  if (walkSource) walkSource->stop();
  if (idleSource) idleSource->stop();
  playOnce(audSource, deathSnd);
  static const char* const deaths[] = {"death1", "death2", "death3"};
  crossFade(deaths[Random::range(0, 3)], 0.1f);
  removeBody(true);
  co_await seconds(2);
  if (!destroyAfterDeath) {
    if (myAnim) World::current().destroy(myAnim.get());
    co_return;
  }
  co_await seconds(1);
  const Vector3 target = object()->position() - Vector3{0, 2, 0};
  // Each frame covers a fraction of what remains, so the target is approached but not met; the 0.1
  // margin ends the loop. With a fixed step of 0.02 the 2 units shrink to 0.1 in about 149 frames.
  while (object()->position().y > target.y + 0.1f) {
    object()->setPosition(Vector3::lerp(object()->position(), target, Time::fixedDeltaTime()));
    co_await nextFrame();
  }
  // The object is switched off, not destroyed, even with destroyAfterDeath set.
  object()->setActive(false);
}

// Puts the enemy straight into its dead state, without the sound, the falling animation or the
// sinking of Death. Stopping all sequences leaves the flags as they were, so they are cleared by
// hand.
void Enemy::LoadDead() {
  alive = false;
  stopAllSequences();
  isIdleRoutine = isFollowRoutine = isAttackRoutine = isLookAtRoutine = false;
  if (walkSource) walkSource->stop();
  if (idleSource) idleSource->stop();
  removeBody(false);
  if (myAnim) myAnim->play("dead", 0);
}

}  // namespace gloam
