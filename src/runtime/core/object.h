#pragma once
// Identity shared by scene objects and components, so that a reference held anywhere reads as
// empty once its target has been destroyed.
#include <cstdint>
#include <type_traits>

namespace gloam {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

namespace detail {
// The object living in a slot under the given generation, or null.
Object* resolveSlot(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

// A weak reference: empty when its target is destroyed. Converts to and from raw pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  T* get() const {
    if (generation_ == 0) return nullptr;
    Object* o = detail::resolveSlot(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset(T* target = nullptr) {
    slot_ = target ? static_cast<const Object*>(target)->slot() : 0;
    generation_ = target ? static_cast<const Object*>(target)->generation() : 0;
  }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
bool operator==(const Ref<T>& a, U* b) {
  return a.get() == b;
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}

}  // namespace gloam
