#pragma once
// Timed sequences: C++20 coroutines that a behaviour starts and the world advances once per frame.
//
//   Sequence Door::Open() {
//     playSound();
//     co_await seconds(0.5f);      // scaled game time
//     co_await until(this, &Door::isClosed);
//     co_await Close();            // runs another sequence to its end
//   }
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace gloam {

class Behaviour;
struct SequenceTask;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    // Frames come from a pool so that starting sequences during play does not reach the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it inside the current one (its first step at once) until it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() & { return {handle_}; }
  NestedAwaiter operator co_await() && { return {handle_}; }

 private:
  Handle handle_;
};

// Identifies one started sequence; stays valid (and harmless) after the sequence ends.
struct SequenceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, Frame, FixedStep, Condition };

// One started sequence as the world schedules it. What every frame reads to resume it comes
// first, in one cache line.
struct alignas(64) SequenceTask {
  std::coroutine_handle<> leaf;  // the innermost running coroutine
  // The wait: the step suspends with its kind and amount; once the step has returned, the world
  // turns the amount into the moment it is over (`until`), the first frame that may resume it and,
  // for a wait of a fixed step, the first fixed step.
  std::int64_t readyFrame = 0;
  std::int64_t fixedReady = 0;
  double until = 0;
  bool (*condition)(const void*) = nullptr;
  const void* conditionState = nullptr;
  WaitKind wait = WaitKind::None;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  // Counted among the sequences that wait for a fixed step.
  bool fixedCounted = false;

  Sequence::Handle root;
  Behaviour* owner = nullptr;
  // The owner's other sequences, in the order they started.
  SequenceTask* ownerPrev = nullptr;
  SequenceTask* ownerNext = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  std::uint32_t activeIndex = 0;
};

namespace detail {
// Records the wait of the sequence that the coroutine runs in, for the world to schedule when the
// step returns. The condition is read only by a wait for one, which sets it.
inline void setWait(SequenceTask& task, WaitKind kind, double amount) {
  task.wait = kind;
  task.until = amount;
}

struct WaitAwaiter {
  WaitKind kind;
  double amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { setWait(*h.promise().task, kind, amount); }
  void await_resume() const noexcept {}
};

// A wait without an amount keeps nothing in the coroutine's frame.
template <WaitKind Kind>
struct StepAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { setWait(*h.promise().task, Kind, 0); }
  void await_resume() const noexcept {}
};

template <class F>
struct ConditionAwaiter {
  F condition;
  static bool check(const void* self) { return static_cast<const ConditionAwaiter*>(self)->condition(); }
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) const noexcept {
    SequenceTask& task = *h.promise().task;
    setWait(task, WaitKind::Condition, 0);
    task.condition = &ConditionAwaiter::check;
    task.conditionState = this;
  }
  void await_resume() const noexcept {}
};

template <class T>
struct MemberCondition {
  const T* self;
  bool (T::*holds)() const;
  bool operator()() const { return (self->*holds)(); }
};
}  // namespace detail

// Resumes in the first frame whose scaled game time has advanced by at least s seconds.
inline detail::WaitAwaiter seconds(float s) { return {WaitKind::Seconds, s}; }
// The same in real time, unaffected by the time scale.
inline detail::WaitAwaiter realSeconds(float s) { return {WaitKind::RealSeconds, s}; }
// Resumes in the next frame.
inline detail::StepAwaiter<WaitKind::Frame> nextFrame() { return {}; }
// Resumes after the next physics step.
inline detail::StepAwaiter<WaitKind::FixedStep> nextFixedStep() { return {}; }
// Resumes in the first later frame in which the condition holds; goes on at once if it holds now.
// The condition is checked once per frame after the frame callbacks.
template <class F>
detail::ConditionAwaiter<F> until(F condition) {
  return {std::move(condition)};
}
// The same with a member function as the condition: `co_await until(this, &Door::isClosed)`. Game
// code uses this form: GCC 12 warns (-Wsubobject-linkage) about a lambda kept in a coroutine frame
// of a file that is not the main file, which the unity build makes of every source.
template <class T>
detail::ConditionAwaiter<detail::MemberCondition<T>> until(const T* self, bool (T::*condition)() const) {
  return {{self, condition}};
}

}  // namespace gloam
