#pragma once
// What the benchmarks share.

namespace ventaro::bench {

constexpr float kAir = 1.4f;

// Hands the optimiser an input it cannot see through, so each pass does the full work. (A
// volatile round trip: benchmark::DoNotOptimize on a float lvalue can come back as 0 with GCC.)
inline float opaque(float value) {
  volatile float hidden = value;
  return hidden;
}

}  // namespace ventaro::bench
