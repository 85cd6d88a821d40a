#pragma once

// What a fuzz target demands of every input. A broken rule stops the program, so libFuzzer
// keeps the input as a finding and the corpus replay fails.

#include <cstdio>
#include <cstdlib>

namespace tavrel::fuzz {

/// Stops the program with `what` on stderr when `condition` does not hold.
inline void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz rule broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace tavrel::fuzz
