// Sizes of the shared arrays, chosen for the largest order the program accepts.
#pragma once

namespace qelmor {

// Largest filter order N; the coupled-line tables hold N + 1 = 31 entries.
inline constexpr int kMaxOrder = 30;
// g(0..N+1).
inline constexpr int kPrototypeSlots = kMaxOrder + 2;
// Element positions 1..3N+1 (top-C coupled), plus position N+1 of an odd low pass.
inline constexpr int kPositionSlots = 3 * kMaxOrder + 2;

}  // namespace qelmor
