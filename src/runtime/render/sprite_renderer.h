#pragma once
// A flat picture in the world: a quad of the object's size with a colour and an optional
// texture, turned towards the camera or fixed in the object's plane.
#include <memory>

#include "runtime/render/renderer.h"
#include "runtime/render/texture.h"

namespace gloam {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Texture> texture;
  Color color = Color::white();
  Vector2 size{1, 1};
  bool facesCamera = false;
  int sortingOrder = 0;

  Color materialColor() const override { return color; }
  void setMaterialColor(Color c) override { color = c; }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gloam
