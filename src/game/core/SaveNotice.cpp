/*
 * Turns a failed save into a line of text on its own canvas. The function from reporter filters
 * out causes already told, Show builds the objects in the current world, and the component then
 * times its own removal once it starts.
 */
#include "game/core/SaveNotice.h"

#include <memory>
#include <set>

#include "runtime/content/registry.h"
#include "runtime/core/world.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text.h"

namespace gloam {

namespace {
constexpr float kReferenceHeight = 720;
constexpr int kAboveEverything = 1000;
}  // namespace

void SaveNotice::Show(const std::string& cause) {
  World* world = World::currentOrNull();
  if (!world) return;
  auto notice = std::make_unique<SceneObject>("SaveNotice");
  Canvas& canvas = *notice->addComponent<Canvas>();
  canvas.referenceHeight = kReferenceHeight;
  canvas.sortOrder = kAboveEverything;
  auto line = std::make_unique<SceneObject>("Text");
  Text& text = *line->addComponent<Text>();
  text.text = "Progress could not be saved (" + cause + ")";
  text.fontSize = 22;
  text.alignment = TextAlignment::MiddleCenter;
  text.anchor = {0.5f, 1};
  text.pivot = {0.5f, 1};
  text.position = {0, -24};
  text.size = {1100, 40};
  // Lets presses through to whatever menu lies beneath the text.
  text.raycastTarget = false;
  notice->addComponent<SaveNotice>();
  SceneObject* added = world->addTree(std::move(notice));
  world->addTree(std::move(line), added);
  // A save just before a scene load is still told in the next scene.
  world->keepAcrossScenes(added);
}

std::function<void(std::string_view, std::string_view)> SaveNotice::reporter() {
  // The set is shared, so copies of this function remember the same causes. The key is ignored:
  // two records failing with the same fault text give one notice.
  return [told = std::make_shared<std::set<std::string, std::less<>>>()](std::string_view, std::string_view fault) {
    if (told->emplace(fault).second) Show(std::string(fault));
  };
}

void SaveNotice::onStart() {
  _Text = object()->getComponentInChildren<Text>();
  startSequence(ShowThenGo());
}

Sequence SaveNotice::ShowThenGo() {
  co_await realSeconds(showSeconds);
  destroy(object());
}

GLOAM_REGISTER(SaveNotice) { type.base<Behaviour>().field("showSeconds", &SaveNotice::showSeconds); }

}  // namespace gloam
