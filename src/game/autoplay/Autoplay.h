#pragma once
// Plays the story by itself (`gloam --autoplay`): before every frame it finds the next goal
// (StoryGoal.h) and reports the input a player of the level's control mode would give for it,
// through the input facility as the devices do: menus are clicked with the pointer; in developer
// mode the mouse turns the view and W walks; in the touchscreen mode one finger holds the
// on-screen joystick and another drags the view on the free part of the screen. It walks along
// the navigation mesh and never calls the game itself, so a run exercises what a player's would.
//
// A level started alone (no settings object: `--scene` without `--mode`) is played to the stage
// that leaves it; once another scene loads after that stage, the run ends there with a line
// naming it.
//
// It never hangs: a goal not reached within the time limit, or no goal for as long, ends the run
// with one log line naming the stage and the goal, and a non-zero exit. A hit (the ghost's strike
// and respawn, an enemy's blow) and a death (the death menu or "Level_End_Death", then the
// continue choice the rule takes anyway) are named in the log as they happen; the third death
// at one stage ends the run, since the story does not get past it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/autoplay/StoryGoal.h"
#include "runtime/core/world.h"
#include "runtime/input/key.h"
#include "runtime/navigation/navigation.h"

namespace gloam {

class InputSystem;
class SceneObject;

class Autoplay {
 public:
  // goalSeconds: real seconds a goal may take, and the longest wait without one.
  explicit Autoplay(World& world, double goalSeconds = 60);

  // Before every frame: reports this frame's input, or ends the run at the end of the story or
  // when a goal takes too long.
  void beforeFrame();

 private:
  enum class Press { None, Moved, Down };
  bool leftTheLevelPlayedAlone();
  StoryGoal wayTo(const StoryGoal& goal, Vector3 from);
  void track(const StoryGoal& goal);
  void watchThePlayer(const SceneObject* player);
  void click(const StoryGoal& goal);
  void go(const StoryGoal& goal, SceneObject& player);
  void act(int inputMode);
  bool releasePresses();
  float dodge(bool walking, Vector3 from, const StoryGoal& goal);
  void steer(float yawError, float pitchError, bool walk, int inputMode);
  void steerDeveloper(float yawError, float pitchError, bool walk);
  void steerTouch(float yawError, float pitchError, bool walk);
  void announce(int inputMode);
  void releaseTouches();
  void fail(const std::string& what);

  World& world_;
  InputSystem& input_;
  double goalSeconds_;
  // The goal being worked on and when it was first seen (real seconds of the run).
  std::string goalKey_;
  double goalSince_ = 0;
  // A menu click takes three frames: the pointer moves, the button goes down, then up.
  Press press_ = Press::None;
  double quietUntil_ = 0;
  NavPath path_;
  std::vector<NavBox> avoid_;
  // Touchscreen fingers held by the autoplay: on the joystick, and dragging the view.
  bool stickHeld_ = false;
  bool dragHeld_ = false;
  Vector2 dragAt_, dragFrom_;
  bool walkKeyHeld_ = false;
  // Where a walk was when last looked at and when, when it last walked, and a step aside under
  // way.
  Vector3 stuckFrom_;
  double stuckSince_ = 0;
  double lastWalked_ = 0;
  double dodgeUntil_ = 0;
  float dodgeSide_ = 1;
  // The action pressed in the last frame, let go in this one.
  Key actionKeyDown_ = Key::None;
  bool actionTapped_ = false;
  // The player watched, its health and life in the last frame, and the deaths at each stage.
  const SceneObject* watched_ = nullptr;
  std::string watchedScene_;
  int lastHP_ = 0;
  bool lastAlive_ = false;
  std::map<int, int> deaths_;
  // The level started alone, if it was, its first stage and its stage in the last frame.
  std::string alone_;
  int aloneFirstStage_ = 0;
  int aloneStage_ = 0;
  // The scene and control mode last named in the log.
  std::string announced_;
};

}  // namespace gloam
