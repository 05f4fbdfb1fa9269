#include "game/core/Settings.h"

#include <cmath>

#include "game/core/EscapeRoute.h"
#include "game/core/GameSaveStore.h"
#include "game/core/PostProcessedView.h"
#include "game/core/SaveTypeSettings.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/render/quality.h"
#include "runtime/render/screen.h"
#include "runtime/services/analytics.h"

namespace gloam {

namespace {

constexpr const char* kSettingsKey = "Settings";
constexpr float kLowResolutionScale = 0.75f;
constexpr float kMinSensitivity = 0.05f;
constexpr float kMaxSensitivity = 20;

// Static objects of the game are made before the program loads its first scene, which is the
// moment the analytics service has to go off: once per run, whichever scene comes first.
[[maybe_unused]] const bool analyticsSwitchedOff = [] {
  AnalyticsOptions off;
  off.enabled = false;
  off.deviceStatistics = false;
  off.initialiseOnStartup = false;
  off.limitUserTracking = true;
  off.performanceReporting = false;
  Analytics::configure(off);
  return true;
}();

// A stored sensitivity that is not a number, or would freeze or fling the view, keeps the default.
float sensitivityOr(float stored, float fallback) {
  return std::isfinite(stored) && stored >= kMinSensitivity && stored <= kMaxSensitivity ? stored : fallback;
}

}  // namespace

Ref<Settings> Settings::_SettingsInstance;

void Settings::onCreate() {
  if (_SettingsInstance && _SettingsInstance.get() != this) {
    // The earlier instance keeps the values chosen before. Switched off, this copy gets no frame,
    // pause or quit call before it goes (it would save its default levels over the stored ones),
    // and lookups by tag no longer find it.
    object()->setActive(false);
    destroy(object());
    return;
  }
  object()->world()->keepAcrossScenes(object());
  _SettingsInstance = this;
  if (OculusVR) useVR = true;
  _InitialResolution = {Screen::width(), Screen::height(), Screen::refreshRate()};
  // Binary records and encryption are the store's only format; the password is the build's own.
  gameSaveStore().configure(SaveStoreConfig{});
  // Before the first frame of the first scene, so no frame or pause callback derives the key; the
  // menu draws meanwhile, and the stored values are read when it is done (onFrame).
  SaveStore& store = gameSaveStore();
  store.prepareKey();
  readPending_ = store.exists(kSettingsKey);
  if (store.keyReady()) readStoredSettings();
  Log::write("Path : " + App::persistentDataPath().string());
}

void Settings::readStoredSettings() {
  if (!readPending_) return;
  readPending_ = false;
  LoadSettings();
}

void Settings::LoadSettings() {
  SaveStore& store = gameSaveStore();
  if (!store.exists(kSettingsKey)) return;
  if (const auto record = store.load<SaveTypeSettings>(kSettingsKey)) {
    graphics = record->_Graphics;
    difficulty = record->_Difficulty;
    adConsentAsked = record->_AdConsentAsked;
    personalisedAds = record->_PersonalisedAds;
    reduceFlashing = record->_ReduceFlashing;
    mouseSensitivity = sensitivityOr(record->_MouseSensitivity, mouseSensitivity);
    touchSensitivity = sensitivityOr(record->_TouchSensitivity, touchSensitivity);
  }
}

void Settings::SaveSettings() {
  // Never the defaults over the stored values.
  readStoredSettings();
  SaveTypeSettings record;
  record._Graphics = graphics;
  record._Difficulty = difficulty;
  record._AdConsentAsked = adConsentAsked;
  record._PersonalisedAds = personalisedAds;
  record._ReduceFlashing = reduceFlashing;
  record._MouseSensitivity = mouseSensitivity;
  record._TouchSensitivity = touchSensitivity;
  gameSaveStore().save(kSettingsKey, record);
}

void Settings::UpdateGraphics() {
  if (Quality::level() != graphics - 1) Quality::setLevel(graphics - 1, true);
  if (SceneObject* playerObject = findWithTag("Playr")) {
    if (PostProcessedView* player = playerObject->getComponent<PostProcessedView>()) {
      if (graphics == 1 || useVR)
        player->DisablePostProcessing();
      else
        player->EnablePostProcessing();
    }
  }
  // A desktop window belongs to the player, who may have resized it or left full screen: its
  // size and mode stay. The resolution rule is the phones' (and the headless runs').
  if (App::platform() == "desktop" && !App::headless()) return;
  const Resolution& initial = _InitialResolution;
  if (graphics == 1 && !useVR) {
    // A width other than the initial one means the resolution is already reduced.
    if (Screen::width() != initial.width) return;
    Screen::setResolution(static_cast<int>(std::lround(kLowResolutionScale * initial.width)),
                          static_cast<int>(std::lround(kLowResolutionScale * initial.height)), true, initial.refreshRate);
  } else {
    if (Screen::width() == initial.width) return;
    Screen::setResolution(initial.width, initial.height, true, initial.refreshRate);
  }
}

bool Settings::ReduceFlashing() { return _SettingsInstance && _SettingsInstance->reduceFlashing; }
float Settings::MouseSensitivity() { return _SettingsInstance ? _SettingsInstance->mouseSensitivity : 1; }
float Settings::TouchSensitivity() { return _SettingsInstance ? _SettingsInstance->touchSensitivity : 1; }

void Settings::onFrame() {
  if (readPending_ && gameSaveStore().keyReady()) readStoredSettings();
  if (Input::keyDown(Key::Escape) && !OculusVR && !offerEscape()) App::quit();
}

void Settings::onPause(bool paused) {
  if (paused) SaveSettings();
}

void Settings::onQuit() { SaveSettings(); }

GLOAM_REGISTER(Settings) {
  type.base<Behaviour>()
      .field("OculusVR", &Settings::OculusVR)
      .field("useVR", &Settings::useVR)
      .field("useController", &Settings::useController)
      .field("useVRTouch", &Settings::useVRTouch)
      .field("xAxis", &Settings::xAxis)
      .field("yAxis", &Settings::yAxis)
      .field("xAxisInv", &Settings::xAxisInv)
      .field("yAxisInv", &Settings::yAxisInv)
      .field("btnFire1", &Settings::btnFire1)
      .field("btnFire2", &Settings::btnFire2)
      .field("btnUp", &Settings::btnUp)
      .field("btnDown", &Settings::btnDown)
      .field("btnLeft", &Settings::btnLeft)
      .field("btnRight", &Settings::btnRight)
      .field("loadNextStage", &Settings::loadNextStage)
      .field("difficulty", &Settings::difficulty)
      .field("graphics", &Settings::graphics)
      .field("reduceFlashing", &Settings::reduceFlashing)
      .field("_SavegameSlot", &Settings::_SavegameSlot)
      .field("actStage", &Settings::actStage)
      .field("_Ammunition", &Settings::_Ammunition)
      .field("adConsentAsked", &Settings::adConsentAsked)
      .field("personalisedAds", &Settings::personalisedAds)
      .field("mouseSensitivity", &Settings::mouseSensitivity)
      .field("touchSensitivity", &Settings::touchSensitivity)
      .method("LoadSettings", &Settings::LoadSettings)
      .method("SaveSettings", &Settings::SaveSettings)
      .method("UpdateGraphics", &Settings::UpdateGraphics);
}

}  // namespace gloam
