#include "game/enemies/Ghost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/player/Player.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/world.h"
#include "runtime/navigation/nav_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics.h"
#include "runtime/render/renderer.h"

namespace gloam {

// applyMode recomputes _walkSpeed and _runSpeed from the agent's own speed, so a value put in
// through these two fields lasts only until the next InitGhost or UpdateMode.
GLOAM_REGISTER(Ghost) {
  type.base<Behaviour>()
      .field("ViewSnd1", &Ghost::ViewSnd1)
      .field("ViewSnd2", &Ghost::ViewSnd2)
      .field("ViewSnd3", &Ghost::ViewSnd3)
      .field("attackSnd1", &Ghost::attackSnd1)
      .field("attackSnd2", &Ghost::attackSnd2)
      .field("attackSnd3", &Ghost::attackSnd3)
      .field("attackSnd4", &Ghost::attackSnd4)
      .field("EndSnd", &Ghost::EndSnd)
      .field("rayDistance", &Ghost::rayDistance)
      .field("attackDistance", &Ghost::attackDistance)
      .field("_walkSpeed", &Ghost::_walkSpeed)
      .field("_runSpeed", &Ghost::_runSpeed)
      .method("InitGhost", &Ghost::InitGhost)
      .method("UpdateMode", &Ghost::UpdateMode)
      .method("ResetPosition", &Ghost::ResetPosition)
      .method("ResetFollowPosition", &Ghost::ResetFollowPosition)
      .method("Stop", &Ghost::Stop)
      .method("End", &Ghost::End)
      .method("Hide", &Ghost::Hide)
      .method("Show", &Ghost::Show)
      .method("HideFull", &Ghost::HideFull)
      .method("Dark", &Ghost::Dark)
      .method("Bright", &Ghost::Bright);
}

namespace {

constexpr float kFadeTime = 0.24f;
constexpr float kColorFadeTime = 0.35f;
constexpr float kFaint = 0.05f;
constexpr float kReachedDistance = 1.5f;
// A ghost of this many renderers or more is made of parts, whose fourth and fifth her fades start
// from; a figure of fewer (one skinned mesh and its eyes) starts them from its first that is not
// an eye.
constexpr std::size_t kAuthoredParts = 5;

bool named(const Renderer& r, const char* name) { return r.object()->name == name; }

// Her head: the first object below her named "head" (a part of hers or a joint of her skinned
// figure), or herself.
const SceneObject* headOf(const SceneObject& self) {
  const SceneObject* head = nullptr;
  self.visit(true, [&](const SceneObject& o) {
    if (&o != &self && o.name == "head") head = &o;
    return !head;
  });
  return head ? head : &self;
}

// Approximate equality of points, as the runtime compares vectors.
bool samePoint(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The wander points: every object below the one tagged "GhostPositions", in hierarchy order.
void collectWanderPoints(const SceneObject& positions, float height, std::vector<Vector3>& out) {
  out.clear();
  positions.visit(true, [&](const SceneObject& o) {
    if (&o != &positions) out.push_back({o.position().x, height, o.position().z});
    return true;
  });
}

// The points that a draw of the next follow position may return, in list order: those other than
// the current one, less the last of them unless it is alone (the draw's upper bound is excluded),
// and never the one the ghost stands on. None left: the follow position stays.
template <class Visit>
void drawablePoints(const std::vector<Vector3>& points, Vector3 current, Vector3 standing, Visit visit) {
  int candidates = 0;
  for (const Vector3& p : points) candidates += samePoint(p, current) ? 0 : 1;
  int left = candidates > 1 ? candidates - 1 : candidates;
  for (const Vector3& p : points) {
    if (left == 0) return;
    if (samePoint(p, current)) continue;
    --left;
    if (Vector3::distance(p, standing) > kReachedDistance) visit(p);
  }
}

[[noreturn]] void contentFault(const SceneObject& ghost, const std::string& fault) {
  throw ContentError(World::current().sceneName(), "Ghost " + ghost.name, fault);
}

}  // namespace

// A ghost without its agent, a renderer to fade or two wander points cannot act: the level is
// refused before it runs instead of failing at the first draw of a point.
void Ghost::onCreate() {
  SceneObject& self = *object();
  if (!getComponent<NavAgent>()) contentFault(self, "needs a NavAgent on its object");
  const auto renderers = self.getComponentsInChildren<Renderer>(true);
  if (std::none_of(renderers.begin(), renderers.end(), [](const Renderer* r) { return !named(*r, "Eye"); }))
    contentFault(self, "needs a renderer that is not an eye (its fades start from one)");
  SceneObject* positions = gloam::findWithTag("GhostPositions");
  if (!positions) contentFault(self, "no object tagged GhostPositions holds its wander points");
  std::vector<Vector3> points;
  collectWanderPoints(*positions, 0, points);
  const bool distinct = points.size() >= 2 &&
                        std::any_of(points.begin() + 1, points.end(), [&](Vector3 p) { return !samePoint(p, points[0]); });
  if (!distinct) contentFault(self, "needs at least two distinct wander points below GhostPositions");
}

void Ghost::onStart() { setUp(); }

// The stage director may wake the ghost before its own start-up has run (a visit stage that waits
// for nothing runs inside the game manager's start callback): the set-up then runs at the waking,
// once, so that either order gives the same visible ghost with its authored speeds.
void Ghost::setUp() {
  if (setUp_) return;
  setUp_ = true;
  SceneObject& self = *object();
  _Playr = gloam::findWithTag("Playr");
  if (_Playr) _Player = _Playr->getComponent<Player>();
  _ren.clear();
  for (Renderer* r : self.getComponentsInChildren<Renderer>(true)) _ren.push_back(r);
  myAudSrc = getComponent<AudioSource>();
  anim_ = getComponent<Animator>();
  agent_ = getComponent<NavAgent>();
  origSpeed = agent_->speed;
  if (SceneObject* walk = self.findChild("Walk")) walkSrc = walk->getComponent<AudioSource>();
  if (SceneObject* run = self.findChild("Run")) runSrc = run->getComponent<AudioSource>();
  _LayerMask = LayerMask::of({"Default", "Player"});
  collectWanderPoints(*gloam::findWithTag("GhostPositions"), self.position().y, followPosArray);
  head_ = headOf(self);
  alphaFrom_ = colorFrom_ = nullptr;
  for (Renderer* r : _ren)
    if (!alphaFrom_ && !named(*r, "Eye")) alphaFrom_ = colorFrom_ = r;
  // A figure of five parts or more starts its fades from its fourth and fifth, as authored.
  if (_ren.size() >= kAuthoredParts) {
    alphaFrom_ = _ren[3];
    colorFrom_ = _ren[4];
  }
  _NormalColor = alphaFrom_->materialColor();
  for (Renderer* r : _ren) {
    if (named(*r, "head")) _NormalColor = r->materialColor();
    r->setEnabled(false);
  }
  const int count = static_cast<int>(followPosArray.size());
  followPos = followPosArray[static_cast<std::size_t>(Random::range(0, count - 1))];
  agent_->warp(followPosArray[static_cast<std::size_t>(Random::range(0, count - 1))]);
  path_.corners.reserve(64);
  SetAlpha(kFaint, false);
}

void Ghost::InitGhost(int mode) {
  setUp();
  Log::write("Init Ghost");
  alive = true;
  applyMode(mode);
  for (Renderer* r : _ren)
    if (r) r->setEnabled(true);
}

void Ghost::UpdateMode(int mode) {
  setUp();
  applyMode(mode);
}

// Starts from rayDistance and origSpeed each time, so repeated calls don't add up. With a sight of
// 10 and a speed of 1, mode 1 gives 7.5, walking 0.8 and running 2.3; mode 3 gives 13, 1.5 and 3.
// Any other mode keeps the base values. The agent takes the new speed only when Routine1 or
// Routine2 next sets it.
void Ghost::applyMode(int mode) {
  float sight = rayDistance, walk = origSpeed;
  if (mode == 1) {
    sight -= 2.5f;
    walk -= 0.2f;
  } else if (mode == 3) {
    sight += 3;
    walk += 0.5f;
  }
  useRayDistance = sight;
  _walkSpeed = walk;
  _runSpeed = walk + 1.5f;
}

// She looks from her head at the player's body. Rays level with her origin, at knee height, were
// hidden by any low box and passed under a player on a low platform; rays level with her head
// would pass over a standing player. Both rays must reach the player, the first also within the
// base distance, so that the longer rays of the hard level see no farther than the authored one.
bool Ghost::lookForPlayer() const {
  const Vector3 from = head_->position();
  const Vector3 toPlayer = _Playr->position() - from;
  const float length = toPlayer.magnitude();
  const Vector3 direction = length > 1e-6f ? toPlayer / length : object()->forward();
  const auto a = Physics::raycast(from + Vector3{0.1f, 0, 0}, direction, useRayDistance, _LayerMask);
  const auto b = Physics::raycast(from - Vector3{0.1f, 0, 0}, direction, useRayDistance, _LayerMask);
  return a && b && a->object->tag() == "Playr" && a->distance <= rayDistance && b->object->tag() == "Playr";
}

void Ghost::onFrame() {
  if (!_Playr) return;
  const Vector3 position = object()->position();
  const float distance = Vector3{_Playr->position().x - position.x, 0, _Playr->position().z - position.z}.magnitude();
  sees_ = lookForPlayer();
  if (!alive) return;
  if (sees_ && distance > attackDistance) {
    if (routineState != 2) chaseRoutine_ = startSequence(Routine2());
  } else if (sees_) {
    if (routineState != 3) attackRoutine_ = startSequence(Routine3());
  } else if (routineState != 1) {
    walkRoutine_ = startSequence(Routine1());
  }
}

Sequence Ghost::Routine1() {
  const int previous = routineState;
  routineState = 1;
  stopSequence(chaseRoutine_);
  stopSequence(attackRoutine_);
  stopSound(runSrc);
  if (previous == 2) {
    // A chase counts as at least one second, measured from the start of Routine2: lost after 0.4
    // s, the ghost still waits 0.6 s before it roars.
    const float elapsed = static_cast<float>(Time::time()) - _timeChase;
    if (elapsed < 1) co_await seconds(1 - elapsed);
    Log::write(std::to_string(elapsed));
    crossFade("roar", 0.3f);
    co_await seconds(0.25f);
    stopSequence(resetRoutine_);
    Log::write("StartReset");
    resetRoutine_ = startSequence(Reset());
    co_await seconds(0.5f);
  }
  Hide();
  co_await seconds(1);
  Log::write("Ghost walks to a wander point");
  stopSequence(reachedRoutine_);
  reachedRoutine_ = startSequence(Routine5());
  crossFade("walk_forward", 0.1f);
  agent_->speed = _walkSpeed;
  stopSound(runSrc);
  if (walkSrc) walkSrc->play();
  Move(followPos);
  // The destination is set anew each frame because Routine5 and Reset change followPos while this
  // loop runs.
  for (;;) {
    co_await nextFrame();
    Move(followPos);
  }
}

Sequence Ghost::Routine2() {
  routineState = 2;
  Log::write("Ghost chases the player");
  // Read by Routine1 to tell how long the chase lasted; the 0.2 s pause below counts as part of
  // it.
  _timeChase = static_cast<float>(Time::time());
  stopSequence(walkRoutine_);
  stopSequence(attackRoutine_);
  stopSequence(reachedRoutine_);
  co_await seconds(0.2f);
  Show();
  stopSound(walkSrc);
  if (runSrc) runSrc->play();
  const std::shared_ptr<AudioClip>* views[] = {&ViewSnd1, &ViewSnd2, &ViewSnd3};
  // The upper bound of range is excluded: 1 to 3 is drawn, giving index 0 to 2.
  playOnce(myAudSrc, *views[Random::range(1, 4) - 1]);
  crossFade("run_forward", 0.2f);
  agent_->speed = _runSpeed;
  for (;;) {
    if (_Playr) {
      const Vector3 position = object()->position();
      // The target is put at the ghost's own height so that it turns level and doesn't tilt
      // towards the player.
      const Vector3 target{_Playr->position().x, position.y, _Playr->position().z};
      Move(target);
      if ((target - position).sqrMagnitude() > 1e-8f) object()->setRotation(Quaternion::lookRotation(target - position));
    }
    co_await nextFrame();
  }
}

// Strikes once per entry: the state stays 3 after the sequence ends, so onFrame starts no further
// blow until another routine has changed it. The hit counts at once, before the sound and the
// animation.
Sequence Ghost::Routine3() {
  const int previous = routineState;
  routineState = 3;
  if (previous == 3) {
    co_await nextFrame();
    co_return;
  }
  Log::write("Ghost attacks the player");
  if (_Player) _Player->GetHitGhost(1);
  stopSequence(walkRoutine_);
  stopSequence(chaseRoutine_);
  stopSequence(reachedRoutine_);
  stopSound(walkSrc);
  const std::shared_ptr<AudioClip>* sounds[] = {&attackSnd1, &attackSnd2, &attackSnd3, &attackSnd4};
  playOnce(myAudSrc, *sounds[Random::range(1, 5) - 1]);
  static const char* const attacks[] = {"attack1", "attack2", "attack3"};
  crossFade(attacks[Random::range(1, 4) - 1], 0.3f);
  co_await seconds(0.2f);
  co_await nextFrame();
}

// Steers nothing itself: it picks followPos, which Routine1 walks to, and waits until the ghost is
// within 1.5 units. Then it stops Routine1 and idles for 1 to 4 whole seconds.
Sequence Ghost::Routine5() {
  for (;;) {
    ResetFollowPosition();
    while (Vector3::distance(followPos, object()->position()) > kReachedDistance) co_await nextFrame();
    Log::write("Ghost reached its wander point");
    stopSequence(walkRoutine_);
    stopSound(walkSrc);
    stopSound(runSrc);
    crossFade("_idle", 0.15f);
    co_await seconds(static_cast<float>(Random::range(1, 5)));
    // State 0 makes onFrame start Routine1 afresh, which replaces this sequence with a new one.
    // The test keeps a chase or an attack begun meanwhile from being overwritten.
    if (routineState == 1) routineState = 0;
    co_await nextFrame();
  }
}

Sequence Ghost::Reset() {
  isResetting = true;
  HideFull();
  // Just longer than kFadeTime, so the fade has run before the ghost jumps to its new place.
  co_await seconds(0.25f);
  ResetPosition();
  ResetFollowPosition();
  isResetting = false;
  Hide();
  co_await nextFrame();
}

// If no complete path leads to the target, the nearest mesh point within 1 unit serves instead. If
// there is none either, the ghost vanishes and reappears elsewhere; isResetting keeps the
// per-frame calls from starting a second Reset during the first.
void Ghost::Move(Vector3 movePos) {
  agent_->calculatePath(movePos, path_);
  if (path_.status != NavPath::Status::Complete) {
    if (const auto nearest = Navigation::samplePosition(movePos, 1))
      movePos = *nearest;
    else if (!isResetting)
      startSequence(Reset());
  }
  agent_->setDestination(movePos);
}

void Ghost::ResetPosition() {
  const Vector3 point = GetResetPosition();
  if (agent_) agent_->warp(point);
  _lastSpawnPosition = point;
}

// Picks the point farthest from the player, passing over the last one used. The ghost's own place
// is the first candidate: standing 6 away with points at 4, 9 and 12, the last used being 12, it
// gets 9; with only the 4 it stays put.
Vector3 Ghost::GetResetPosition() const {
  Vector3 best = object()->position();
  if (!_Playr) return best;
  const Vector3 player = _Playr->position();
  for (const Vector3& p : followPosArray) {
    if (samePoint(p, _lastSpawnPosition)) continue;
    if (Vector3::distance(p, player) > Vector3::distance(best, player)) best = p;
  }
  return best;
}

// Each walk after a rest draws the next point twice (the rest's own loop and the new walk): a
// second draw that could return the point she stands on would end her walk where it began.
void Ghost::ResetFollowPosition() {
  const Vector3 standing = object()->position();
  int count = 0;
  drawablePoints(followPosArray, followPos, standing, [&](Vector3) { ++count; });
  if (count == 0) return;
  int index = Random::range(0, count);
  drawablePoints(followPosArray, followPos, standing, [&](Vector3 p) {
    if (index-- == 0) followPos = p;
  });
}

// Clears isResetting by hand, since a Reset cut short can no longer do so and Move would never
// start another. alive and routineState stay as they are.
void Ghost::Stop() {
  stopAllSequences();
  isResetting = false;
}

// The end flag lets the sound play once only. Clearing alive keeps onFrame from starting routines;
// sequences already running go on until Stop.
void Ghost::End() {
  if (end) return;
  alive = false;
  end = true;
  playOnce(myAudSrc, EndSnd);
}

void Ghost::startAlphaFade(float aValue, bool setEyes) {
  setUp();
  stopSequence(alphaFade_);
  alphaFade_ = startSequence(FadeToAlpha(aValue, kFadeTime, setEyes));
}

void Ghost::startColorFade(Color target) {
  setUp();
  stopSequence(colorFade_);
  colorFade_ = startSequence(FadeToColor(target, kColorFadeTime));
}

// Leaves the eyes at the alpha they have, whereas Show and HideFull fade them too.
void Ghost::Hide() { startAlphaFade(kFaint, false); }
void Ghost::Show() { startAlphaFade(1, true); }
void Ghost::HideFull() { startAlphaFade(0, true); }
void Ghost::Dark() { startColorFade(_NormalColor); }
void Ghost::Bright() { startColorFade({0.35f, 0.35f, 0.35f, 1}); }

void Ghost::SetAlpha(float aValue, bool setEyes) {
  for (Renderer* r : _ren) {
    if (!r || (!setEyes && named(*r, "Eye"))) continue;
    r->setAlpha(aValue);
  }
}

void Ghost::SetColor(Color _nextColor) {
  for (Renderer* r : _ren) {
    if (!r || named(*r, "Eye") || named(*r, "body")) continue;
    r->setMaterialColor({_nextColor.r, _nextColor.g, _nextColor.b, r->materialColor().a});
  }
}

Sequence Ghost::FadeToAlpha(float aValue, float aTime, bool setEyes) {
  const float start = alphaFrom_ ? alphaFrom_->materialColor().a : aValue;
  float t = 0;
  for (;;) {
    SetAlpha(start + (aValue - start) * t, setEyes);
    if (std::fabs(start - aValue) < 0.01f) co_return;
    co_await nextFrame();
    t += Time::deltaTime() / aTime;
    if (t >= 1) co_return;
  }
}

Sequence Ghost::FadeToColor(Color _newCol, float aTime) {
  const Color start = colorFrom_ ? colorFrom_->materialColor() : _newCol;
  float t = 0;
  for (;;) {
    SetColor(Color::lerpUnclamped(start, _newCol, t));
    co_await nextFrame();
    t += Time::deltaTime() / aTime;
    if (t >= 1) co_return;
  }
}

void Ghost::crossFade(const char* state, float normalizedDuration) {
  if (anim_) anim_->crossFade(state, normalizedDuration);
}

void Ghost::playOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (source && clip) source->playOneShot(clip);
}

void Ghost::stopSound(AudioSource* source) {
  if (source) source->stop();
}

}  // namespace gloam
