// The static short forms of the screen, quality and full-screen passes, acting on the current
// world's renderer. Without one (a world built by hand) they keep nothing and draw nothing.
#include "runtime/render/graphics.h"
#include "runtime/render/quality.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"

namespace gloam {

int Screen::width() {
  RenderSystem* r = RenderSystem::current();
  return r ? r->screenWidth() : 0;
}
int Screen::height() {
  RenderSystem* r = RenderSystem::current();
  return r ? r->screenHeight() : 0;
}
bool Screen::fullScreen() {
  RenderSystem* r = RenderSystem::current();
  return r && r->fullScreen();
}
int Screen::refreshRate() {
  RenderSystem* r = RenderSystem::current();
  return r ? r->refreshRate() : 0;
}
void Screen::setResolution(int width, int height, bool fullScreen, int refreshRate) {
  if (RenderSystem* r = RenderSystem::current()) r->setResolution(width, height, fullScreen, refreshRate);
}

int Quality::level() {
  RenderSystem* r = RenderSystem::current();
  return r ? r->quality().level : 0;
}
void Quality::setLevel(int level, bool applyExpensive) {
  if (RenderSystem* r = RenderSystem::current()) r->setQualityLevel(level, applyExpensive);
}

void Graphics::blit(const Texture& source, RenderTexture* destination, const Material* material) {
  if (RenderSystem* r = RenderSystem::current()) r->blit(source, destination, material);
}

}  // namespace gloam
