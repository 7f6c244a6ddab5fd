#pragma once

#include <limits>

namespace engine {

// Sums that stop at the limits of int instead of overflowing: counters read from a save can hold
// any 32-bit value, and a balance must never wrap round to a negative one.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

// a mod n in [0, n) for n > 0, negative a included (C++'s % keeps the sign of a).
constexpr int Modulo(int a, int n) {
    int r = a % n;
    return r < 0 ? r + n : r;
}

}  // namespace engine
