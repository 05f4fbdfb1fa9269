/*
 * Works out, from the state of the world at the moment of the call, the one thing the autoplay
 * should do next. The choice falls through a fixed order: the end of the story, a menu button that
 * can be pressed, a fight, then the nearest trigger or object that moves the stage on. Nothing is
 * remembered between calls, so a goal disappears by itself once the world no longer asks for it.
 * The lock rule in whatToUse serves the level goals here and also the doors and drawers met on the
 * way.
 */
#include "game/autoplay/StoryGoal.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "game/autoplay/Fight.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/objStage.h"
#include "game/menus/TouchMenu.h"
#include "game/story/Management.h"
#include "game/world/Eventer.h"
#include "game/world/EventerCollision.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/widget.h"

namespace gloam {

namespace {

constexpr int kGameEndStage = 22;

// The menu handlers that lead on into the story, in the order a player takes them: decline the
// personalised advertising, close an interstitial, start, take the first free slot (or continue
// a saved one), play in the standard mode, and in a level retry after a death or leave the pause
// menu.
constexpr std::array<std::string_view, 10> kContinuingHandlers = {
    "Decline",           "Close",       "MainMenu_StartGame", "SavegameMenu_Block_1", "SavegameMenu_Block_2",
    "SavegameMenu_Block_3", "SelectMenu_StandardMode", "RetryGame", "ContinueGame", "GamepadMenu_Done"};

// Reaching the last stage is not enough by itself: the end menu must also be showing, so until
// then the stage is played on like the others.
bool reachedTheEnd(const World& world) {
  if (world.sceneName() == "Level_End_FullGame") return true;
  if (currentStage(world) != kGameEndStage) return false;
  const TouchMenu* menu = world.findComponent<TouchMenu>();
  return menu && menu->_GameEndMenu && menu->_GameEndMenu->activeInScene();
}

// Where a pointer would press the button, if it is on a screen canvas and on top there.
std::optional<Vector2> pressPoint(World& world, Button& button) {
  if (!button.interactable || !button.isActiveAndEnabled()) return std::nullopt;
  Widget* widget = button.object()->getComponent<Widget>();
  Canvas* canvas = widget ? widget->canvas() : nullptr;
  if (!canvas || canvas->mode != CanvasMode::ScreenSpace) return std::nullopt;
  const UiRect r = widget->rect();
  const Vector3 at = canvas->toOutput(r.min + r.size * 0.5f);
  const Vector2 point(at.x, at.y);
  UiSystem* ui = UiSystem::of(&world);
  // The hit test at the button's middle must return this very widget. A button covered there by
  // something else gives no point, and menuGoal moves on to the next candidate.
  if (!ui || ui->widgetAt(point) != widget) return std::nullopt;
  return point;
}

bool clickCalls(const Button& button, std::string_view handler) {
  for (const EventCall& call : button.onClick.calls)
    if (call.method == handler) return true;
  return false;
}

std::optional<StoryGoal> menuGoal(World& world) {
  const std::vector<Button*> buttons = world.findComponents<Button>();
  // The handler list is the outer loop, so its order decides and not the order of buttons in the
  // scene. If the first save slot cannot be pressed, the search goes on to the second.
  for (std::string_view handler : kContinuingHandlers)
    for (Button* button : buttons)
      if (clickCalls(*button, handler))
        if (auto point = pressPoint(world, *button))
          return StoryGoal{StoryGoal::Kind::Click, button->object()->name, button, *point, {}};
  return std::nullopt;
}

bool callsTheStage(const EventList& actions) {
  for (const EventCall& call : actions.calls)
    if (call.method == "GoToStage" || call.method == "GoToNextStage") return true;
  return false;
}

// An atStage of zero or less binds the eventer to no stage, and its goToNextStage is then ignored.
// At stage 5, one with atStage 5 and goToNextStage counts, one with atStage 4 does not, and one
// with atStage 0 counts only if its action calls a stage method.
bool movesTheStoryOn(const Eventer& eventer, int stage) {
  if (!eventer.isActiveAndEnabled() || eventer.activated) return false;
  if (eventer.atStage > 0 && eventer.atStage != stage) return false;
  return (eventer.atStage > 0 && eventer.goToNextStage) || callsTheStage(eventer._Action);
}

bool carried(const SceneObject& item, const SceneObject* player) { return player && item.isChildOf(player); }

// Not before the game manager has started: until then the control mode and the stage are not set.
std::optional<StoryGoal> levelGoal(World& world, Vector3 from, bool optional) {
  const Management* management = world.findComponent<Management>();
  if (!management || !management->started()) return std::nullopt;
  // A fight comes before the story, but an optional one is passed over when the caller asks for no
  // optional goals, which lets the story goal through.
  if (const SceneObject* player = world.findWithTag("Playr"))
    if (auto fight = fightGoal(world, *player); fight && (optional || !fight->optional)) return fight;
  const int stage = management->Stage;
  const Eventer* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const Eventer* eventer : world.findComponents<Eventer>()) {
    if (!movesTheStoryOn(*eventer, stage)) continue;
    const float distance = Vector3::distance(from, eventer->object()->position());
    if (distance < nearestDistance) nearest = eventer, nearestDistance = distance;
  }
  std::optional<StoryGoal> goal;
  if (nearest) {
    const SceneObject& o = *nearest->object();
    const bool walk = o.getComponent<EventerCollision>() != nullptr;
    goal = StoryGoal{walk ? StoryGoal::Kind::Walk : StoryGoal::Kind::Look, o.name, nullptr, {}, o.position(), nullptr};
  }
  // These compete with the eventer through the same nearestDistance: with an eventer 6 away, an
  // object at 4 replaces it and a later one at 5 does not. A tie keeps the earlier goal.
  for (const objStage* stageObject : world.findComponents<objStage>()) {
    const Interactable* lock = stageObject->object()->getComponent<Interactable>();
    const Interactable* use = stageObject->isActiveAndEnabled() && lock ? whatToUse(world, *lock, stage) : nullptr;
    if (!use) continue;
    const SceneObject& o = *use->object();
    // Measured to what must be used now, which may be a key lying far from the lock it opens.
    const float distance = Vector3::distance(from, o.position());
    if (distance >= nearestDistance) continue;
    goal = StoryGoal{StoryGoal::Kind::Use, o.name, nullptr, {}, o.position(), use};
    nearestDistance = distance;
  }
  return goal;
}

}  // namespace

float groundDistance(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }

int currentStage(const World& world) {
  const Management* management = world.findComponent<Management>();
  return management ? management->Stage : 0;
}

// Returns the lock itself if it can be opened now, the item to fetch first, or null if neither is
// possible. A lock bound to both a stage and an item needs the stage to match before the item is
// looked for.
const Interactable* whatToUse(const World& world, const Interactable& lock, int stage) {
  if (!lock.isActiveAndEnabled()) return nullptr;
  if (!lock.locked) return &lock;
  if (lock.dependOnStage && lock.stageNumber != stage) return nullptr;
  if (!lock.dependOnItem) return lock.dependOnStage ? &lock : nullptr;
  const SceneObject* player = world.findWithTag("Playr");
  const Interactable* lying = nullptr;
  for (const Interactable* item : world.findComponents<Interactable>()) {
    if (item->object()->name != lock.itemName) continue;
    if (carried(*item->object(), player)) return &lock;
    // The search goes on after a lying match, because a carried item of the same name found later
    // must win.
    if (item->isActiveAndEnabled() && !item->locked) lying = item;
  }
  return lying;
}

StoryGoal findStoryGoal(World& world, Vector3 from, bool optional) {
  // Tested before the menus, so that a button still pressable on the end screen is not taken as a
  // goal.
  if (reachedTheEnd(world)) return {StoryGoal::Kind::End, "the end", nullptr, {}, {}};
  if (auto menu = menuGoal(world)) return *menu;
  if (auto trigger = levelGoal(world, from, optional)) return *trigger;
  return {};
}

}  // namespace gloam
