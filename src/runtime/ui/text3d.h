#pragma once
// Text standing in the world in its object's plane, readable from the side the object faces
// away from (a viewer looking along the object's forward axis). A line is
// characterSize * fontSize / 10 world units tall.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/render/font.h"
#include "runtime/render/ui_quad.h"
#include "runtime/ui/text_alignment.h"

namespace gloam {

class Text3D : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  float fontSize = 10;
  float characterSize = 0.1f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color color = Color::white();

  void addQuads(std::vector<UiQuad>& out) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gloam
