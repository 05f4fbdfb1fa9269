#pragma once
// A state machine asset: named states that play clips, bool parameters, and transitions that
// cross-fade when their bools hold (and, if given, once the state has played far enough).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class AnimationClip;

struct ControllerState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  bool loop = false;
};

struct ControllerCondition {
  int parameter = 0;
  bool value = true;
};

struct ControllerTransition {
  // -1: from any state other than the target.
  int from = -1;
  int to = 0;
  std::vector<ControllerCondition> conditions;
  // Seconds of the cross-fade.
  float duration = 0.25f;
  // Normalised time of the source state from which the transition may fire; negative: any time.
  float exitTime = -1;
};

class AnimationController {
 public:
  std::string name;
  std::vector<std::string> parameters;
  std::vector<bool> defaults;
  std::vector<ControllerState> states;
  std::vector<ControllerTransition> transitions;
  int defaultState = 0;

  int state(std::string_view stateName) const;
  int parameter(std::string_view parameterName) const;

  // JSON: {"parameters": {"name": false}, "defaultState": "Idle", "states": [{"name", "clip" (content
  // path of a JSON clip or of a glTF animation, "animations/door.gltf#Open"), "speed", "loop"}],
  // "transitions": [{"from" (omitted: any state), "to", "when": {"name": true}, "duration"
  // (seconds), "exitTime" (normalised)}]}. Clip paths are read under the content root that
  // contentPath is relative to. Throws ContentError.
  static std::shared_ptr<AnimationController> load(const std::filesystem::path& file, const std::string& contentPath);
};

}  // namespace gloam
