#pragma once
// The running game: the scene's objects, the frame loop with its fixed order of callbacks, the
// clock, timed sequences, deferred destruction, scene loads and the plugged-in facilities.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/content_error.h"
#include "runtime/core/project_settings.h"
#include "runtime/core/scene_index.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/sequence.h"
#include "runtime/core/sibling_list.h"

namespace gloam {

// A facility (physics, rendering, sound, input, ...) that the world drives at its moments.
class System {
 public:
  virtual ~System() = default;
  // Start of the frame: read input.
  virtual void beginFrame(float realDelta) {}
  // One fixed step, after every physics-step callback.
  virtual void physicsStep(float step) {}
  // After the frame callbacks and sequences (agents move their objects here).
  virtual void update(float delta) {}
  virtual void animate(float delta) {}
  // After the after-frame callbacks.
  virtual void playAudio(float realDelta) {}
  virtual void render() {}
  // A new scene has replaced the old one and its objects are created.
  virtual void sceneLoaded() {}
};

// Builds the detached object trees of a scene by name; throws ContentError.
using SceneSource = std::function<std::vector<std::unique_ptr<SceneObject>>(const std::string& name)>;
// Copies a tree with every registered field value, remapping references inside it.
using TreeCloner = std::function<std::unique_ptr<SceneObject>(const SceneObject& original)>;

struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  float fixedStep = 0.02f;
  float maximumDelta = 1.0f / 3.0f;
  float timeScale = 1;
  double time = 0;
  double fixedTime = 0;
  double realTime = 0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// An asynchronous scene load: progress from 0 to 1, done in a later frame.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& scene() const { return scene_; }

 private:
  friend class World;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  std::int64_t requestedFrame = 0;
  std::vector<std::unique_ptr<SceneObject>> built;
};

struct AppState {
  bool quitRequested = false;
  int exitCode = 0;
  std::string fatalError;
  bool headless = true;
  int targetFrameRate = -1;
  std::filesystem::path dataPath;
  std::filesystem::path contentPath;
  std::vector<std::string> openedUrls;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game code talks to; the newest one alive.
  static World& current() { return *current_; }
  static World* currentOrNull() { return current_; }

  // --- facilities -----------------------------------------------------------------------------
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    systemCache_.clear();
    return ref;
  }
  // Queries reach their facility through here many times a frame (every ray cast), so each type's
  // answer is found once and then read from a slot numbered for that type.
  template <class T>
  T* system() const {
    const std::size_t slot = systemSlot<T>();
    if (slot >= systemCache_.size()) systemCache_.resize(slot + 1, {false, nullptr});
    CachedSystem& cached = systemCache_[slot];
    if (!cached.known) cached = {true, findSystem<T>()};
    return static_cast<T*>(cached.system);
  }
  // Every facility that is also a T (an interface that several may offer), in the order added.
  template <class T, class F>
  void forEachSystemOf(F&& f) const {
    for (const auto& s : systems_)
      if (T* t = dynamic_cast<T*>(s.get())) f(*t);
  }
  void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  void setTreeCloner(TreeCloner cloner) { cloner_ = std::move(cloner); }

  ProjectSettings& settings() { return settings_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  AppState& app() { return app_; }

  // --- the frame ------------------------------------------------------------------------------
  // Runs one frame whose real length was realDelta seconds.
  void frame(float realDelta);
  void pause(bool paused);
  void quit();

  // --- objects --------------------------------------------------------------------------------
  // A new empty object at the scene root, active.
  SceneObject* createObject(const std::string& name);
  // Puts a detached tree at the scene root (or under parent) and creates its components.
  SceneObject* addTree(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_.items(); }
  std::unique_ptr<SceneObject> releaseRoot(SceneObject* root);
  void adoptRoot(std::unique_ptr<SceneObject> root);

  SceneObject* find(std::string_view nameOrPath) const;
  // Finds by tag and by component type see active objects only, in scene order; they read the
  // scene's index instead of walking the scene.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const {
    for (Component* c : index_.componentsOf<T>())
      if (c->object()->activeInHierarchy()) return as<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (Component* c : index_.componentsOf<T>())
      if (c->object()->activeInHierarchy()) out.push_back(as<T>(c));
    return out;
  }
  // What the scene's objects and components keep up to date as they change.
  SceneIndex& index() const { return index_; }

  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                           SceneObject* parent = nullptr);
  // Destruction and component removal happen at the end of the frame, or the first frame end
  // after delay seconds of game time, in the order asked; what the disabled and destroyed
  // callbacks destroy there goes in the same frame end, after them.
  void destroy(SceneObject* object, float delay = 0);
  void destroy(Component* component, float delay = 0);
  void keepAcrossScenes(SceneObject* object);

  // --- scenes ---------------------------------------------------------------------------------
  const std::string& sceneName() const { return sceneName_; }
  // Replaces the scene at the end of this frame.
  void loadScene(const std::string& name);
  // Builds the scene over the next frames and replaces the current one when done.
  std::shared_ptr<const SceneLoad> loadSceneAsync(const std::string& name);
  // Loads a scene at once, outside the frame loop (the program's first scene, tests).
  void loadSceneNow(const std::string& name);

  // --- used by behaviours ---------------------------------------------------------------------
  SequenceHandle startSequence(Behaviour& owner, Sequence sequence);
  void stopSequence(SequenceHandle handle);
  void stopSequencesOf(Behaviour& owner);
  void behaviourJoined(Behaviour& b);
  void behaviourLeft(Behaviour& b);
  // Runs the sequence's next step and schedules the wait it ends on.
  void resumeTask(SequenceTask& task);
  // A started sequence and its innermost running coroutine.
  struct RunningSequence {
    std::coroutine_handle<> leaf;
    SequenceTask* task = nullptr;
  };
  // The frame whose sequence phase may first resume a wait started now.
  std::int64_t nextSequenceFrame() const { return inFrame_ ? clock_.frameCount + 1 : clock_.frameCount; }
  std::int64_t fixedStepsDone() const { return fixedStepsDone_; }
  // In the order they resume; an entry may be null, or ended this frame, until it is cleared.
  const std::vector<RunningSequence>& runningSequences() const { return activeTasks_; }

 private:
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double at;
  };

  void runStarts();
  void runFixedSteps();
  template <class F>
  void runList(int list, Behaviour::Callback bit, F call);
  void removeFromList(int list, Behaviour& b);
  void compactList(int list);
  template <WaitKind Phase>
  void resumeSequences();
  void resume(SequenceTask& task, std::coroutine_handle<> leaf, std::int64_t readyFrame);
  void schedule(SequenceTask& task, std::int64_t readyFrame);
  void releaseTask(SequenceTask& task);
  void linkToOwner(SequenceTask& task, Behaviour& owner);
  void unlinkFromOwner(SequenceTask& task);
  void stopTask(SequenceTask& task);
  template <WaitKind Phase>
  bool taskDue(const SequenceTask& task) const;
  void destroyObjectNow(SceneObject* object);
  void destroyDue();
  void endOfFrame();
  void advanceAsyncLoads();
  void replaceScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> built);
  std::vector<std::unique_ptr<SceneObject>> buildScene(const std::string& name);
  void sceneFailed(const std::string& name, const std::exception& error);

  ProjectSettings settings_;
  Clock clock_;
  AppState app_;
  SceneSource sceneSource_;
  TreeCloner cloner_;

  struct CachedSystem {
    bool known;
    System* system;
  };
  static std::size_t nextSystemSlot();
  template <class T>
  static std::size_t systemSlot() {
    static const std::size_t slot = nextSystemSlot();
    return slot;
  }
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  T* findSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  std::vector<std::unique_ptr<System>> systems_;
  mutable std::vector<CachedSystem> systemCache_;
  // Before the roots, so that it outlives every object.
  mutable SceneIndex index_{*this};
  SiblingList roots_;
  std::vector<Ref<SceneObject>> survivors_;

  std::vector<Behaviour*> lists_[3];
  bool listDirty_[3] = {false, false, false};
  std::vector<Behaviour*> pendingStarts_;

  // Tasks stay where they are made, in chunks, so that the sequences of a frame lie together.
  static constexpr std::size_t kTasksPerChunk = 64;
  SequenceTask& taskAt(std::size_t index) { return taskChunks_[index / kTasksPerChunk][index % kTasksPerChunk]; }
  std::vector<std::unique_ptr<SequenceTask[]>> taskChunks_;
  std::size_t taskCount_ = 0;
  std::vector<std::uint32_t> freeTasks_;
  std::vector<RunningSequence> activeTasks_;
  bool tasksDirty_ = false;
  // How many wait for the next fixed step: without any, a fixed step looks at none.
  std::size_t fixedWaiting_ = 0;

  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<PendingDestroy> destroyBatch_;

  std::string sceneName_;
  std::optional<std::string> requestedScene_;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;

  bool inFrame_ = false;
  std::int64_t fixedStepsDone_ = 0;
  World* previous_ = nullptr;
  inline static World* current_ = nullptr;
};

// --- short forms for game code, acting on the current world --------------------------------------

class Time {
 public:
  // Frame time in scaled seconds; inside physics-step callbacks the fixed step. Read by most
  // frame callbacks, so it costs no call.
  static float deltaTime() {
    const Clock& c = World::current().clock();
    return c.inFixedStep ? c.fixedStep : c.delta;
  }
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float step);
  static float timeScale();
  static void setTimeScale(float scale);
  // Scaled game time since the start.
  static double time();
  // Real time since the start.
  static double realtime();
  static std::int64_t frameCount();
};

SceneObject* find(std::string_view nameOrPath);
SceneObject* findWithTag(std::string_view tag);
std::vector<SceneObject*> findAllWithTag(std::string_view tag);
SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
void destroy(SceneObject* object, float delay = 0);
void destroy(Component* component, float delay = 0);

}  // namespace gloam
