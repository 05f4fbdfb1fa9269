#pragma once
// Counts heap allocations (malloc, calloc, realloc, the aligned forms, and operator new through
// them) in every library of the program, so benchmarks can report the allocations of a steady frame.
#include <cstdint>

namespace gloam::bench {
std::uint64_t allocationCount();
}
