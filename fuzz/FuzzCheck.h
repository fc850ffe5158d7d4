#pragma once
// What the harnesses hold the code to. A broken rule aborts, which libFuzzer
// reports as a crash with the input that caused it, and which fails a replay.
#include <cstdio>
#include <cstdlib>

#define ZV_FUZZ_CHECK(condition, what)                                                      \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)
