#include "game/story/Stages.h"

#include <map>

#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/registry.h"
#include "runtime/core/log.h"
#include "runtime/core/world.h"
#include "runtime/services/advertising.h"

namespace gloam {

namespace {

std::map<std::string, Stages::StageScript, std::less<>>& stageScripts() {
  static std::map<std::string, Stages::StageScript, std::less<>> scripts;
  return scripts;
}

// The first component of a registered type on the object or below it (active objects only);
// looking the type up by name lets levels and builds without it simply find nothing.
Component* findComponentByTypeName(const SceneObject& root, const std::string& typeName) {
  const TypeInfo* info = Registry::instance().find(typeName);
  if (!info) return nullptr;
  Component* found = nullptr;
  root.visit(false, [&](const SceneObject& o) {
    for (const auto& c : o.components())
      if (info->isInstance(c.get())) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

EventArg difficultyArgument(int difficulty) {
  EventArg mode;
  mode.kind = EventArg::Kind::Int;
  mode.i = difficulty;
  return mode;
}

void logMissingSource(const std::string& name) { Log::write("Sound object " + name + " has no audio source"); }

// The audio source of the active object of that name, or null after the matching log line.
AudioSource* soundSource(const std::string& name) {
  SceneObject* soundObject = find(name);
  if (!soundObject) {
    Log::write("No sound object named " + name);
    return nullptr;
  }
  AudioSource* source = soundObject->getComponent<AudioSource>();
  if (!source) logMissingSource(name);
  return source;
}

}  // namespace

bool Stages::registerStageScript(const std::string& name, StageScript script) {
  stageScripts()[name] = script;
  return true;
}

bool Stages::hasStageScript(int stage) { return stage > 0 && stageScripts().contains("Stage" + std::to_string(stage)); }

void Stages::onCreate() {
  _Management = getComponent<Management>();
  if (SceneObject* settingsObject = findWithTag("Settings")) {
    _Settings = settingsObject->getComponent<Settings>();
    _AdService = findAdvertisingService(*settingsObject);
  }
}

void Stages::onStart() {
  _GoPlayer = findWithTag("Playr");
  if (_GoPlayer) {
    _Player = _GoPlayer->getComponent<Player>();
    _TouchMenu = findComponentByTypeName(*_GoPlayer, "TouchMenu");
  }
  if (!_Player) Log::write("No Player on an object tagged Playr in " + World::current().sceneName());
  startSequence(StartUp());
}

void Stages::NextStage(int stage) {
  if (stage <= 0) return;
  const auto script = stageScripts().find("Stage" + std::to_string(stage));
  if (script != stageScripts().end()) startSequence(script->second(*this));
  Log::write("Go To Stage " + std::to_string(stage));
}

void Stages::InitGhost() { CallGhost("InitGhost", difficultyArgument(_Settings ? _Settings->difficulty : 2)); }

bool Stages::UpdateGhostMode(int difficulty) { return CallGhost("UpdateMode", difficultyArgument(difficulty)); }

bool Stages::CallTouchMenu(const std::string& operation) {
  Component* menu = _TouchMenu;
  return menu && invokeMethod(*menu->object(), "TouchMenu", operation, EventArg{});
}

bool Stages::CallGhost(const std::string& operation, const EventArg& argument) {
  SceneObject* ghost = findWithTag("Ghost");
  return ghost && invokeMethod(*ghost, "Ghost", operation, argument);
}

// Frame times summed in floats can leave a fade one step short of its end when the wait that
// started beside it is over; stopped first, it cannot overwrite the exact value after this.
void Stages::setListenerAfterFade(SequenceHandle fade, float volume) {
  stopSequence(fade);
  AudioListener::setVolume(volume);
}

Sequence Stages::StartUp() {
  if (_Settings) _Settings->UpdateGraphics();
  if (_Player) _Player->ResetCamera();
  AudioListener::setVolume(0);
  const SequenceHandle fade = startSequence(FadeAudioListener(true, 0.2f));
  co_await seconds(0.2f);
  setListenerAfterFade(fade, 1);
  if (_Player) _Player->OpenEyes();
  co_await nextFrame();
}

// Runs under the player, which starts it after a fatal hit.
Sequence Stages::Death() {
  if (!_Player) co_return;
  co_await seconds(0.6f);
  _Player->BlurOn();
  co_await seconds(0.4f);
  startSequence(StartAudio("Losing", 0));
  _Player->CloseEyes();
  startSequence(FadeAudioListener(false, 1));
  co_await seconds(2);
  _Player->EnableControls();
  if (!_Settings || _Settings->useVR)
    World::current().loadScene("Level_End_Death");
  else
    CallTouchMenu("LoadDeathMenu");
  co_await nextFrame();
}

// Runs under the player, which starts it after a ghost hit that leaves it alive.
Sequence Stages::Respawn() {
  if (!_Player) co_return;
  Vector3 respawnPoint;
  if (SceneObject* point = findWithTag("RespawnPosition")) respawnPoint = point->position();
  co_await seconds(0.6f);
  _Player->BlurOn();
  co_await seconds(0.4f);
  _Player->CloseEyes();
  const SequenceHandle fadeOut = startSequence(FadeAudioListener(false, 1));
  co_await seconds(1);
  setListenerAfterFade(fadeOut, 0);
  CallGhost("ResetPosition", EventArg{});
  _Player->SetNewPosition(respawnPoint, true);
  _Player->ResetCamera();
  _Player->PlayAnimation("Idle", false);
  co_await seconds(0.5f);
  _Player->OpenEyes();
  _Player->BlurOff();
  const SequenceHandle fadeIn = startSequence(FadeAudioListener(true, 1));
  co_await seconds(1);
  setListenerAfterFade(fadeIn, 1);
  _Player->EnableControls();
  co_await nextFrame();
}

Sequence Stages::LoadLevel(std::string _Name) {
  if (_Player) _Player->CloseEyes();
  startSequence(FadeAudioListener(false, 0.1f));
  co_await seconds(1);
  World::current().loadScene(_Name);
  co_await nextFrame();
}

Sequence Stages::StartAudio(std::string name, float _Time) {
  AudioSource* source = soundSource(name);
  if (source && source->isPlaying()) {
    // A playing source is left as it is, reported like a missing one.
    logMissingSource(name);
    source = nullptr;
  }
  if (source) {
    source->stop();
    const float volume = source->volume;
    source->volume = 0;
    source->play();
    if (_Time > 0)
      startSequence(FadeAudio(source, volume, _Time));
    else
      source->volume = volume;
  }
  co_await nextFrame();
  co_await nextFrame();
}

Sequence Stages::StopAudio(std::string name, float _Time) {
  Ref<AudioSource> source = soundSource(name);
  if (source) {
    const float volume = source->volume;
    if (_Time > 0) {
      // The stop cuts a longer fade off; left running, it would keep lowering the restored volume.
      const SequenceHandle fade = startSequence(FadeAudio(source, 0, _Time));
      co_await seconds(2);
      stopSequence(fade);
    }
    if (source) {
      source->stop();
      source->volume = volume;
    }
  }
  co_await nextFrame();
  co_await nextFrame();
}

Sequence Stages::FadeAudio(Ref<AudioSource> volSource, float myValue, float myTime) {
  if (!volSource) co_return;
  if (myTime <= 0) {
    volSource->volume = myValue;
    co_return;
  }
  const float start = volSource->volume;
  for (float t = 0; t < 1; t += Time::deltaTime() / myTime) {
    volSource->volume = mathf::lerp(start, myValue, t);
    co_await nextFrame();
    if (!volSource) co_return;
  }
}

Sequence Stages::FadeAudioListener(bool enable, float myTime) {
  const float target = enable ? 1.0f : 0.0f;
  if (myTime <= 0) {
    AudioListener::setVolume(target);
    co_return;
  }
  const float start = AudioListener::volume();
  for (float t = 0; t < 1; t += Time::deltaTime() / myTime) {
    AudioListener::setVolume(mathf::lerp(start, target, t));
    co_await nextFrame();
  }
}

GLOAM_REGISTER(Stages) {
  type.base<Behaviour>().method("NextStage", &Stages::NextStage).method("InitGhost", &Stages::InitGhost);
}

}  // namespace gloam
