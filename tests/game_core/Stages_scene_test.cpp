// The stage director: its start-up, death, respawn and level-loading sequences with their
// timings, and the sound helpers.
#include <gtest/gtest.h>

#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/story/Management.h"
#include "game/story/Stages.h"
#include "game_core/core_scenes.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/field_types.h"
#include "runtime/content/registry.h"
#include "runtime/render/camera.h"
#include "runtime/render/quality.h"
#include "runtime/xr/screen_fader.h"

namespace gloam::test {
namespace {

// Each test builds a small JSON level, loads it into a fresh world, starts one of the director's
// sequences and steps game time to points just before and just after each expected change. Between
// steps it reads the listener volume, the camera blur, the screen fader, the sound sources and the
// player. The listener volume, quality level and type registry are reached through static calls
// rather than through the world. The sound-helper tests share a fixture that first lets the
// start-up sequence finish, so its fade cannot mix with the one under test.
constexpr float kQuarter = 0.25f;

ScreenFader& eyesOf(TestWorld& w) { return *w->findWithTag("MainCamera")->getComponent<ScreenFader>(); }
Camera& cameraOf(TestWorld& w) { return *w->findWithTag("MainCamera")->getComponent<Camera>(); }

// A null `settings` leaves the settings object out altogether, while an empty JSON object adds one
// that sets no fields; the death test depends on that difference. "Silent" has no components, so
// it can be found by name but yields no audio source.
json levelWith(std::initializer_list<json> extra, const json& settings = json()) {
  json objects = json::array({managementObject(0), playerObject(), soundObject("Music1", 0.8f), soundObject("Losing", 0.6f),
                              {{"name", "Silent"}}});
  if (!settings.is_null()) objects.push_back(settingsObject(settings));
  for (const json& o : extra) objects.push_back(o);
  return {{"objects", objects}};
}

// The head is turned and the volume set to 0.5 before the first frame, so the values read after it
// must come from the start-up sequence: yaw goes to 0, pitch stays at 10 and the volume drops to
// 0.
TEST(Stages, StartUpAppliesGraphicsResetsTheCameraAndFadesSoundAndViewIn) {
  TestWorld w;
  useScenes(w, {{"Level_1", levelWith({}, {{"graphics", 1}})}}, "Level_1");
  SceneObject* head = w->findWithTag("Playr")->findChild("Body/Head");
  head->setLocalEulerAngles({10, 40, 0});
  AudioListener::setVolume(0.5f);

  w.frames(1);
  const double started = w->clock().time;
  EXPECT_EQ(Quality::level(), 0);
  EXPECT_NEAR(head->localEulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(head->localEulerAngles().x, 10, 1e-3);
  EXPECT_EQ(AudioListener::volume(), 0);
  float last = 0;
  // The 1e-6 allowance keeps rounding in the summed frame times from adding a frame past 0.2 s. At
  // 1/60 s a frame the loop runs 12 times.
  while (w->clock().time - started < 0.2 - 1e-6) {
    EXPECT_EQ(eyesOf(w).fadeTime, 2.0f) << "eyes still shut at " << w->clock().time - started;
    w.frames(1);
    // The frame that reaches 0.2 s is left out here, because the volume may then already be 1; it
    // is checked after the loop.
    if (w->clock().time - started < 0.2 - 1e-6) {
      EXPECT_GT(AudioListener::volume(), last);
      EXPECT_LT(AudioListener::volume(), 1);
      last = AudioListener::volume();
    }
  }
  EXPECT_NEAR(AudioListener::volume(), 1, 1e-3);
  EXPECT_EQ(eyesOf(w).fadeTime, 1.0f) << "the view opens over 1 s";
  w.frames(2);
  EXPECT_EQ(AudioListener::volume(), 1);
}

struct DeathRow {
  const char* mode;
  json settings;  // null: developer mode
  bool endScene;
};

TEST(Stages, DeathEndsInTheDeathMenuOnTouchscreensAndInTheEndSceneElsewhere) {
  const DeathRow rows[] = {
      {"touchscreen", json::object(), false},
      {"VR", {{"useVR", true}}, true},
      {"developer", json(), true},
  };
  for (const DeathRow& row : rows) {
    SCOPED_TRACE(row.mode);
    TestWorld w;
    useScenes(w, {{"Level_1", levelWith({}, row.settings)}}, "Level_1");
    runFor(w, 0.5);
    Player& player = *playerIn(w);
    player.startSequence(stagesIn(w)->Death());

    runFor(w, 0.55);
    EXPECT_FALSE(cameraOf(w).blur);
    runFor(w, 0.1);
    EXPECT_TRUE(cameraOf(w).blur) << "blurred at 0.6 s";
    runFor(w, 0.3);
    EXPECT_FALSE(sourceOf(w, "Losing")->isPlaying());
    EXPECT_EQ(AudioListener::volume(), 1);
    runFor(w, 0.1);
    EXPECT_TRUE(sourceOf(w, "Losing")->isPlaying()) << "the losing sound starts at 1 s, at once";
    EXPECT_FLOAT_EQ(sourceOf(w, "Losing")->volume, 0.6f);
    EXPECT_LT(AudioListener::volume(), 1);
    EXPECT_GT(eyesOf(w).alpha(), 0) << "the eyes close";
    // Cleared by hand so that a true value after 3 s can only have been set again since this
    // point.
    player.isMoving = false;
    runFor(w, 1.9);
    EXPECT_EQ(w->sceneName(), "Level_1");
    EXPECT_FALSE(player.isMoving);
    runFor(w, 0.1);
    // "Level_End_Death" is not among the scenes passed to `useScenes`, so it loads as an empty
    // scene under that name.
    EXPECT_EQ(w->sceneName(), row.endScene ? "Level_End_Death" : "Level_1");
    // `player` refers to an object of Level_1, so it is read again only in the row that stays in
    // that level.
    if (!row.endScene) {
      EXPECT_TRUE(player.isMoving) << "controls given back over the frozen level";
    }
  }
}

// The checks fall at 0.65, 1.95, 2.05, 2.55, 3.45 and 3.55 s after the start, around the move at 2
// s, the sound's return at 2.5 s and the controls at 3.5 s. The row without a respawn point also
// carries an object tagged as the ghost but lacking its component.
TEST(Stages, RespawnMovesThePlayerToTheRespawnPointOrTheOrigin) {
  const json respawnPoint = {{"name", "Respawn"}, {"tag", "RespawnPosition"}, {"position", {3, 1, 4}}};
  const json ghostWithoutBehaviour = {{"name", "Ghost"}, {"tag", "Ghost"}};
  for (bool withPoint : {true, false}) {
    SCOPED_TRACE(withPoint ? "respawn point" : "no respawn point");
    TestWorld w;
    useScenes(w, {{"Level_2", withPoint ? levelWith({respawnPoint}, json::object()) : levelWith({ghostWithoutBehaviour}, json::object())}},
              "Level_2");
    runFor(w, 0.5);
    Player& player = *playerIn(w);
    // This position differs from both possible destinations in all three coordinates, so a move
    // that left one axis alone would show.
    player.object()->setPosition({9, 2, 9});
    w.log.clear();
    player.startSequence(stagesIn(w)->Respawn());

    runFor(w, 0.65);
    EXPECT_TRUE(cameraOf(w).blur);
    runFor(w, 1.3);
    EXPECT_EQ(player.object()->position(), Vector3(9, 2, 9));
    EXPECT_EQ(eyesOf(w).fadeTime, 1.0f);
    runFor(w, 0.1);
    EXPECT_EQ(player.object()->position(), withPoint ? Vector3(3, 1, 4) : Vector3(0, 0, 0)) << "height included";
    EXPECT_LT(AudioListener::volume(), 0.05f);
    player.isMoving = false;
    runFor(w, 0.5);
    EXPECT_GT(AudioListener::volume(), 0) << "sound fades back in from 2.5 s";
    EXPECT_LT(AudioListener::volume(), 1);
    runFor(w, 0.9);
    EXPECT_FALSE(player.isMoving);
    runFor(w, 0.1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(player.isMoving) << "controls back at 3.5 s";
    // An object without the ghost's behaviour is skipped silently; until the type exists, the call
    // by name says so.
    const bool silent = withPoint || Registry::instance().find("Ghost");
    EXPECT_EQ(w.log.lines(), silent ? std::vector<std::string>{}
                                    : std::vector<std::string>{"Cannot call Ghost.ResetPosition on Ghost: no such type"});
  }
}

// The fade ends at a volume of 1/6 instead of 0, since its last step is not written. The scene
// checks at 0.95 and 1.05 s bracket the load at 1 s.
TEST(Stages, LoadLevelClosesTheEyesFadesTheSoundAndLoadsAfterOneSecond) {
  TestWorld w;
  useScenes(w, {{"Level_1", levelWith({}, json::object())}, {"Level_2", sceneOf({})}}, "Level_1");
  runFor(w, 0.5);
  stagesIn(w)->startSequence(stagesIn(w)->LoadLevel("Level_2"));
  runFor(w, 0.15);
  // Six frames of 1/60 s: the last volume set is the one at t = 5/6.
  EXPECT_NEAR(AudioListener::volume(), 1.0f / 6, 1e-4);
  EXPECT_GT(eyesOf(w).alpha(), 0);
  runFor(w, 0.8);
  EXPECT_EQ(w->sceneName(), "Level_1");
  runFor(w, 0.1);
  EXPECT_EQ(w->sceneName(), "Level_2");
}

// Half a second outlasts the 0.2 s start-up fade, so the listener volume is at rest when a test
// begins. The log is cleared last, which lets tests compare its whole content. Both pointers
// belong to the loaded level and hold only while it stays loaded.
class SoundHelpers : public testing::Test {
 protected:
  void SetUp() override {
    useScenes(w, {{"Level_1", levelWith({}, json::object())}}, "Level_1");
    runFor(w, 0.5);
    stages = stagesIn(w);
    music = sourceOf(w, "Music1");
    w.log.clear();
  }
  TestWorld w;
  Stages* stages = nullptr;
  AudioSource* music = nullptr;
};

// The sequence runs up to its first wait inside `startSequence`, so the source already plays at
// volume 0 before a frame has passed. Quarter-second steps then give 0.8 * 0.25 = 0.2, 0.4 and
// 0.6; the step that would write 0.8 ends the fade instead, and the volume stays at 0.6.
TEST_F(SoundHelpers, StartAudioFadesInToTheContentVolumeStoppingJustShort) {
  stages->startSequence(stages->StartAudio("Music1", 1));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 0);
  for (float expected : {0.2f, 0.4f, 0.6f, 0.6f, 0.6f}) {
    w.frames(1, kQuarter);
    EXPECT_FLOAT_EQ(music->volume, expected);
  }
  EXPECT_TRUE(w.log.lines().empty());
}

TEST_F(SoundHelpers, StartAudioWithoutFadeAndTheCasesItSkips) {
  stages->startSequence(stages->StartAudio("Music1", 0));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.8f);

  // 0.5 is neither the content volume nor the start of a fade, so a restart or a fade would both
  // change it.
  music->volume = 0.5f;
  stages->startSequence(stages->StartAudio("Music1", 3));
  w.frames(10);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.5f) << "a playing source is left untouched";

  stages->startSequence(stages->StartAudio("Nothing", 1));
  stages->startSequence(stages->StartAudio("Silent", 1));
  EXPECT_EQ(w.log.lines(), (std::vector<std::string>{"Sound object Music1 has no audio source", "No sound object named Nothing",
                                                     "Sound object Silent has no audio source"}));
}

// The checks fall at 1.5, 1.95 and 2.05 s, around the stop at 2 s. After 1.5 s the 3 s fade has
// reached 0.8 * 0.5 = 0.4, while the 1 s fade is over and has left a small remainder. The second
// pass relies on the first having put the volume back to 0.8.
TEST_F(SoundHelpers, StopAudioAtOnceOrAfterTwoSecondsWhateverTheFade) {
  music->play();
  stages->startSequence(stages->StopAudio("Music1", 0));
  EXPECT_FALSE(music->isPlaying()) << "stopped in the same frame";
  EXPECT_FLOAT_EQ(music->volume, 0.8f);

  for (float fade : {3.0f, 1.0f}) {
    SCOPED_TRACE(fade);
    music->play();
    stages->startSequence(stages->StopAudio("Music1", fade));
    runFor(w, 1.5);
    EXPECT_TRUE(music->isPlaying());
    if (fade == 3.0f) {
      EXPECT_NEAR(music->volume, 0.8f * 0.5f, 0.02f);
    } else {
      EXPECT_LT(music->volume, 0.02f) << "plays on almost silently";
    }
    runFor(w, 0.45);
    EXPECT_TRUE(music->isPlaying());
    runFor(w, 0.1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.8f) << "restored for a later start";
    // This wait goes on to 3.55 s, past the end of the 3 s fade, so a fade still running after the
    // stop would have lowered the volume by now.
    runFor(w, 1.5);
    EXPECT_FLOAT_EQ(music->volume, 0.8f) << "the cut-off fade no longer lowers it";
  }

  stages->startSequence(stages->StopAudio("Nothing", 1));
  stages->startSequence(stages->StopAudio("Silent", 1));
  EXPECT_EQ(w.log.lines(), (std::vector<std::string>{"No sound object named Nothing", "Sound object Silent has no audio source"}));
}

TEST_F(SoundHelpers, FadeAudioListenerStepsByFrameTimeAndStopsShortOfTheTarget) {
  AudioListener::setVolume(1);
  stages->startSequence(stages->FadeAudioListener(false, 1));
  EXPECT_EQ(AudioListener::volume(), 1);
  for (float expected : {0.75f, 0.5f, 0.25f, 0.25f}) {
    w.frames(1, kQuarter);
    EXPECT_FLOAT_EQ(AudioListener::volume(), expected);
  }
  // Fading in starts from the current volume, not from 0: a quarter of the way from 0.25 to 1 is
  // 0.4375.
  stages->startSequence(stages->FadeAudioListener(true, 1));
  w.frames(1, kQuarter);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f + 0.75f * 0.25f);
}

// With no ghost or touch menu in the level, the calls report false and write nothing to the log.
// Stage 0 and negative stages are ignored just as quietly.
TEST_F(SoundHelpers, GhostOperationsAndStageZeroDoNothingWithoutAGhost) {
  stages->InitGhost();
  EXPECT_FALSE(Stages::CallGhost("ResetPosition", EventArg{}));
  EXPECT_FALSE(stages->CallTouchMenu("LoadDeathMenu"));
  stages->NextStage(0);
  stages->NextStage(-5);
  EXPECT_TRUE(w.log.lines().empty());
}

}  // namespace
}  // namespace gloam::test
