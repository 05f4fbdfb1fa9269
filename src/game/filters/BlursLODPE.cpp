#include "game/filters/BlursLODPE.h"

#include <string>

#include "runtime/render/graphics.h"

namespace gloam {

void BlursLODPE::onCreate() {
  static int instances = 0;
  instance_ = ++instances;
}

void BlursLODPE::makeTextures(const RenderTexture& like) {
  auto make = [&](const char* name) {
    return std::make_shared<RenderTexture>(like.width(), like.height(), like.depthBits(), like.format(), true,
                                           name + std::to_string(instance_));
  };
  _reflectionTexture1 = make("__MirrorReflection1");
  _reflectionTexture2 = make("__MirrorReflection2");
}

// Odd passes write texture 1 (the first from the source, later ones from texture 2), even passes
// copy texture 1 into texture 2. With no pass at all the source goes through unchanged: the
// textures hold nothing yet. A new screen size makes the textures anew at that size.
void BlursLODPE::draw(RenderTexture& source, RenderTexture& destination, Material& material) {
  const bool sized = _reflectionTexture1 && _reflectionTexture1->width() == source.width() &&
                     _reflectionTexture1->height() == source.height();
  if (!_reflectionTexture1 || !_reflectionTexture2 || !sized) makeTextures(source);
  const int iterations = value<int>("Iterations");
  if (iterations <= 0) {
    Graphics::blit(source, &destination);
    return;
  }
  const bool numbered = Shader->hasProperty("_CustomFloatParam1");
  for (int i = 1; i <= iterations; ++i) {
    if (numbered) material.setFloat("_CustomFloatParam1", static_cast<float>(i));
    const bool odd = i % 2 == 1;
    const RenderTexture& from = odd ? (i == 1 ? source : *_reflectionTexture2) : *_reflectionTexture1;
    RenderTexture& to = odd ? *_reflectionTexture1 : *_reflectionTexture2;
    Graphics::blit(from, to, material);
    to.generateMips();
  }
  Graphics::blit(iterations % 2 == 1 ? *_reflectionTexture1 : *_reflectionTexture2, destination, material);
}

}  // namespace gloam
