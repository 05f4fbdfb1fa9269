#pragma once
// What stands between the player and a goal on the navigation mesh, and what the autoplay does
// about it first. The mesh is built from static colliders and passes through doorways, so a
// closed door on the path blocks the walk: one it can open now (unlocked, locked to this stage,
// or to an item the player carries) it walks up to and opens; for one locked to an item lying in
// the level it fetches the item first; one it cannot open now (locked to another stage, or to an
// item nowhere to be had) closes its doorway for the path, which then goes round it or ends short
// of the goal (which then counts as out of reach for now). An item lying in a closed drawer (on
// its slide) is taken once the drawer is open.
#include <vector>

#include "game/autoplay/StoryGoal.h"
#include "runtime/navigation/nav_path.h"
#include "runtime/navigation/navigation.h"

namespace gloam {

// The goal to work on now on the way to `goal` (the goal itself, a door, a key), and the path to
// it in `path`. `avoid` is scratch space for the doorways held shut.
StoryGoal goalOnTheWay(World& world, Vector3 from, StoryGoal goal, NavPath& path, std::vector<NavBox>& avoid);

// Where to head for on the way from `from` to `toward`: past the free edge of an open door whose
// leaf stands across the way (the navigation mesh knows nothing of it), else `toward` itself.
Vector3 pastOpenDoors(const World& world, Vector3 from, Vector3 toward);

}  // namespace gloam
