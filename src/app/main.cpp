// gloam: the desktop program, or a headless run for tests and tools.
#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <iostream>
#include <optional>

#include "game/autoplay/Autoplay.h"
#include "game/core/Settings.h"
#include "hash_log.h"
#include "options.h"
#include "runtime/content/schema.h"
#include "runtime/core/app.h"
#include "runtime/core/content_error.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_object.h"
#include "runtime/engine.h"
#include "runtime/input/input_system.h"
#include "runtime/input/key.h"
#include "runtime/render/render_system.h"
#include "runtime/storage/data_folder_lock.h"

#ifndef GLOAM_CONTENT_DIR
#define GLOAM_CONTENT_DIR "content"
#endif

namespace {

using namespace gloam;

int fail(const std::string& message) {
  std::cerr << "gloam: " << message << "\n";
  return 1;
}

// The settings object that the main menu would leave behind for the chosen control mode; it
// outlives the scene loads, as the menu's own does. The gamepad mode gets the mapping that the
// menu's gamepad set-up records for a standard pad: the sticks as axes, buttons 0 and 1.
void addSettingsFor(World& world, ControlMode mode) {
  // A level started alone already runs in developer mode; a main menu's settings take the flag
  // once its scene has made them (developerControlsFor).
  if (mode == ControlMode::Developer) return;
  auto object = std::make_unique<SceneObject>("Settings");
  object->setTag("Settings");
  Settings& s = *object->addComponent<Settings>();
  s.useVR = mode == ControlMode::VR || mode == ControlMode::VRTouch || mode == ControlMode::VRGamepad;
  s.useVRTouch = mode == ControlMode::VRTouch;
  s.useController = mode == ControlMode::VRGamepad;
  s.OculusVR = mode == ControlMode::Headset;
  if (s.useController) {
    s.xAxis = "Horizontal";
    s.yAxis = "Vertical";
    s.btnFire1 = static_cast<int>(Key::JoystickButton0);
    s.btnFire2 = static_cast<int>(Key::JoystickButton1);
  }
  world.addTree(std::move(object));
  // The first scene may be a level, which reads the stored levels at once.
  s.readStoredSettings();
  // On a desktop the mouse stands in for the finger on the on-screen controls.
  if (mode == ControlMode::Touch) world.system<InputSystem>()->setMouseAsTouch(true);
}

// The main menu's settings object (the first scene's) hands the keyboard and mouse to the levels of
// the standard mode.
void developerControlsFor(World& world, const Options& options) {
  if (options.mode != ControlMode::Developer) return;
  SceneObject* object = world.findWithTag("Settings");
  if (Settings* settings = object ? object->getComponent<Settings>() : nullptr) settings->developerControls = true;
}

// What takes part in every frame besides the world.
struct FrameDrivers {
  Autoplay* autoplay = nullptr;
  HashLog* hashLog = nullptr;
};

// The autoplay's input goes in before the frame reads the devices, as a backend's does.
void playFrame(World& world, const FrameDrivers& drivers, float delta) {
  if (drivers.autoplay) drivers.autoplay->beforeFrame();
  world.frame(delta);
  if (drivers.hashLog) drivers.hashLog->frameDone(world, static_cast<long>(world.clock().frameCount));
}

// Frames at a fixed 1/60 s until the limit or a quit; the same seed and input give the same run.
void runHeadless(World& world, const Options& options, const FrameDrivers& drivers) {
  const float frameTime = 1.0f / 60.0f;
  long limit = options.frames.value_or(-1);
  if (options.seconds) limit = static_cast<long>(*options.seconds * 60.0 + 0.5);
  for (long frame = 0; (limit < 0 || frame < limit) && !world.app().quitRequested; ++frame) playFrame(world, drivers, frameTime);
}

// After frame number done (counted from 1): writes the screenshot of that frame and quits.
void screenshotIfDue(World& world, const Options& options, long done) {
  if (!options.screenshot || done != *options.atFrame) return;
  if (!world.system<RenderSystem>()->saveScreenshot(*options.screenshot))
    world.app().fatalError = "cannot write the screenshot " + *options.screenshot;
  world.app().quitRequested = true;
}

// A run that ends (a quit, the time limit) before the frame of the screenshot must not pass for one
// that took it.
void checkScreenshotTaken(World& world, const Options& options, long framesRun) {
  if (options.screenshot && framesRun < *options.atFrame && world.app().fatalError.empty())
    world.app().fatalError = "the run ended after frame " + std::to_string(framesRun) + ", before --at-frame " +
                             std::to_string(*options.atFrame) + "; no screenshot was written";
}

// Frames at real time until a quit (closing the window), the frame or time limit, or the
// screenshot; paced to the target frame rate when one is set, else by the display's refresh.
void runWindowed(World& world, const Options& options, const FrameDrivers& drivers) {
  using Clock = std::chrono::steady_clock;
  long limit = options.frames.value_or(-1);
  Clock::time_point last = Clock::now(), start = last;
  long frame = 0;
  while ((limit < 0 || frame < limit) && !world.app().quitRequested) {
    Clock::time_point now = Clock::now();
    playFrame(world, drivers, std::chrono::duration<float>(now - last).count());
    last = now;
    screenshotIfDue(world, options, ++frame);
    if (options.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *options.seconds) break;
    if (int fps = world.app().targetFrameRate; fps > 0) std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
  }
  checkScreenshotTaken(world, options, frame);
}

int run(const Options& options) {
  EngineOptions engine;
  engine.content = options.content.value_or(GLOAM_CONTENT_DIR);
  engine.dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataPath();
  const storage::DataFolderLock lock(engine.dataDir);
  if (lock.state() == storage::DataFolderLock::State::TakenByAnother)
    return fail("the game is already running with the data folder " + engine.dataDir.string() +
                "; one data folder serves one running game at a time");
  engine.headless = options.headless;
  engine.seed = options.seed;

  std::ofstream logFile;
  if (options.log) {
    logFile.open(*options.log, std::ios::trunc);
    if (!logFile) return fail("cannot write the log file " + *options.log);
    Log::setSink([&](std::string_view line) { logFile << line << '\n' << std::flush; });
  }

  std::unique_ptr<World> world = createWorld(engine);
  world->system<RenderSystem>()->setDebugPhysics(options.debugPhysics);
  if (options.input) world->system<InputSystem>()->loadScript(*options.input);
  if (options.headsetEdition || options.mode)
    addSettingsFor(*world, options.headsetEdition ? ControlMode::Headset : *options.mode);
  const std::string firstScene = options.headsetEdition ? "Oculus_MainMenu" : world->settings().firstScene;
  world->loadSceneNow(options.scene.value_or(firstScene));
  developerControlsFor(*world, options);
  std::optional<Autoplay> autoplay;
  if (options.autoplay) autoplay.emplace(*world);
  HashLog hashLog;
  if (options.hashLog && !hashLog.open(*options.hashLog, options.hashObjectsAt))
    return fail("cannot write the hash log " + *options.hashLog);
  const FrameDrivers drivers{autoplay ? &*autoplay : nullptr, options.hashLog ? &hashLog : nullptr};
  if (options.headless)
    runHeadless(*world, options, drivers);
  else
    runWindowed(*world, options, drivers);
  world->quit();
  if (!world->app().fatalError.empty()) return fail(world->app().fatalError);
  return world->app().exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "gloam: " << e.what() << "\n" << usage();
    return 2;
  }
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  if (options.schema) {
    std::cout << contentSchema().dump(2) << "\n";
    return 0;
  }
  try {
    return run(options);
  } catch (const ContentError& e) {
    return fail(e.what());
  } catch (const std::exception& e) {
    // No display or no OpenGL 3.3 for the window, or a file system or memory failure.
    return fail(e.what());
  }
}
