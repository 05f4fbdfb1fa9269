#pragma once
// What the autoplay goes for next, read from the running scene by one rule that real levels
// satisfy as the placeholders do (the README's Running section states it for level authors):
//   1. The end: stage 22 has opened the game's end menu, or "Level_End_FullGame" is loaded.
//   2. A menu: the first button in the order of kContinuingHandlers whose click calls that
//      handler and that a pointer would hit at its centre (a screen canvas, active, interactable,
//      on top).
//   3. With living enemies in the level: the pistol, an enemy to shoot, ammunition (Fight.h).
//   4. A trigger: the nearest active Eventer that moves the story on at the current stage (its
//      atStage is the stage and it goes to the next one, or its actions call GoToStage or
//      GoToNextStage of the game manager). One with EventerCollision is walked into; one with
//      EventerRaycast alone is looked at.
//   5. An object to use, as near as the trigger or nearer: an `objStage` beside an unlocked
//      `Interactable`, or one locked to the current stage, or to an item the player carries; for
//      one locked to an item the player lacks, that item (the object named by `itemName`) where it
//      lies. Walked up to, looked at and given the action once it has the focus.
// Nothing found: the autoplay waits (a fade, a scene load), within its time limit. What stands in
// the way of a goal (a closed door) is GoalOnTheWay.h's.
#include <string>

#include "runtime/core/math.h"
#include "runtime/core/world.h"

namespace gloam {

class Button;
class Interactable;

struct StoryGoal {
  enum class Kind { None, End, Click, Walk, Look, Use, Shoot };
  Kind kind = Kind::None;
  // The button's or the trigger's object name, for the log.
  std::string name;
  Button* button = nullptr;
  Vector2 screenPoint;  // Click: where the pointer presses
  Vector3 place;        // Walk, Look, Use, Shoot: the trigger's or the object's position
  const Interactable* interactable = nullptr;  // Use
  const SceneObject* target = nullptr;         // Shoot: the enemy
  // Taken only when the way to it is clear (the pistol, ammunition): out of reach, the story goal
  // comes first.
  bool optional = false;
};

// How far apart two points are seen from above.
float groundDistance(Vector3 a, Vector3 b);
// The game manager's stage in the current scene; 0 without one.
int currentStage(const World& world);
// from: where the player stands (the nearest trigger wins). Without `optional`, goals that are
// taken only on a clear way are passed over.
StoryGoal findStoryGoal(World& world, Vector3 from, bool optional = true);
// What the lock's Interactable wants used now: the object itself when it is unlocked, locked to
// this stage alone, or locked to an item the player carries; else the item it needs, where it
// lies; nothing when neither can be had.
const Interactable* whatToUse(const World& world, const Interactable& lock, int stage);

}  // namespace gloam
