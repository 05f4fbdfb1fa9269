#pragma once
// Full-screen passes: copies an image into a render texture (null: the screen image) through a
// material whose shader is a full-screen pass; without a material a plain copy.
namespace gloam {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  static void blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);
  static void blit(const Texture& source, RenderTexture& destination, const Material& material) {
    blit(source, &destination, &material);
  }
};

}  // namespace gloam
