#pragma once
// What the walking enemies of a level ask of the autoplay before the story goal: while any of
// them lives, the pistol lying in the level (a hand item whose action activates the player's Gun)
// is taken first; an awake enemy in sight (the focus ray's layers, no wall between, within the
// reach at which the focus takes enemies) is turned to and shot with the mode's fire input until
// it dies; and a gun running low sends it for the nearest ammunition box (an `objAmmo`). The
// pistol and the ammunition are goals taken only when the way to them is clear.
#include <optional>

#include "game/autoplay/StoryGoal.h"

namespace gloam {

std::optional<StoryGoal> fightGoal(World& world, const SceneObject& player);

}  // namespace gloam
