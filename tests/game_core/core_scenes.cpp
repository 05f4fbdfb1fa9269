/*
 * Builds level descriptions as JSON, serves them to a test world as its scenes and steps that
 * world through game time. The object builders return plain data; real objects come into being
 * when the scene source runs, which happens for the first load and again whenever the game loads a
 * level during a test. The lookups search the world at the time of the call, so pointers have to
 * be fetched anew after a scene change. The probe stages are registered with the director's class,
 * not with a world.
 */
#include "game_core/core_scenes.h"

#include "game/core/Settings.h"
#include "game/interaction/Interactions.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "game/story/Stages.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/log.h"

namespace gloam::test {

json settingsObject(const json& fields) {
  // Brace depth decides the JSON type: a list made up of string-led pairs becomes an object, so an
  // array holding one object needs a further pair of braces around it.
  return {{"name", "Settings"}, {"tag", "Settings"}, {"components", {{{"type", "Settings"}, {"fields", fields}}}}};
}

json managementObject(int stage, bool loadable) {
  return {{"name", "Management"},
          {"tag", "Management"},
          {"components",
           {{{"type", "Management"}, {"fields", {{"Stage", stage}, {"loadableStage", loadable}}}}, {{"type", "Stages"}}}}};
}

json playerObject() {
  json camera = {{"name", "Camera"},
                 {"tag", "MainCamera"},
                 {"components",
                  {{{"type", "Camera"}, {"fields", {{"postProcessing", true}}}},
                   {{"type", "ScreenFader"}, {"fields", {{"fadeOnStart", false}}}}}}};
  json eyes = {{"name", "Eyes"}, {"position", {0, 1.6, 0}}, {"children", {camera}}};
  json head = {{"name", "Head"}, {"children", {eyes}}};
  json body = {{"name", "Body"}, {"children", {head}}};
  json interactions = {{"name", "Interactions"},
                       {"components", {{{"type", "Interactions"}, {"fields", {{"InputMode", -1}}}}}}};
  return {{"name", "Player"},
          {"tag", "Playr"},
          {"components", {{{"type", "Player"}}}},
          {"children", {body, interactions, {{"name", "WatchArm"}, {"children", {{{"name", "WatchSlot"}}}}}}}};
}

// The source does not play on load, so a test that finds it playing knows that something started
// it.
json soundObject(const std::string& name, float volume) {
  return {{"name", name},
          {"components", {{{"type", "AudioSource"}, {"fields", {{"volume", volume}, {"playOnAwake", false}, {"loop", true}}}}}}};
}

json sceneOf(std::initializer_list<json> objects) {
  // Starting from an explicit array makes an empty scene hold an empty list instead of null.
  json list = json::array();
  for (const json& o : objects) list.push_back(o);
  return {{"objects", list}};
}

void useScenes(TestWorld& w, const std::map<std::string, json>& scenes, const std::string& first) {
  ContentLibrary& library = w.content();
  // The scenes are captured by copy because later loads call this after the caller's temporary map
  // is gone. The library is captured by reference and belongs to the same world.
  w->setSceneSource([&library, scenes](const std::string& name) {
    const auto scene = scenes.find(name);
    auto built = library.loadObjects(scene == scenes.end() ? sceneOf({}) : scene->second, name);
    // Sound objects get a clip, as content would give them.
    for (const auto& root : built)
      for (AudioSource* source : root->getComponentsInChildren<AudioSource>(true)) source->clip = longClip();
    return built;
  });
  w->loadSceneNow(first);
}

Settings* settingsIn(TestWorld& w) { return w->findComponent<Settings>(); }
Management* managementIn(TestWorld& w) { return w->findComponent<Management>(); }
Stages* stagesIn(TestWorld& w) { return w->findComponent<Stages>(); }
Player* playerIn(TestWorld& w) { return w->findComponent<Player>(); }

// Null means either that no such object exists or that it has no audio source.
AudioSource* sourceOf(TestWorld& w, const std::string& name) {
  SceneObject* o = w->find(name);
  return o ? o->getComponent<AudioSource>() : nullptr;
}

int inputModeIn(TestWorld& w) { return w->findComponent<Interactions>()->InputMode; }

std::shared_ptr<AudioClip> longClip() {
  static const std::shared_ptr<AudioClip> clip = [] {
    auto c = std::make_shared<AudioClip>();
    c->name = "hum";
    c->sampleRate = 8000;
    c->samples.assign(8000 * 60, 0);
    return c;
  }();
  return clip;
}

namespace {
// The number is a template argument so that each stage is a separate plain function that knows its
// own name. `co_return` makes it a coroutine that ends without waiting.
template <int N>
Sequence probeStage(Stages& director) {
  Log::write("Stage" + std::to_string(N) + " ran");
  if (Management* m = director._Management) m->Save();
  co_return;
}

template <int... N>
void registerAll(std::integer_sequence<int, N...>) {
  (Stages::registerStageScript("Stage" + std::to_string(500 + N), &probeStage<500 + N>), ...);
}
}  // namespace

void registerProbeStages() {
  // The static's initialiser does the registering, so repeated calls from several tests register
  // the stages once per process.
  static const bool once = (registerAll(std::make_integer_sequence<int, 20>{}), true);
  (void)once;
}

// The 1e-9 margin avoids an extra frame when the summed time falls a hair short of the end. Game
// time must be advancing, or the loop does not finish.
void runFor(TestWorld& w, double seconds) {
  const double end = w->clock().time + seconds;
  while (w->clock().time + 1e-9 < end) w.frames(1);
}

}  // namespace gloam::test
