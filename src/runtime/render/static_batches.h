#pragma once
// A level's static geometry merged at scene load, one mesh for each material and stretch of the
// level that no more lights reach than an object may have, so that a level frame costs a few draw
// calls instead of one an object. Only what cannot change
// joins: renderers of static objects (every ancestor static too) that carry, with their
// ancestors, nothing but components that keep their object still (renderers, plain colliders and
// lights; behaviours, animators, bodies, agents and controllers switch, move, fade or recolour
// what they sit on), with the shared, opaque material and no light given to the surroundings, lit by no more lights than an object may have.
// A member that is switched off or gets a material of its own leaves its batch, which is merged
// again before the next frame; the member then draws on its own.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "runtime/render/roster.h"

namespace gloam {

class Light;
class MeshRenderer;
class SceneObject;
class World;

// The matrix an object's mesh is drawn with: its world position, rotation and lossy scale.
glm::mat4 modelMatrix(const SceneObject& o);

class StaticBatches {
 public:
  StaticBatches(Roster<MeshRenderer>& renderers, const Roster<Light>& lights);
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // Replaces the batches with those of the world's current scene.
  void build(World& world, int lightLimit);
  void clear();
  // Takes a member out of its batch; it draws on its own again when `drawnAlone`.
  void release(MeshRenderer& member, bool drawnAlone);
  // Merges the batches that lost members; nothing to do in a steady frame.
  void refresh();
  int batchCount() const { return static_cast<int>(batches_.size()); }
  int memberCount() const;

 private:
  struct Batch;
  void merge(Batch& batch);

  Roster<MeshRenderer>& renderers_;
  const Roster<Light>& lights_;
  std::vector<std::unique_ptr<Batch>> batches_;
  bool dirty_ = false;
};

}  // namespace gloam
