#pragma once
// Text standing in the world in its object's plane, readable from the side the object faces
// away from (a viewer looking along the object's forward axis). A line is
// characterSize * fontSize / 10 world units tall. The quads are laid out again only when the text,
// its looks or its object's pose have changed.
#include <cstdint>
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

 private:
  // What the quads of the last layout were made from.
  struct LaidOut {
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0, characterSize = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color;
    int layer = 0;
    std::uint32_t pose = 0;
  };
  bool laidOutAsNow(const Font& font) const;
  mutable LaidOut laidOut_;
  mutable bool laid_ = false;
  mutable std::vector<UiQuad> quads_;
};

}  // namespace gloam
