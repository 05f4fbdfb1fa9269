#include "game/autoplay/Autoplay.h"

#include <cmath>
#include <limits>

#include "game/autoplay/GoalOnTheWay.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/Interactions.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_object.h"
#include "runtime/input/input_system.h"
#include "runtime/input/key.h"
#include "runtime/physics/collider.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/touch_button.h"
#include "runtime/ui/touch_joystick.h"
#include "runtime/ui/ui_system.h"

namespace gloam {

namespace {

constexpr int kDeveloperMode = 0;
constexpr int kTouchscreenMode = 1;
// Finger numbers of the autoplay's own touches, apart from the mouse's and the devices'.
constexpr std::int64_t kStickFinger = 7001;
constexpr std::int64_t kDragFinger = 7002;
constexpr std::int64_t kActionFinger = 7003;
// How near an object to use the autoplay walks before it turns to look at it: well inside the
// focus ray's reach (1.85 m).
constexpr float kUseDistance = 1.2f;
// As close as the walk gets: this near the end of its path (metres, on the ground); from there an
// object this near the eye (inside the focus ray's 1.85 m) is used.
constexpr float kPathEndReached = 0.5f;
constexpr float kUseReach = 1.8f;
// A pause after the action, for its effect (a fade, a stage change) to begin.
constexpr double kAfterAction = 0.5;
// A corner of the path counts as passed this close (metres, on the ground).
constexpr float kCornerReached = 0.3f;
// Walks only while heading within this many degrees of the next corner; turns on the spot beyond.
constexpr float kWalkingCone = 35;
// The view turns by about this share of what is left each frame, from the default degrees per
// pixel of the mouse look (0.2) and the drag look (0.25); at most this many pixels a frame.
constexpr float kTurnShare = 0.5f;
constexpr float kMaxPixelsPerFrame = 60;
// Deaths at one stage after which the run ends: the story does not get past it.
constexpr int kDeathsAtOneStage = 3;
// A walk that gets less far than this in as long is stuck; it steps aside, turned this far off
// its way, for as long.
constexpr float kStuckDistance = 0.15f;
constexpr double kStuckSeconds = 1.5;
constexpr float kDodgeDegrees = 70;
constexpr double kDodgeSeconds = 0.7;
// A walk broken for longer than this (a frame or two) is a new walk.
constexpr double kWalkBreak = 0.1;
// A pause after a click, for the menu's panels to change before the next one is sought.
constexpr double kAfterClick = 0.3;

bool callsAction(const EventList& events) {
  for (const EventCall& call : events.calls)
    if (call.type == "Interactions" && call.method == "Action") return true;
  return false;
}

float yawOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }
float pitchOf(Vector3 direction) {
  return std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z)) * kRadToDeg;
}

float pixelsFor(float degrees, float degreesPerPixel) {
  return mathf::clamp(degrees * kTurnShare / degreesPerPixel, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
}

// The next point of the path further than a step from here, else the goal itself.
Vector3 nextPoint(const NavPath& path, Vector3 from, Vector3 goal) {
  if (path.status == NavPath::Status::Invalid) return goal;
  for (const Vector3& corner : path.corners)
    if (groundDistance(corner, from) > kCornerReached) return corner;
  return goal;
}

// Near enough to turn to an object and use it: close by, or as close as the walk gets (the end
// of its path, before a wide table, say) with the object still well within the focus ray's reach.
bool nearEnoughToUse(const NavPath& path, Vector3 from, Vector3 eye, Vector3 object) {
  if (groundDistance(object, from) < kUseDistance) return true;
  const bool walkedToTheEnd = path.status != NavPath::Status::Invalid && !path.corners.empty() &&
                              groundDistance(path.corners.back(), from) < kPathEndReached;
  return walkedToTheEnd && Vector3::distance(eye, object) < kUseReach;
}

// Where to look to give an object the focus: the middle of its solid collider nearest the eye
// (a drawer's front rather than its middle under the desk top), leaving out the colliders of
// objects of their own that it holds (the key in the drawer); without one, its position.
Vector3 aimPoint(const StoryGoal& goal, Vector3 eye) {
  if (!goal.interactable) return goal.place;
  Vector3 aim = goal.place;
  float nearest = std::numeric_limits<float>::max();
  for (const Collider* collider : goal.interactable->object()->getComponentsInChildren<Collider>()) {
    const SceneObject& o = *collider->object();
    if (collider->isTrigger || o.getComponentInParent<Interactable>() != goal.interactable) continue;
    const Vector3 centre = o.transformPoint(collider->shape().center);
    if (const float d = Vector3::distance(eye, centre); d < nearest) nearest = d, aim = centre;
  }
  return aim;
}

// Whether the goal's object is in focus so that the action reaches it: the object to use, once
// walked up to; the enemy to shoot.
bool hasTheFocus(const StoryGoal& goal, const Interactions& interactions, bool near) {
  if (goal.kind == StoryGoal::Kind::Use) return near && interactions._lRI.get() == goal.interactable;
  const SceneObject* focused = interactions.lastRecognized.get();
  return goal.kind == StoryGoal::Kind::Shoot && focused && goal.target && focused->isChildOf(goal.target);
}

std::string kindName(StoryGoal::Kind kind) {
  switch (kind) {
    case StoryGoal::Kind::Click: return "click";
    case StoryGoal::Kind::Walk: return "walk into";
    case StoryGoal::Kind::Look: return "look at";
    case StoryGoal::Kind::Use: return "use";
    case StoryGoal::Kind::Shoot: return "shoot";
    default: return "";
  }
}

}  // namespace

Autoplay::Autoplay(World& world, double goalSeconds)
    : world_(world), input_(*world.system<InputSystem>()), goalSeconds_(goalSeconds) {
  if (world.findComponent<Management>() && !world.findWithTag("Settings")) alone_ = world.sceneName();
}

// Left after its story moved on: a death leaves it too, for the way back into it.
bool Autoplay::leftTheLevelPlayedAlone() {
  if (alone_.empty()) return false;
  if (world_.sceneName() == alone_) {
    if (aloneFirstStage_ == 0) aloneFirstStage_ = currentStage(world_);
    aloneStage_ = currentStage(world_);
    return false;
  }
  if (aloneStage_ == aloneFirstStage_) return false;
  releaseTouches();
  Log::write("Autoplay: " + alone_ + ", started alone, played to stage " + std::to_string(aloneStage_) + ", which leaves it");
  world_.app().quitRequested = true;
  return true;
}

void Autoplay::beforeFrame() {
  if (world_.app().quitRequested) return;
  const double now = world_.clock().realTime;
  if (press_ != Press::None) {
    const bool down = press_ == Press::Moved;
    input_.reportKey(Key::Mouse0, down);
    press_ = down ? Press::Down : Press::None;
    if (!down) quietUntil_ = now + kAfterClick;
    return;
  }
  if (releasePresses() || leftTheLevelPlayedAlone()) return;
  SceneObject* player = world_.findWithTag("Playr");
  watchThePlayer(player);
  if (world_.app().quitRequested) return;
  const Vector3 from = player ? player->position() : Vector3();
  StoryGoal goal = wayTo(findStoryGoal(world_, from), from);
  if (goal.optional && path_.status != NavPath::Status::Complete) goal = wayTo(findStoryGoal(world_, from, false), from);
  if (goal.kind == StoryGoal::Kind::End) {
    releaseTouches();
    Log::write("Autoplay: the end of the story reached in " + world_.sceneName() + " after " +
               std::to_string(static_cast<int>(world_.clock().realTime)) + " s of play");
    world_.app().quitRequested = true;
    return;
  }
  track(goal);
  if (goal.kind == StoryGoal::Kind::Click) {
    if (now >= quietUntil_) click(goal);
  } else if (goal.kind != StoryGoal::Kind::None && player) {
    if (now >= quietUntil_) go(goal, *player);
  } else {
    releaseTouches();
  }
}

// Degrees to turn off the way while stepping aside: a walk that has not got anywhere for a while
// (pressed against something the navigation mesh does not know, a corner that catches the body)
// goes off to one side for a moment, to the other side the next time.
float Autoplay::dodge(bool walking, Vector3 from, const StoryGoal& goal) {
  const double now = world_.clock().realTime;
  if (now < dodgeUntil_) return dodgeSide_ * kDodgeDegrees;
  // Only an unbroken walk counts: a shot, a use, a turn on the spot start the count again.
  const bool unbroken = walking && now - lastWalked_ < kWalkBreak;
  lastWalked_ = walking ? now : 0;
  if (!unbroken) {
    stuckSince_ = now;
    stuckFrom_ = from;
    return 0;
  }
  if (now - stuckSince_ < kStuckSeconds) return 0;
  const bool stuck = groundDistance(from, stuckFrom_) < kStuckDistance;
  stuckSince_ = now;
  stuckFrom_ = from;
  if (!stuck) return 0;
  dodgeSide_ = -dodgeSide_;
  dodgeUntil_ = now + kDodgeSeconds;
  Log::write("Autoplay: stuck at stage " + std::to_string(currentStage(world_)) + " in " + world_.sceneName() + " on the way to " +
             goal.name + " (" + std::to_string(static_cast<int>(std::lround(from.x))) + ", " +
             std::to_string(static_cast<int>(std::lround(from.z))) + "); stepping aside");
  return dodgeSide_ * kDodgeDegrees;
}

// What to work on now on the way to the goal (a door, a key), with its path; keeps the goal's
// being optional.
StoryGoal Autoplay::wayTo(const StoryGoal& goal, Vector3 from) {
  if (goal.kind != StoryGoal::Kind::Walk && goal.kind != StoryGoal::Kind::Use) return goal;
  StoryGoal now = goalOnTheWay(world_, from, goal, path_, avoid_);
  now.optional = goal.optional;
  return now;
}

// The time limit runs from the moment a goal (or the wait for one) first appears in this scene at
// this stage.
void Autoplay::track(const StoryGoal& goal) {
  const double now = world_.clock().realTime;
  const std::string key = world_.sceneName() + "/" + std::to_string(currentStage(world_)) + "/" +
                          kindName(goal.kind) + "/" + goal.name;
  if (key != goalKey_) {
    goalKey_ = key;
    goalSince_ = now;
    return;
  }
  if (now - goalSince_ <= goalSeconds_) return;
  const std::string where = "stage " + std::to_string(currentStage(world_)) + " in " + world_.sceneName();
  if (goal.kind == StoryGoal::Kind::None)
    fail(where + ": no goal to go for within " + std::to_string(static_cast<int>(goalSeconds_)) + " s");
  else
    fail(where + ": could not " + kindName(goal.kind) + " " + goal.name + " within " +
         std::to_string(static_cast<int>(goalSeconds_)) + " s");
}

void Autoplay::watchThePlayer(const SceneObject* player) {
  const Player* p = player ? player->getComponent<Player>() : nullptr;
  // A new scene's player starts afresh: its health is no news.
  if (!p || player != watched_ || world_.sceneName() != watchedScene_) {
    watched_ = player;
    watchedScene_ = world_.sceneName();
    lastHP_ = p ? p->HP : 0;
    lastAlive_ = p && p->alive;
    return;
  }
  const std::string where = "stage " + std::to_string(currentStage(world_)) + " in " + world_.sceneName();
  if (lastAlive_ && !p->alive) {
    const int deaths = ++deaths_[currentStage(world_)];
    Log::write("Autoplay: died at " + where + "; on through the way back the game offers");
    if (deaths >= kDeathsAtOneStage)
      fail(where + ": died " + std::to_string(deaths) + " times");
  } else if (lastAlive_ && p->alive && p->HP < lastHP_) {
    Log::write("Autoplay: hit at " + where + ", " + std::to_string(p->HP) + " HP left; on from where the game puts the player");
  }
  lastHP_ = p->HP;
  lastAlive_ = p->alive;
}

void Autoplay::click(const StoryGoal& goal) {
  releaseTouches();
  input_.movePointerTo(goal.screenPoint);
  press_ = Press::Moved;
}

void Autoplay::go(const StoryGoal& goal, SceneObject& player) {
  const Vector3 from = player.position();
  const Camera* camera = player.getComponentInChildren<Camera>();
  const SceneObject& eye = camera ? *camera->object() : player;
  const bool near = nearEnoughToUse(path_, from, eye.position(), goal.place);
  const bool walk = goal.kind == StoryGoal::Kind::Walk || (goal.kind == StoryGoal::Kind::Use && !near);
  const Interactions* interactions = world_.findComponent<Interactions>();
  const int inputMode = interactions ? interactions->InputMode : -1;
  if (interactions && interactions->IsObjectInFocus() && hasTheFocus(goal, *interactions, near)) {
    releaseTouches();
    return act(inputMode);
  }
  const Vector3 aim = walk ? goal.place : aimPoint(goal, eye.position());
  const Vector3 toward = walk ? pastOpenDoors(world_, from, nextPoint(path_, from, goal.place)) : aim;
  const float wayError = mathf::deltaAngle(yawOf(player.forward()), yawOf(toward - from));
  const float yawError = wayError + dodge(walk && std::fabs(wayError) < kWalkingCone, from, goal);
  // Walking looks ahead level; a look goal is looked at from the eye.
  const float pitchError = (walk ? 0 : pitchOf(aim - eye.position())) - pitchOf(eye.forward());
  steer(yawError, pitchError, walk && std::fabs(yawError) < kWalkingCone, inputMode);
}

// The action of the mode: the action key (E in developer mode), or a tap on the on-screen action
// button (the touch button whose press calls Interactions' Action).
void Autoplay::act(int inputMode) {
  quietUntil_ = world_.clock().realTime + kAfterAction;
  if (inputMode == kDeveloperMode) {
    const Interactions* interactions = world_.findComponent<Interactions>();
    actionKeyDown_ = interactions ? interactions->btnFire1 : Key::None;
    if (actionKeyDown_ != Key::None) input_.reportKey(actionKeyDown_, true);
    return;
  }
  for (TouchButton* button : world_.findComponents<TouchButton>()) {
    Canvas* canvas = button->canvas();
    if (!canvas || !button->isActiveAndEnabled() || !callsAction(button->onPress)) continue;
    const UiRect r = button->rect();
    const Vector3 centre = canvas->toOutput(r.min + r.size * 0.5f);
    input_.beginTouch(kActionFinger, Vector2(centre.x, centre.y));
    actionTapped_ = true;
    return;
  }
}

// Lets go of the action pressed in the last frame; true when there was one.
bool Autoplay::releasePresses() {
  const bool pressed = actionKeyDown_ != Key::None || actionTapped_;
  if (actionKeyDown_ != Key::None) input_.reportKey(actionKeyDown_, false);
  if (actionTapped_) input_.endTouch(kActionFinger, false);
  actionKeyDown_ = Key::None;
  actionTapped_ = false;
  return pressed;
}

void Autoplay::steer(float yawError, float pitchError, bool walk, int inputMode) {
  announce(inputMode);
  if (inputMode == kDeveloperMode) return steerDeveloper(yawError, pitchError, walk);
  if (inputMode == kTouchscreenMode) return steerTouch(yawError, pitchError, walk);
  fail("stage " + std::to_string(currentStage(world_)) + " in " + world_.sceneName() + ": control mode " +
       std::to_string(inputMode) + " is not one the autoplay drives (developer 0, touchscreen 1)");
}

// Once a scene: which control mode's input the autoplay gives there.
void Autoplay::announce(int inputMode) {
  const std::string scene = world_.sceneName() + "/" + std::to_string(inputMode);
  if (scene == announced_) return;
  announced_ = scene;
  const char* mode = inputMode == kDeveloperMode     ? "the developer mode"
                     : inputMode == kTouchscreenMode ? "the touchscreen mode"
                                                     : "control mode " ;
  Log::write("Autoplay: playing " + world_.sceneName() + " in " + mode +
             (inputMode > kTouchscreenMode ? std::to_string(inputMode) : ""));
}

// The mouse turns the view (the pointer held at the screen's centre, as a captured mouse is) and
// W walks.
void Autoplay::steerDeveloper(float yawError, float pitchError, bool walk) {
  const float degreesPerPixel = 0.2f;
  input_.reportPointer(input_.screenSize() * 0.5f,
                       Vector2(pixelsFor(yawError, degreesPerPixel), pixelsFor(pitchError, degreesPerPixel)));
  if (walk != walkKeyHeld_) input_.reportKey(Key::W, walk);
  walkKeyHeld_ = walk;
}

// One finger holds the joystick (pushed forward to walk, at rest to turn on the spot); another
// drags the view on the free part of the screen and lifts to start again before it runs off.
void Autoplay::steerTouch(float yawError, float pitchError, bool walk) {
  const Vector2 screen = input_.screenSize();
  TouchJoystick* stick = nullptr;
  for (TouchJoystick* j : world_.findComponents<TouchJoystick>())
    if (j->isActiveAndEnabled()) stick = j;
  // Hidden controls (a strike, a scripted moment) forget the fingers on them: lift them, and put
  // them down afresh once the controls are back.
  if (!stick) return releaseTouches();
  if (Canvas* canvas = stick->canvas()) {
    const UiRect r = stick->rect();
    const Vector3 centre = canvas->toOutput(r.min + r.size * 0.5f);
    const float reach = (stick->radius > 0 ? stick->radius : r.size.x * 0.5f) * canvas->scale() * 0.9f;
    const Vector2 at(centre.x, centre.y + (walk ? reach : 0));
    if (!stickHeld_) input_.beginTouch(kStickFinger, Vector2(centre.x, centre.y));
    else input_.moveTouch(kStickFinger, at);
    stickHeld_ = true;
  }
  const float degreesPerPixel = 0.25f;
  const Vector2 move(pixelsFor(yawError, degreesPerPixel), pixelsFor(pitchError, degreesPerPixel));
  const bool runsOff = dragAt_.x + move.x < screen.x * 0.55f || dragAt_.x + move.x > screen.x * 0.95f ||
                       dragAt_.y + move.y < screen.y * 0.2f || dragAt_.y + move.y > screen.y * 0.8f;
  if (dragHeld_ && runsOff) {
    input_.endTouch(kDragFinger, false);
    dragHeld_ = false;
  } else if (!dragHeld_) {
    dragAt_ = Vector2(screen.x * 0.75f, screen.y * 0.5f);
    input_.beginTouch(kDragFinger, dragAt_);
    dragHeld_ = true;
  } else {
    dragAt_ = dragAt_ + move;
    input_.moveTouch(kDragFinger, dragAt_);
  }
}

void Autoplay::releaseTouches() {
  if (stickHeld_) input_.endTouch(kStickFinger, false);
  if (dragHeld_) input_.endTouch(kDragFinger, false);
  if (walkKeyHeld_) input_.reportKey(Key::W, false);
  stickHeld_ = dragHeld_ = walkKeyHeld_ = false;
}

void Autoplay::fail(const std::string& what) {
  const std::string line = "Autoplay: " + what;
  Log::write(line);
  world_.app().fatalError = line;
  world_.app().quitRequested = true;
}

}  // namespace gloam
