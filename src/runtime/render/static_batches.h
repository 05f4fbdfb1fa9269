#pragma once
// A level's static geometry merged at scene load, so that a level frame costs a few draw calls
// instead of one an object. Each material's triangles are cut into cells of a few metres (see
// mesh_cells.h) and the cells that the same static lights reach are merged into one mesh, so that
// each piece is drawn with the few lights around it (chosen by range at its nearest point), not
// with every light that reaches some part of the level, and can be culled apart from the rest. A
// cell that more lights reach than an object may have takes those that reach it most, as an
// object does. Only what cannot change
// joins: renderers of static objects (every ancestor static too) that carry, with their
// ancestors, nothing but components that keep their object still (renderers, plain colliders and
// lights; behaviours, animators, bodies, agents and controllers switch, move, fade or recolour
// what they sit on), with the shared, opaque material and no light given to the surroundings.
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
  // `lightLimit`: the most lights an object is drawn with.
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
