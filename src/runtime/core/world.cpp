/*
 * Runs the game frame by frame: it starts new behaviours, catches up on fixed steps, calls the
 * frame callbacks with the waiting sequences between them, lets the systems draw, and last
 * destroys objects and changes scenes. Callbacks and the short forms at the end reach the world
 * through current_, so the calls that run callbacks set it and then put the former one back. Lists
 * that a callback may change during a pass get nulls in place of removals and are closed up
 * afterwards. Objects passed to destroy are only queued, so pointers to them hold until the
 * frame's end.
 */
#include "runtime/core/world.h"

#include <algorithm>

#include "runtime/core/component.h"
#include "runtime/core/log.h"

namespace gloam {
namespace {
constexpr int kMaxFixedStepsPerFrame = 64;
constexpr int kMaxDestroyRounds = 16;
// Waits compare accumulated float frame times; this keeps a wait of 0.1 s at 60 frames a second
// from slipping a frame through rounding.
constexpr double kTimeTolerance = 1e-9;
constexpr std::size_t kFetchAhead = 16;

bool sameName(const SceneObject& o, std::string_view name) { return o.name == name; }
}  // namespace

// The newest world becomes the current one and remembers which was current before it.
World::World() : previous_(current_) { current_ = this; }

World::~World() {
  World* outer = current_;
  current_ = this;
  for (const auto& r : roots_.items()) r->shutDown();
  roots_.releaseAll();
  // releaseTask blanks the entry in activeTasks_ but does not erase it, so this loop can go on
  // over the same vector.
  for (const RunningSequence& r : activeTasks_)
    if (r.task) releaseTask(*r.task);
  activeTasks_.clear();
  // Newest first; a facility going away is out of the lookup before its destructor runs.
  while (!systems_.empty()) {
    std::unique_ptr<System> last = std::move(systems_.back());
    systems_.pop_back();
    systemCache_.clear();
    last.reset();
  }
  // If another world was current, it stays so; otherwise the one before this world takes over.
  current_ = outer == this ? previous_ : outer;
}

std::size_t World::nextSystemSlot() {
  // The counter is shared by all worlds in the process, so one slot number means the same thing in
  // each of them.
  static std::size_t next = 0;
  return next++;
}

// --- the frame ------------------------------------------------------------------------------------

void World::frame(float realDelta) {
  World* outer = current_;
  current_ = this;
  // After a stall of 2 s with a maximumDelta of 0.25 and a timeScale of 0.5, delta is 0.125, while
  // realTime still moves on by 2.
  clock_.unscaledDelta = std::min(realDelta, clock_.maximumDelta);
  clock_.delta = clock_.unscaledDelta * clock_.timeScale;
  clock_.time += clock_.delta;
  clock_.realTime += realDelta;
  inFrame_ = true;

  for (auto& s : systems_) s->beginFrame(realDelta);
  // Starts come first because a behaviour enters the callback lists only once it has started; one
  // enabled since the last frame thus gets onStart before its first onFixedStep.
  runStarts();
  runFixedSteps();
  runList(1, Behaviour::kFrame, [](Behaviour* b) { b->onFrame(); });
  resumeSequences<WaitKind::Frame>();
  for (auto& s : systems_) s->update(clock_.delta);
  for (auto& s : systems_) s->animate(clock_.delta);
  runList(2, Behaviour::kAfterFrame, [](Behaviour* b) { b->onAfterFrame(); });
  for (auto& s : systems_) s->playAudio(realDelta);
  for (auto& s : systems_) s->render();
  endOfFrame();

  inFrame_ = false;
  // Raised last, so that all of the frame, endOfFrame included, sees one number.
  ++clock_.frameCount;
  current_ = outer;
}

void World::runStarts() {
  // Start callbacks may enable more behaviours; they join the end of the list and start in this
  // same pass. Indexes, since the list may grow under the loop.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i];
    if (!b) continue;
    // The slot is given up before the checks, so that a behaviour that is inactive now can queue
    // again when it is next enabled.
    pendingStarts_[i] = nullptr;
    b->startSlot_ = -1;
    if (!b->isActiveAndEnabled() || b->started_) continue;
    b->started_ = true;
    b->onStart();
    // With started_ set, this puts it into the callback lists. One that switched itself off in
    // onStart stays out until it is enabled again.
    if (b->isActiveAndEnabled()) behaviourJoined(*b);
  }
  pendingStarts_.clear();
}

void World::runFixedSteps() {
  // Read once, so a step length changed by a callback takes hold in the next frame. With a step of
  // 0.02, an empty accumulator and a delta of 0.05, two steps run and 0.01 is carried over.
  const float step = clock_.fixedStep;
  clock_.fixedAccumulator += clock_.delta;
  int steps = 0;
  while (clock_.fixedAccumulator + kTimeTolerance >= step && steps < kMaxFixedStepsPerFrame) {
    clock_.fixedAccumulator -= step;
    ++steps;
    clock_.inFixedStep = true;
    clock_.fixedTime += step;
    runList(0, Behaviour::kFixedStep, [](Behaviour* b) { b->onFixedStep(); });
    for (auto& s : systems_) s->physicsStep(step);
    // Counted before the sequences resume. One that began its wait in this step's onFixedStep,
    // with 10 steps done, is ready at 11 and resumes here; if it then waits again it is ready at
    // 12, so it cannot run twice in one step.
    ++fixedStepsDone_;
    resumeSequences<WaitKind::FixedStep>();
    clock_.inFixedStep = false;
  }
  // A frame that reaches the limit drops the time still owed, so that a slow game does not carry a
  // growing debt from frame to frame.
  if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = 0;
}

template <class F>
void World::runList(int list, Behaviour::Callback bit, F call) {
  auto& v = lists_[list];
  // The length is fixed here: behaviours that join during the pass are first called in the next
  // one. Indexes are used because joining may move the vector's storage.
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Behaviours lie wherever their objects were made: the ones a few places on are fetched while
    // this one runs, its first two cache lines (the class's table and the fields that follow).
    if (i + kFetchAhead < n)
      if (const char* ahead = reinterpret_cast<const char*>(v[i + kFetchAhead])) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
    Behaviour* b = v[i];
    if (!b) continue;
    call(b);
    // The base callback clears its bit: behaviours that do not override it leave the list.
    if (!(b->callbacks_ & bit)) removeFromList(list, *b);
  }
  if (listDirty_[list]) compactList(list);
}

// Leaves a null and does not erase, so that a pass under way and the indexes kept by the other
// behaviours stay right.
void World::removeFromList(int list, Behaviour& b) {
  std::int32_t& index = b.listIndex_[list];
  if (index < 0) return;
  lists_[list][static_cast<std::size_t>(index)] = nullptr;
  index = -1;
  listDirty_[list] = true;
}

// Keeps the order and writes each new place back: in A, null, C the index of C goes from 2 to 1.
void World::compactList(int list) {
  auto& v = lists_[list];
  std::size_t out = 0;
  for (Behaviour* b : v) {
    if (!b) continue;
    b->listIndex_[list] = static_cast<std::int32_t>(out);
    v[out++] = b;
  }
  v.resize(out);
  listDirty_[list] = false;
}

// A behaviour that has not started only queues for runStarts, which calls this again after
// onStart. Calling it twice adds nothing, because startSlot_ and listIndex_ show where the
// behaviour already stands.
void World::behaviourJoined(Behaviour& b) {
  if (!b.started_) {
    if (b.startSlot_ < 0) {
      b.startSlot_ = static_cast<std::int32_t>(pendingStarts_.size());
      pendingStarts_.push_back(&b);
    }
    return;
  }
  const Behaviour::Callback bits[3] = {Behaviour::kFixedStep, Behaviour::kFrame, Behaviour::kAfterFrame};
  for (int list = 0; list < 3; ++list) {
    if (!(b.callbacks_ & bits[list]) || b.listIndex_[list] >= 0) continue;
    b.listIndex_[list] = static_cast<std::int32_t>(lists_[list].size());
    lists_[list].push_back(&b);
  }
}

void World::behaviourLeft(Behaviour& b) {
  // started_ is left as it is, so a behaviour enabled again goes straight back into the lists
  // without a second onStart.
  for (int list = 0; list < 3; ++list) removeFromList(list, b);
  // Its slot is emptied where it stands: many unstarted behaviours can go at once (scenes or
  // copies thrown away without a frame between), which a search of the list would make quadratic.
  if (b.startSlot_ >= 0) {
    pendingStarts_[static_cast<std::size_t>(b.startSlot_)] = nullptr;
    b.startSlot_ = -1;
  }
}

void World::pause(bool paused) {
  World* outer = current_;
  current_ = this;
  // Activity is asked just before each call, since an earlier callback may have switched a later
  // behaviour off.
  for (Behaviour* b : findComponents<Behaviour>())
    if (b->isActiveAndEnabled()) b->onPause(paused);
  current_ = outer;
}

void World::quit() {
  World* outer = current_;
  current_ = this;
  for (Behaviour* b : findComponents<Behaviour>())
    if (b->isActiveAndEnabled()) b->onQuit();
  current_ = outer;
}

// --- sequences ------------------------------------------------------------------------------------

SequenceHandle World::startSequence(Behaviour& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  SequenceTask* task;
  if (freeTasks_.empty()) {
    // Tasks stay put in their chunks, so references and the links between them hold as more are
    // made. If a chunk held 64, tasks 0, 64 and 128 would each open a new one.
    if (taskCount_ % kTasksPerChunk == 0) taskChunks_.push_back(std::make_unique<SequenceTask[]>(kTasksPerChunk));
    task = &taskAt(taskCount_);
    task->index = static_cast<std::uint32_t>(taskCount_++);
    // A reused task keeps the generation that releaseTask gave it; only a new one begins at 1.
    task->generation = 1;
  } else {
    task = &taskAt(freeTasks_.back());
    freeTasks_.pop_back();
  }
  task->root = sequence.release();
  task->root.promise().task = task;
  task->leaf = task->root;
  linkToOwner(*task, owner);
  task->wait = WaitKind::None;
  task->running = task->stopped = task->finished = false;
  task->activeIndex = static_cast<std::uint32_t>(activeTasks_.size());
  activeTasks_.push_back({task->leaf, task});
  // The handle is made before the first step, which runs at once and may end the sequence. The
  // task's generation then moves on, and the caller holds a handle that matches nothing, not one
  // for the task's next user.
  SequenceHandle handle{task->index, task->generation};
  resumeTask(*task);
  return handle;
}

// Turns the wait that the last step asked for into a moment: until comes in as a duration and
// leaves as a clock reading, so 0.5 asked for at time 10 becomes 10.5. It must run once for each
// wait, or the clock would be added twice.
[[gnu::always_inline]] inline void World::schedule(SequenceTask& task, std::int64_t readyFrame) {
  task.readyFrame = readyFrame;
  switch (task.wait) {
    case WaitKind::Seconds:
      task.until = clock_.time + task.until;
      break;
    case WaitKind::RealSeconds:
      task.until = clock_.realTime + task.until;
      break;
    case WaitKind::FixedStep:
      task.fixedReady = fixedStepsDone_ + 1;
      // fixedCounted records that this task is in fixedWaiting_, so that resume or releaseTask
      // takes it out exactly once.
      task.fixedCounted = true;
      ++fixedWaiting_;
      break;
    default:
      break;
  }
}

// Inlined into the frame's pass over every sequence, where each instruction counts.
[[gnu::always_inline]] inline void World::resume(SequenceTask& task, std::coroutine_handle<> leaf,
                                                 std::int64_t readyFrame) {
  if (task.fixedCounted) {
    task.fixedCounted = false;
    --fixedWaiting_;
  }
  // While this is set, stopTask only marks the task, because a coroutine must be suspended when
  // its frame is destroyed. The mark is acted on as soon as the step returns.
  task.running = true;
  leaf.resume();
  task.running = false;
  if (task.finished || task.stopped) return releaseTask(task);
  // The step may have entered or left a nested sequence.
  if (task.leaf != leaf) activeTasks_[task.activeIndex].leaf = task.leaf;
  schedule(task, readyFrame);
}

void World::resumeTask(SequenceTask& task) { resume(task, task.leaf, nextSequenceFrame()); }

void World::releaseTask(SequenceTask& task) {
  if (task.fixedCounted) {
    task.fixedCounted = false;
    --fixedWaiting_;
  }
  // Destroying the outermost frame destroys the nested ones it holds.
  if (task.root) task.root.destroy();
  task.root = {};
  task.leaf = {};
  if (task.owner) unlinkFromOwner(task);
  // The entry is blanked, not erased, since resumeSequences may be in the middle of its pass; that
  // pass closes the gap at its end.
  if (task.activeIndex < activeTasks_.size() && activeTasks_[task.activeIndex].task == &task) {
    activeTasks_[task.activeIndex] = {};
    tasksDirty_ = true;
  }
  // Handles to the ended sequence no longer match. Zero is skipped when the number wraps round, so
  // no task ever carries it.
  if (++task.generation == 0) task.generation = 1;
  freeTasks_.push_back(task.index);
}

// Adds the task at the end of the owner's list, which is linked through the tasks themselves, so
// stopSequencesOf meets them in the order they were started.
void World::linkToOwner(SequenceTask& task, Behaviour& owner) {
  task.owner = &owner;
  task.ownerPrev = owner.lastTask_;
  task.ownerNext = nullptr;
  (owner.lastTask_ ? owner.lastTask_->ownerNext : owner.firstTask_) = &task;
  owner.lastTask_ = &task;
  ++owner.sequenceCount_;
}

void World::unlinkFromOwner(SequenceTask& task) {
  // Each neighbour is joined past the task; where there is none, the owner's first or last pointer
  // takes its place.
  Behaviour& owner = *task.owner;
  (task.ownerPrev ? task.ownerPrev->ownerNext : owner.firstTask_) = task.ownerNext;
  (task.ownerNext ? task.ownerNext->ownerPrev : owner.lastTask_) = task.ownerPrev;
  task.ownerPrev = task.ownerNext = nullptr;
  task.owner = nullptr;
  --owner.sequenceCount_;
}

void World::stopTask(SequenceTask& task) {
  // A released task has no root, so there is nothing left to stop.
  if (!task.root) return;
  if (task.running)
    task.stopped = true;  // it ends when its current step returns
  else
    releaseTask(task);
}

void World::stopSequence(SequenceHandle handle) {
  if (handle.index >= taskCount_) return;
  SequenceTask& task = taskAt(handle.index);
  // A handle from generation 3 does nothing once the task has gone on to 4, even if another
  // sequence now runs in it.
  if (task.generation == handle.generation) stopTask(task);
}

void World::stopSequencesOf(Behaviour& owner) {
  for (SequenceTask* t = owner.firstTask_; t;) {
    // Read first, because stopping the task may unlink it and clear its ownerNext.
    SequenceTask* next = t->ownerNext;
    // A task stopped during its own step stays linked until that step returns, so a walk that
    // starts again has to pass over it.
    if (!t->stopped) stopTask(*t);
    // Ending a sequence runs the destructors in its frames, which may have ended the next one
    // too; then the walk starts again from the owner's first.
    t = !next || next->owner == &owner ? next : owner.firstTask_;
  }
}

template <WaitKind Phase>
bool World::taskDue(const SequenceTask& t) const {
  // Fixed step waits go by the number of steps done and ignore readyFrame; the other waits need
  // that frame to have come before their own condition is looked at.
  if constexpr (Phase == WaitKind::FixedStep) return t.wait == WaitKind::FixedStep && fixedStepsDone_ >= t.fixedReady;
  if (clock_.frameCount < t.readyFrame) return false;
  switch (t.wait) {
    case WaitKind::Frame:
      return true;
    case WaitKind::Seconds:
      return clock_.time + kTimeTolerance >= t.until;
    case WaitKind::RealSeconds:
      return clock_.realTime + kTimeTolerance >= t.until;
    case WaitKind::Condition:
      // Asked anew in each frame pass while the sequence waits, so its cost recurs every frame.
      return t.condition(t.conditionState);
    // Fixed step waits end up here in the frame's pass and are left for the pass after a physics
    // step.
    default:
      return false;
  }
}

template <WaitKind Phase>
void World::resumeSequences() {
  // Fixed steps can come many times in a frame, so the walk is skipped when no sequence waits for
  // one.
  if (Phase == WaitKind::FixedStep && fixedWaiting_ == 0) return;
  // The same for every step of this pass.
  const std::int64_t readyFrame = nextSequenceFrame();
  // Sequences started during the pass land past this point; startSequence has already run their
  // first step.
  const std::size_t n = activeTasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The leaf is read from here, so that its frame and the task are read at once.
    const RunningSequence r = activeTasks_[i];
    if (r.task && !r.task->stopped && taskDue<Phase>(*r.task)) resume(*r.task, r.leaf, readyFrame);
  }
  if (!tasksDirty_) return;
  std::size_t out = 0;
  for (const RunningSequence& r : activeTasks_) {
    if (!r.task) continue;
    // resume and releaseTask find a task's entry through this index, so it has to follow each
    // move.
    r.task->activeIndex = static_cast<std::uint32_t>(out);
    activeTasks_[out++] = r;
  }
  activeTasks_.resize(out);
  tasksDirty_ = false;
}

// --- objects --------------------------------------------------------------------------------------

SceneObject* World::createObject(const std::string& name) {
  return addTree(std::make_unique<SceneObject>(name));
}

SceneObject* World::addTree(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  SceneObject* raw = tree.get();
  World* outer = current_;
  current_ = this;
  if (parent) {
    parent->adoptChild(std::move(tree));
  } else {
    // Listed before it enters the world, so that whatever enterWorld runs can already find it
    // among the roots.
    roots_.append(std::move(tree));
    raw->enterWorld(this);
  }
  current_ = outer;
  return raw;
}

std::unique_ptr<SceneObject> World::releaseRoot(SceneObject* root) {
  return roots_.release(root);
}

// Only lists the root; unlike addTree it does not call enterWorld.
void World::adoptRoot(std::unique_ptr<SceneObject> root) { roots_.append(std::move(root)); }

SceneObject* World::find(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // A path from a root: every step must be active.
    SceneObject* root = nullptr;
    // For "Player/Head" the first active root named Player is taken and searched for Head. If it
    // has none the result is null, even where a second root of that name has one.
    for (const auto& r : roots_.items())
      if (r->activeSelf() && sameName(*r, nameOrPath.substr(0, slash))) {
        root = r.get();
        break;
      }
    SceneObject* o = root ? root->findChild(nameOrPath.substr(slash + 1)) : nullptr;
    for (SceneObject* p = o; p; p = p->parent())
      if (!p->activeSelf()) return nullptr;
    return o;
  }
  // A plain name may match at any depth; the roots are tried in order, and the first match ends
  // the search.
  const SceneObject* found = nullptr;
  for (const auto& r : roots_.items()) {
    r->visit(false, [&](const SceneObject& o) {
      if (sameName(o, nameOrPath)) found = &o;
      return found == nullptr;
    });
    if (found) break;
  }
  return const_cast<SceneObject*>(found);
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (SceneObject* o : index_.withTag(tag))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : index_.withTag(tag))
    if (o->activeInHierarchy()) out.push_back(o);
  return out;
}

SceneObject* World::instantiate(const SceneObject& original, SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = cloner_(original);
  return addTree(std::move(copy), parent);
}

SceneObject* World::instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = cloner_(original);
  if (parent) {
    // The position given is in world space: under an unturned, unscaled parent at x = 10, a
    // position of x = 12 becomes a local 2. It is set before addTree, so that callbacks of the
    // copy see it in its place.
    copy->setLocalPosition(parent->inverseTransformPoint(position));
    copy->setLocalRotation(Quaternion::inverse(parent->rotation()) * rotation);
  } else {
    copy->setLocalPosition(position);
    copy->setLocalRotation(rotation);
  }
  return addTree(std::move(copy), parent);
}

void World::destroy(SceneObject* object, float delay) {
  if (!object) return;
  // The delay runs on game time, so a timeScale of 0 holds it back. With no delay the object goes
  // at the next frame end.
  pendingDestroy_.push_back({object, nullptr, clock_.time + delay});
}

void World::destroy(Component* component, float delay) {
  if (!component) return;
  pendingDestroy_.push_back({nullptr, component, clock_.time + delay});
}

void World::keepAcrossScenes(SceneObject* object) {
  if (!object) return;
  // The whole tree above and below the object is kept, because scenes are replaced root by root.
  SceneObject* root = object->root();
  if (std::find(survivors_.begin(), survivors_.end(), root) == survivors_.end()) survivors_.push_back(root);
}

void World::destroyObjectNow(SceneObject* object) {
  // Shut down while still attached, so that its callbacks can reach its parent and siblings.
  object->shutDown();
  std::unique_ptr<SceneObject> owned =
      object->parent() ? object->parent()->releaseChild(object) : releaseRoot(object);
  // owned goes out of scope here and deletes the tree.
}

void World::destroyDue() {
  auto due = [&](const PendingDestroy& p) { return p.at <= clock_.time + kTimeTolerance; };
  // What the disabled and destroyed callbacks destroy goes in this same frame end, after what was
  // already going; callbacks that destroy fresh copies round after round cannot hold the frame.
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    destroyBatch_.clear();
    for (const PendingDestroy& p : pendingDestroy_)
      if (due(p)) destroyBatch_.push_back(p);
    if (destroyBatch_.empty()) return;
    // The batch leaves the queue before anything is destroyed, since callbacks may add to the
    // queue. What is still due after the last round waits for the next frame end.
    std::erase_if(pendingDestroy_, due);
    for (const PendingDestroy& p : destroyBatch_) {
      // An object queued twice, or deleted with its parent earlier in the batch, now reads as null
      // and is passed over.
      if (SceneObject* o = p.object.get())
        destroyObjectNow(o);
      else if (Component* c = p.component.get())
        c->object()->removeComponentNow(c);
    }
  }
}

void World::endOfFrame() {
  destroyDue();
  advanceAsyncLoads();
  if (requestedScene_) {
    std::string name = std::move(*requestedScene_);
    // Cleared before the scene is built and put in place, so that a load requested by the new
    // scene's callbacks is kept for the next frame end.
    requestedScene_.reset();
    try {
      // The new scene is built in full before the old one is touched, so a failed build leaves the
      // old scene standing.
      replaceScene(name, buildScene(name));
    } catch (const std::exception& e) {
      sceneFailed(name, e);
    }
  }
}

// --- scenes ---------------------------------------------------------------------------------------

void World::loadScene(const std::string& name) { requestedScene_ = name; }

std::shared_ptr<const SceneLoad> World::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = name;
  load->requestedFrame = clock_.frameCount;
  // The caller and the queue share one record, through which the caller can follow the progress.
  asyncLoads_.push_back(load);
  return load;
}

void World::loadSceneNow(const std::string& name) {
  World* outer = current_;
  current_ = this;
  // Changes the scene at once, not at the frame's end, and a content error goes to the caller, not
  // into app_.fatalError.
  replaceScene(name, buildScene(name));
  current_ = outer;
}

std::vector<std::unique_ptr<SceneObject>> World::buildScene(const std::string& name) {
  if (!sceneSource_) throw ContentError(name, "", "no content is loaded");
  return sceneSource_(name);
}

void World::advanceAsyncLoads() {
  // The first frame end builds the scene, the next one puts it in place.
  for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
    std::shared_ptr<SceneLoad> load = asyncLoads_[i];
    // Zero means not yet built, 0.9 built and waiting, 1 in place. Two loads asked for together
    // are both built at the first frame end; the first is put in place at the second, the other at
    // the third.
    if (load->progress_ == 0) {
      try {
        load->built = buildScene(load->scene_);
        load->progress_ = 0.9f;
      } catch (const std::exception& e) {
        sceneFailed(load->scene_, e);
        asyncLoads_.clear();
        return;
      }
      continue;
    }
    // Taken off the queue first, because callbacks of the new scene may queue loads of their own;
    // the local pointer keeps the record alive.
    asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    replaceScene(load->scene_, std::move(load->built));
    load->progress_ = 1;
    load->done_ = true;
    return;  // one scene change per frame; a second load waits for the next frame end
  }
}

void World::sceneFailed(const std::string& name, const std::exception& error) {
  app_.fatalError = error.what();
  app_.exitCode = 1;
  app_.quitRequested = true;
}

void World::replaceScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>> built) {
  std::erase_if(survivors_, [](const Ref<SceneObject>& r) { return r.get() == nullptr; });
  auto survives = [&](const SceneObject* r) {
    return std::find(survivors_.begin(), survivors_.end(), r) != survivors_.end();
  };
  // Survivors go back first, in their old order, which leaves nulls in old; what remains there is
  // leaving. All of that is shut down before any of it is deleted, so the shutdown callbacks can
  // still reach one another.
  std::vector<std::unique_ptr<SceneObject>> old = roots_.releaseAll();
  for (auto& r : old)
    if (survives(r.get())) roots_.append(std::move(r));
  for (auto& r : old)
    if (r) r->shutDown();
  old.clear();
  // Done after the old objects are deleted, so that their queued destructions go too, while those
  // of survivors stay.
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object && !p.component; });

  sceneName_ = name;
  // Every object exists before the first creation callback, so that finds in it see the whole scene.
  std::vector<SceneObject*> added;
  for (auto& r : built) {
    added.push_back(r.get());
    roots_.append(std::move(r));
  }
  // Two passes: every new root belongs to this world before the first one is activated.
  for (SceneObject* r : added) r->setWorldTree(this);
  for (SceneObject* r : added) r->refreshActivation();
  for (auto& s : systems_) s->sceneLoaded();
}

// --- short forms ----------------------------------------------------------------------------------

float Time::unscaledDeltaTime() { return World::current().clock().unscaledDelta; }
float Time::fixedDeltaTime() { return World::current().clock().fixedStep; }
void Time::setFixedDeltaTime(float step) { World::current().clock().fixedStep = step; }
float Time::timeScale() { return World::current().clock().timeScale; }
// frame reads the scale once at its beginning, so a change made in a callback shows in delta from
// the next frame.
void Time::setTimeScale(float scale) { World::current().clock().timeScale = scale; }
double Time::time() {
  const Clock& c = World::current().clock();
  // Steps run within one frame thus see times one step apart, not the same frame time again and
  // again.
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::realtime() { return World::current().clock().realTime; }
std::int64_t Time::frameCount() { return World::current().clock().frameCount; }

SceneObject* find(std::string_view nameOrPath) { return World::current().find(nameOrPath); }
SceneObject* findWithTag(std::string_view tag) { return World::current().findWithTag(tag); }
std::vector<SceneObject*> findAllWithTag(std::string_view tag) { return World::current().findAllWithTag(tag); }
SceneObject* instantiate(const SceneObject& original, SceneObject* parent) {
  return World::current().instantiate(original, parent);
}
SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
  return World::current().instantiate(original, position, rotation, parent);
}
void destroy(SceneObject* object, float delay) { World::current().destroy(object, delay); }
void destroy(Component* component, float delay) { World::current().destroy(component, delay); }

}  // namespace gloam
