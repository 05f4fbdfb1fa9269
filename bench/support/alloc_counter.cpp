#include "support/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C allocator of the program is replaced by counting forwarders to glibc's own entry points, so
// every heap allocation counts: the global operator new (libstdc++'s calls malloc), and what Bullet,
// Detour, OpenAL and the C libraries take through malloc, calloc, realloc and the aligned forms.
// free needs no replacement: every block still comes from glibc's allocator.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}

namespace {
std::atomic<std::uint64_t> g_allocations{0};

void count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

bool validAlignment(std::size_t alignment) {
  return alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment % sizeof(void*) == 0;
}
}  // namespace

namespace gloam::bench {
std::uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace gloam::bench

extern "C" {
void* malloc(std::size_t size) noexcept {
  count();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  count();
  return __libc_calloc(n, size);
}
// A resize counts as an allocation even when glibc grows the block in place: the caller asked the
// heap for memory, which is what a steady frame must not do.
void* realloc(void* p, std::size_t size) noexcept {
  count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (!validAlignment(alignment)) return EINVAL;
  count();
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  count();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  count();
  return __libc_pvalloc(size);
}
}
