// The benchmarks' allocation counter must see every way a library reaches the heap, or "0
// allocations per frame" hides what Bullet, Detour and OpenAL take through malloc.
#include "support/alloc_counter.h"

#include <cstdlib>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

namespace gloam {
namespace {

// Through volatile pointers, so the compiler cannot drop a malloc / free pair it can see.
void* (*volatile g_malloc)(std::size_t) = &std::malloc;
void* (*volatile g_calloc)(std::size_t, std::size_t) = &std::calloc;
void* (*volatile g_realloc)(void*, std::size_t) = &std::realloc;
void* (*volatile g_alignedAlloc)(std::size_t, std::size_t) = &std::aligned_alloc;
int (*volatile g_posixMemalign)(void**, std::size_t, std::size_t) = &posix_memalign;
void (*volatile g_free)(void*) = &std::free;

template <class F>
std::uint64_t allocationsOf(F&& f) {
  const std::uint64_t before = bench::allocationCount();
  f();
  return bench::allocationCount() - before;
}

TEST(AllocationCounter, CountsEachCAllocatorCall) {
  EXPECT_EQ(allocationsOf([] { g_free(g_malloc(24)); }), 1u);
  EXPECT_EQ(allocationsOf([] { g_free(g_calloc(4, 8)); }), 1u);
  EXPECT_EQ(allocationsOf([] { g_free(g_realloc(g_malloc(8), 4096)); }), 2u);
  EXPECT_EQ(allocationsOf([] { g_free(g_alignedAlloc(64, 128)); }), 1u);
  EXPECT_EQ(allocationsOf([] {
              void* p = nullptr;
              ASSERT_EQ(g_posixMemalign(&p, 64, 128), 0);
              g_free(p);
            }),
            1u);
}

TEST(AllocationCounter, RefusesABadAlignmentWithoutCounting) {
  void* p = nullptr;
  std::uint64_t n = allocationsOf([&] { EXPECT_NE(g_posixMemalign(&p, 3, 16), 0); });
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(p, nullptr);
}

TEST(AllocationCounter, CountsOperatorNewAndBulletsAllocations) {
  EXPECT_GE(allocationsOf([] { auto p = std::make_unique<std::uint64_t[]>(32); }), 1u);
  EXPECT_GE(allocationsOf([] {
              btAlignedObjectArray<btVector3> points;
              points.push_back(btVector3(1, 2, 3));
            }),
            1u);
}

}  // namespace
}  // namespace gloam
