#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A promise of the code under test that an input broke: said on standard error, then abort, so
// that libFuzzer keeps the input as a crash and the corpus replay fails.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
