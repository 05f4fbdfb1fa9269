#pragma once
// The level's stalking ghost: wanders faintly between hand-placed points, looks for the player
// with two parallel sight rays, turns visible and runs at a player it sees, strikes within reach,
// and after losing the player roars, vanishes and reappears at the point farthest away. Inert
// until the stage director wakes it; its speed and sight follow the difficulty level.
#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/math.h"
#include "runtime/navigation/nav_path.h"

namespace gloam {

class Animator;
class AudioClip;
class AudioSource;
class NavAgent;
class Player;
class Renderer;

class Ghost : public Behaviour {
 public:
  Ref<SceneObject> _Playr;
  Ref<Player> _Player;
  std::vector<Ref<Renderer>> _ren;
  Ref<AudioSource> myAudSrc;
  Ref<AudioSource> walkSrc;
  Ref<AudioSource> runSrc;
  std::shared_ptr<AudioClip> ViewSnd1, ViewSnd2, ViewSnd3;
  std::shared_ptr<AudioClip> attackSnd1, attackSnd2, attackSnd3, attackSnd4;
  std::shared_ptr<AudioClip> EndSnd;
  float rayDistance = 10;
  float useRayDistance = 10;
  float attackDistance = 1;
  float origSpeed = 0;
  float _walkSpeed = 1;
  float _runSpeed = 2.3f;
  bool alive = false;
  bool end = false;
  int routineState = 0;
  float _timeChase = 0;
  std::vector<Vector3> followPosArray;
  Vector3 followPos;
  Vector3 _lastSpawnPosition;
  bool isResetting = false;
  Color _NormalColor;
  int _LayerMask = 0;

  void InitGhost(int mode);
  void UpdateMode(int mode);
  void ResetPosition();
  Vector3 GetResetPosition() const;
  void ResetFollowPosition();
  void Stop();
  void End();
  void Hide();
  void Show();
  void HideFull();
  void Dark();
  void Bright();
  void SetAlpha(float aValue, bool setEyes);
  void SetColor(Color _nextColor);

  // Whether both sight rays reached the player in the last frame.
  bool seesPlayer() const { return sees_; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  Sequence Routine1();
  Sequence Routine2();
  Sequence Routine3();
  Sequence Routine5();
  Sequence Reset();
  Sequence FadeToAlpha(float aValue, float aTime, bool setEyes);
  Sequence FadeToColor(Color _newCol, float aTime);
  void setUp();
  void Move(Vector3 movePos);
  void applyMode(int mode);
  bool lookForPlayer() const;
  void crossFade(const char* state, float normalizedDuration);
  void startAlphaFade(float aValue, bool setEyes);
  void startColorFade(Color target);
  static void playOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
  static void stopSound(AudioSource* source);

  Ref<Animator> anim_;
  Ref<NavAgent> agent_;
  // Where her sight rays start: the object named "head", else her own.
  Ref<const SceneObject> head_;
  // The renderers whose alpha and colour her fades start from.
  Ref<Renderer> alphaFrom_, colorFrom_;
  NavPath path_;
  bool sees_ = false;
  bool setUp_ = false;
  SequenceHandle walkRoutine_, chaseRoutine_, attackRoutine_, reachedRoutine_;
  SequenceHandle alphaFade_, colorFade_, resetRoutine_;
};

}  // namespace gloam
