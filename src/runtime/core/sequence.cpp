#include "runtime/core/sequence.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace gloam {
namespace {
// Coroutine frames in size classes of 64 bytes up to 4 KiB; larger frames go to the heap. Frames
// of a class come in slabs of about 16 KiB, so that sequences started together lie together and
// resuming them one after another reads memory in order.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kSlabBytes = 16384;

struct FramePool {
  std::array<std::vector<void*>, kClasses> free;
  std::vector<void*> slabs;
};

FramePool& pool() {
  // Never destroyed: a sequence may end during the program's exit, after the statics have gone.
  static FramePool* const p = new FramePool;
  return *p;
}

std::size_t sizeClass(std::size_t size) { return (size + kClass - 1) / kClass; }

void* takeFrame(std::size_t sizeClass) {
  auto& list = pool().free[sizeClass];
  if (list.empty()) {
    const std::size_t bytes = sizeClass * kClass;
    const std::size_t count = std::max<std::size_t>(1, kSlabBytes / bytes);
    char* slab = static_cast<char*>(::operator new(bytes * count));
    pool().slabs.push_back(slab);
    // Handed out from the slab's start.
    for (std::size_t i = count; i-- > 0;) list.push_back(slab + i * bytes);
  }
  void* frame = list.back();
  list.pop_back();
  return frame;
}
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t c = sizeClass(size);
  return c >= kClasses ? ::operator new(size) : takeFrame(c);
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

}  // namespace gloam
