#pragma once
// A picture widget: a texture (or plain colour) tinted by the widget colour.
#include <memory>

#include "runtime/render/texture.h"
#include "runtime/ui/widget.h"

namespace gloam {

class Picture : public Widget {
 public:
  std::shared_ptr<Texture> texture;
  void addQuads(std::vector<UiQuad>& out) const override;
};

}  // namespace gloam
