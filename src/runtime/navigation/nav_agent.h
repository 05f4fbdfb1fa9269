#pragma once
// Walks its object over the navigation mesh to a destination: accelerates to its speed, turns
// toward its next path corner at its angular speed, brakes to stop at the stopping distance. A
// velocity written from outside (root motion) moves it instead for that frame, while the agent
// still turns toward its path. Agents keep their radius apart from each other: they steer away
// from near neighbours and are pushed out of each other where they still overlap.
#include <cstdint>
#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/math.h"
#include "runtime/navigation/nav_path.h"

namespace gloam {

class Navigation;

class NavAgent : public Component {
 public:
  NavAgent();
  ~NavAgent() override;

  float speed = 3.5f;
  float acceleration = 8;
  // Degrees per second.
  float angularSpeed = 120;
  float stoppingDistance = 0;
  bool autoBraking = true;
  // Height of the object's origin above the mesh.
  float baseOffset = 0;
  // The room the agent keeps to itself among other agents.
  float radius = 0.5f;
  float height = 2;

  bool setDestination(Vector3 target);
  // A path from where the agent stands; the status tells whether it reaches the target.
  bool calculatePath(Vector3 target, NavPath& path) const;
  // Follows a path found before: walks to its last corner.
  bool setPath(const NavPath& path);
  Vector3 destination() const { return destination_; }
  void stop() { isStopped = true; }
  void resume() { isStopped = false; }
  bool isStopped = false;
  // Puts the agent on the mesh at once; false when no mesh is near.
  bool warp(Vector3 position);
  void resetPath();

  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 v);
  float remainingDistance() const { return remaining_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  bool isOnNavMesh() const { return placed_; }

  // One frame of movement, in three steps for all agents at once (the navigation system calls them):
  // the velocity the agent wants, the position that velocity leads to, and the move along the
  // mesh to that position once the neighbours have pushed each other apart.
  bool plan(Navigation& nav, float dt);
  Vector3 planned() const { return planned_; }
  void push(Vector3 displacement) { planned_ = planned_ + displacement; }
  void finish(Navigation& nav, float dt);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct State;
  bool place(Navigation& nav, Vector3 position);
  void planPath(Navigation& nav);
  void steer(Navigation& nav, float dt);
  Vector3 meshPosition() const;
  void writePose(float dt);

  Navigation* nav_ = nullptr;
  std::unique_ptr<State> state_;
  Vector3 destination_;
  Vector3 velocity_;
  // Where the path leads this frame, at the speed wanted; zero when the agent stands.
  Vector3 desired_;
  Vector3 override_;
  Vector3 planned_;
  Vector3 facing_;
  bool overridden_ = false;
  float remaining_ = 0;
  bool pending_ = false;
  bool hasPath_ = false;
  bool placed_ = false;
  std::uint32_t meshSeen_ = 0;
  std::uint32_t poseWritten_ = ~0u;
  Vector3 positionWritten_;
};

}  // namespace gloam
