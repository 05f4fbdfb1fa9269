/*
 * Supplies the memory of coroutine frames and the hand-overs between nested sequences. An awaited
 * sequence shares the SequenceTask of the one awaiting it, and task->leaf follows the innermost
 * coroutine, the one to resume next. When the outermost sequence ends, the task is marked
 * finished. setWait notes on the task when it may go on, measured against the current world's
 * clock and step count.
 */
#include "runtime/core/sequence.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/core/world.h"

namespace gloam {
namespace {
// Coroutine frames in size classes of 64 bytes up to 4 KiB; larger frames go to the heap.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;

struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};

FramePool& pool() {
  static FramePool p;
  return p;
}

// Rounds up to whole classes: 100 bytes give (100 + 63) / 64 = 2, so a block of 128 bytes. Class
// 63, up to 4032 bytes, is the last one pooled.
std::size_t sizeClass(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  std::size_t c = sizeClass(size);
  if (c >= kClasses) return ::operator new(size);
  auto& list = pool().free[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(c * kClass);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  std::size_t c = sizeClass(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  pool().free[c].push_back(frame);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // Control passes straight to the awaiting coroutine; the ended child stays suspended at its
  // final point until its owner destroys the frame.
  if (p.continuation) {
    p.task->leaf = p.continuation;
    return p.continuation;
  }
  p.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
  SequenceTask* task = parent.promise().task;
  child.promise().task = task;
  child.promise().continuation = parent;
  task->leaf = child;
  return child;
}

namespace detail {
void setWait(SequenceTask& task, WaitKind kind, double amount) {
  const World& world = World::current();
  const Clock& clock = world.clock();
  task.wait = kind;
  task.readyFrame = world.nextSequenceFrame();
  task.fixedReady = world.fixedStepsDone() + 1;
  // Cleared for all kinds; ConditionAwaiter fills both in after this call, so the order there
  // matters.
  task.condition = nullptr;
  task.conditionState = nullptr;
  switch (kind) {
    case WaitKind::Seconds:
      task.until = clock.time + amount;
      break;
    case WaitKind::RealSeconds:
      task.until = clock.realTime + amount;
      break;
    default:
      task.until = 0;
  }
}
}  // namespace detail

}  // namespace gloam
