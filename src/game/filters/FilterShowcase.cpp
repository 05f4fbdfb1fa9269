/*
 * Steps through the filters on one object and draws the current one on the main camera. Starting
 * up collects the filters and gives the camera a ShowcaseFilter that points back here. A key press
 * just moves an index, which that component looks up for each image.
 */
#include "game/filters/FilterShowcase.h"

#include "game/interaction/Interactions.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/render/graphics.h"

namespace gloam {

namespace {
// A level without a player, or a player in developer mode.
bool inDeveloperMode() {
  SceneObject* player = findWithTag("Playr");
  const Interactions* interactions = player ? player->getComponentInChildren<Interactions>(true) : nullptr;
  return !interactions || interactions->InputMode == 0;
}
}  // namespace

void FilterShowcase::onStart() {
  for (PostEffect* filter : object()->getComponents<PostEffect>()) filters_.push_back(filter);
  if (Camera* camera = Camera::main()) camera->object()->addComponent<ShowcaseFilter>()->showcase = this;
  if (label) label->text = shownName();
}

void FilterShowcase::onFrame() {
  // The key is tested first, so the player is searched for only on a press.
  if (Input::keyDown(cycleKey) && inDeveloperMode()) Next();
}

void FilterShowcase::Next() {
  // Index -1 is the plain view: three filters give -1, 0, 1, 2, -1, and none keeps it at -1.
  index_ = index_ + 1 < filterCount() ? index_ + 1 : -1;
  Log::write("Filter: " + shownName());
  if (label) label->text = shownName();
}

PostEffect* FilterShowcase::shown() const { return index_ >= 0 ? filters_[static_cast<std::size_t>(index_)].get() : nullptr; }

std::string FilterShowcase::shownName() const {
  const PostEffect* filter = shown();
  if (!filter) return "none";
  // Many filters share the class PostEffect, so the registry supplies the name.
  const TypeInfo* type = Registry::instance().typeOf(*filter);
  return type ? type->name : "?";
}

void ShowcaseFilter::onRenderImage(RenderTexture& source, RenderTexture& destination) {
  // The plain view still copies the image, or the destination would stay undrawn.
  if (PostEffect* filter = showcase ? showcase->shown() : nullptr)
    filter->onRenderImage(source, destination);
  else
    Graphics::blit(source, &destination);
}

GLOAM_REGISTER(FilterShowcase) {
  type.base<Behaviour>()
      .field("cycleKey", &FilterShowcase::cycleKey)
      .field("label", &FilterShowcase::label)
      .method("Next", &FilterShowcase::Next);
}

GLOAM_REGISTER(ShowcaseFilter) { type.base<Component>().field("showcase", &ShowcaseFilter::showcase); }

}  // namespace gloam
