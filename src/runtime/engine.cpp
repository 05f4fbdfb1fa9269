#include "runtime/engine.h"

#include "runtime/animation/animation_system.h"
#include "runtime/audio/audio_system.h"
#include "runtime/content/library.h"
#include "runtime/core/random.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_world.h"
#include "runtime/input/input_system.h"
#include "runtime/input/sdl_library.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screen.h"
#include "runtime/render/window.h"
#include "runtime/ui/pointer_feed.h"
#include "runtime/ui/ui_system.h"
#include "runtime/xr/xr_system.h"

namespace gloam {
namespace {
// The window pumps SDL's events; input reads every one of them, gamepads and sensors included.
void connectWindow(RenderSystem& render, InputSystem& input) {
  sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  render.addEventListener([&input](const SDL_Event& e) { input.handleEvent(e); });
  input.setScreenSize(Screen::width(), Screen::height());
}
}  // namespace

std::unique_ptr<World> createWorld(const EngineOptions& options) {
  auto world = std::make_unique<World>();
  world->app().headless = options.headless;
  world->app().dataPath = options.dataDir;
  Random::seed(options.seed);
  world->addSystem<ContentLibrary>(*world, options.content);
  // Physics is real in every run, headless too: the game's rays and triggers decide what happens.
  world->addSystem<PhysicsWorld>(*world);
  world->addSystem<Navigation>(*world);
  // The interface lays out its quads before the renderer draws them; the window's events are
  // read before input looks at them. Headless worlds keep every render state without drawing.
  world->addSystem<UiSystem>(*world);
  if (options.headless)
    world->addSystem<RenderSystem>(*world);
  else
    world->addSystem<RenderSystem>(*world, std::make_unique<Window>(1280, 720, "Gloam"));
  // Input forms the frame's state before any behaviour runs; XR reads it for the head and controller.
  auto& input = world->addSystem<InputSystem>();
  world->addSystem<XRSystem>(&input);
  world->addSystem<PointerFeed>(input, *world->system<UiSystem>());
  if (!options.headless) connectWindow(*world->system<RenderSystem>(), input);
  // Headless runs keep the sound state without a device; a window falls back to it without one.
  world->addSystem<AudioSystem>(*world, options.headless ? makeNullAudioDevice() : makeOpenAlDevice());
  world->addSystem<AnimationSystem>();
  return world;
}

}  // namespace gloam
