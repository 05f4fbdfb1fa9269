#pragma once
// Counts heap allocations through a replaced global operator new, so benchmarks can report the
// allocations of a steady frame.
#include <cstdint>

namespace gloam::bench {
std::uint64_t allocationCount();
}
