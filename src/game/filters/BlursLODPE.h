#pragma once
// A blur in several passes: each pass copies the picture between two intermediate textures
// through the shader, which reads their mipmaps at level `Lod`; the pass number reaches the
// shader as "_CustomFloatParam1". Its fields are those of its row of the filter table.
#include <memory>

#include "game/filters/FilterTable.h"
#include "game/filters/PostEffect.h"
#include "runtime/render/material.h"
#include "runtime/render/render_texture.h"

namespace gloam {

class BlursLODPE : public PostEffect {
 public:
  explicit BlursLODPE(const FilterRow& row) : PostEffect(row) {}

  const std::shared_ptr<RenderTexture>& reflectionTexture1() const { return _reflectionTexture1; }
  const std::shared_ptr<RenderTexture>& reflectionTexture2() const { return _reflectionTexture2; }

 protected:
  void onCreate() override;
  void draw(RenderTexture& source, RenderTexture& destination, Material& material) override;

 private:
  void makeTextures(const RenderTexture& like);

  std::shared_ptr<RenderTexture> _reflectionTexture1;
  std::shared_ptr<RenderTexture> _reflectionTexture2;
  int instance_ = 0;
};

}  // namespace gloam
