/*
 * Settles what a renderer draws: its own material before the shared one, a mesh asset before a
 * primitive. Both ways of changing the material leave the static batch first.
 */
#include "runtime/render/mesh_renderer.h"

#include "runtime/render/render_system.h"
#include "runtime/render/static_batches.h"

namespace gloam {

const std::shared_ptr<Mesh>& MeshRenderer::mesh() const {
  return meshAsset ? meshAsset : Mesh::primitive(primitive);
}

Material& MeshRenderer::material() {
  // The first call makes the private copy, even for a caller that only reads; drawnMaterial makes
  // none.
  if (!ownMaterial_) {
    leaveBatch();
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownMaterial_->name += " (Instance)";
  }
  return *ownMaterial_;
}

const Material& MeshRenderer::drawnMaterial() const {
  static const Material fallback;
  if (ownMaterial_) return *ownMaterial_;
  return sharedMaterial ? *sharedMaterial : fallback;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  leaveBatch();
  ownMaterial_ = std::move(material);
}

void MeshRenderer::leaveBatch() {
  // Does nothing for a renderer that is not batched.
  if (RenderSystem* r = batched_ ? RenderSystem::of(object()->world()) : nullptr) r->staticBatches().release(*this, true);
}

}  // namespace gloam
