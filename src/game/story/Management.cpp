#include "game/story/Management.h"

#include "game/core/EscapeRoute.h"
#include "game/core/GameSaveStore.h"
#include "game/core/SaveTypeGame.h"
#include "game/core/SaveTypePlayer.h"
#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/SaveSlots.h"
#include "game/story/Stages.h"
#include "runtime/content/registry.h"
#include "runtime/core/app.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/input/input.h"
#include "runtime/xr/xr.h"

namespace gloam {

namespace {

struct ControlMode {
  const char* device;
  bool vr;
  // Null for the flag combination that no menu produces.
  void (Player::*initialise)();
};

// The first row of the control-mode table that the flags match.
ControlMode controlModeFor(const Settings& s) {
  if (s.OculusVR) return {"oculus", true, &Player::InitControlsOculusVR};
  if (!s.useVR && s.developerControls) return {"", false, &Player::InitControlsDeveloper};
  if (!s.useVR) return {"", false, s.useController ? nullptr : &Player::InitControlsTouchscreen};
  if (s.useController) return {"cardboard", true, &Player::InitControlsVRGamepad};
  return {"cardboard", true, s.useVRTouch ? &Player::InitControlsVRTouch : &Player::InitControlsVR};
}

}  // namespace

void Management::onCreate() {
  // Menus of the previous scene may have left time nearly stopped.
  Time::setTimeScale(1);
  if (SceneObject* playerObject = findWithTag("Playr")) _Player = playerObject->getComponent<Player>();
  _Stages = getComponent<Stages>();
  if (SceneObject* settingsObject = findWithTag("Settings")) _Settings = settingsObject->getComponent<Settings>();
  Log::write(World::current().app().contentPath.string());
  if (!_Player) Log::write("No Player on an object tagged Playr in " + World::current().sceneName());
  if (!_Stages) Log::write("No Stages beside Management in " + World::current().sceneName());
}

void Management::onStart() {
  if (!_Settings) {
    Log::write("DevMode");
    _DevMode = true;
    if (_Player) _Player->InitControlsDeveloper();
    if (_Stages) _Stages->NextStage(Stage);
    return;
  }
  InitializeGame();
  _DevMode = false;
}

void Management::InitializeGame() {
  Settings& settings = *_Settings;
  const ControlMode mode = controlModeFor(settings);
  startSequence(LoadDevice(mode.device, mode.vr));
  if (_Player && mode.initialise) (_Player.get()->*mode.initialise)();
  if (Stage <= 0) return;
  if (!settings.loadNextStage || !loadableStage) {
    if (settings.actStage > 0) Stage = settings.actStage + 1;
    GoToStage(Stage);
    return;
  }
  Load();
  settings.loadNextStage = false;
}

Sequence Management::LoadDevice(std::string newDevice, bool vr) {
  if (XR::loadedDeviceName() != newDevice) {
    XR::loadDevice(newDevice);
    co_await nextFrame();
    XR::setEnabled(vr);
    Log::write("Loaded " + newDevice);
    co_await nextFrame();
  }
  co_await nextFrame();
}

void Management::GoToStage(int nextStage) {
  Stage = nextStage;
  if (_Settings) _Settings->actStage = Stage;
  if (_Stages) _Stages->NextStage(Stage);
}

void Management::GoToNextStage() { GoToStage(Stage + 1); }

void Management::Save() {
  if (!loadableStage || _DevMode || !_Settings || !_Player) return;
  const SceneObject& playerObject = *_Player->object();
  SaveTypePlayer player;
  player._PlayerPosition = playerObject.position();
  if (const SceneObject* body = playerObject.findChild("Body")) player._BodyRotation = body->eulerAngles();
  // The head that carries the view, as the player finds it: beside "Body" in the player template.
  if (const SceneObject* head = _Player->_HeadTransform) player._HeadRotation = head->eulerAngles();
  player.HP = _Player->HP;

  const std::tm now = saveClockNow();
  SaveTypeGame game;
  game._Scene = World::current().sceneName();
  game._Stage = Stage;
  game._Date = saveDate(now);
  game._Time = saveTime(now);

  SaveStore& store = gameSaveStore();
  const int slot = _Settings->_SavegameSlot;
  // A refusal is told by the store (its log line and the notice on the screen); both records go
  // on being tried, so that the slot's date and stage are kept whenever they can be.
  const bool playerSaved = store.save(slotKey(slot, "/Player"), player);
  const bool gameSaved = store.save(slotKey(slot, "/SaveGame"), game);
  if (playerSaved && gameSaved) Log::write("Saved!");
}

void Management::Load() {
  if (!loadableStage || _DevMode || !_Settings) return;
  const int slot = _Settings->_SavegameSlot;
  const auto game = slotGame(slot);
  if (!game) {
    // The callers check that the record exists; it can still have gone since, or the store found
    // the file damaged and moved it aside. The level then plays from its own start.
    Log::write("Cant load Savegame, no readable record under " + slotKey(slot, "/SaveGame") +
               "; starting the scene's own stage " + std::to_string(Stage));
    if (Stage > 0) GoToStage(Stage);
    return;
  }
  if (game->_Scene != World::current().sceneName()) {
    Log::write("Cant load Savegame, wrong scene. Savegame is Scene:" + game->_Scene);
    return;
  }
  if (const auto player = gameSaveStore().load<SaveTypePlayer>(slotKey(slot, "/Player")); player && _Player)
    _Player->HP = player->HP;
  GoToStage(game->_Stage);
  Log::write("Loaded!");
}

// The settings object answers Escape; a level started alone has none, and the player must still
// be able to leave.
void Management::onFrame() {
  if (_DevMode && Input::keyDown(Key::Escape) && !offerEscape()) App::quit();
}

void Management::onPause(bool paused) {
  if (paused && loadableStage) Log::write("Paused");
}

GLOAM_REGISTER(Management) {
  type.base<Behaviour>()
      .field("Stage", &Management::Stage)
      .field("loadableStage", &Management::loadableStage)
      .method("GoToStage", &Management::GoToStage)
      .method("GoToNextStage", &Management::GoToNextStage)
      .method("Save", &Management::Save)
      .method("Load", &Management::Load);
}

}  // namespace gloam
