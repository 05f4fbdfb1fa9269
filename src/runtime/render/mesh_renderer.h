#pragma once
// Draws a mesh (a primitive or a content mesh) with a material. The shared material comes from
// content; material() hands out this renderer's own copy, made on first use, so that changing
// one lamp's colour leaves the others alone.
#include <memory>

#include "runtime/render/material.h"
#include "runtime/render/mesh.h"
#include "runtime/render/renderer.h"

namespace gloam {

class SkinnedMeshRenderer;

class MeshRenderer : public Renderer {
 public:
  PrimitiveMesh primitive = PrimitiveMesh::None;
  std::shared_ptr<Mesh> meshAsset;
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;
  // Light that this renderer gives to its surroundings (stand-in for bounced light).
  Color emissiveLight = Color::black();
  float emissiveRange = 5;

  // The mesh asset, else the primitive; null when neither is set.
  const std::shared_ptr<Mesh>& mesh() const;
  void setMesh(std::shared_ptr<Mesh> mesh) {
    leaveBatch();
    meshAsset = std::move(mesh);
  }
  // This renderer's own material (a copy of the shared one).
  Material& material();
  // The material drawn with: the own copy once there is one, else the shared one.
  const Material& drawnMaterial() const;
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
  void setMaterial(std::shared_ptr<Material> material);
  Color materialColor() const override { return drawnMaterial().color(); }
  void setMaterialColor(Color c) override { material().setColor(c); }
  // Sets the light given to the surroundings, as lamps do when they switch.
  void setEmissiveLight(Color c) { emissiveLight = c; }
  // Drawn as part of a merged static batch instead of on its own.
  bool batched() const { return batched_; }
  // A merged static batch itself: its mesh is in world space, and each light is weighed at the
  // nearest point of its bounds rather than at its origin.
  bool isStaticBatch() const { return staticBatch_; }
  bool keepsObjectStill() const override { return true; }
  // This renderer as a skinned one, or null: the drawing asks of every renderer each frame.
  virtual const SkinnedMeshRenderer* skinned() const { return nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class StaticBatches;
  // Leaves a static batch before the look it was merged with changes.
  void leaveBatch();
  std::shared_ptr<Material> ownMaterial_;
  bool batched_ = false;
  bool staticBatch_ = false;
};

}  // namespace gloam
