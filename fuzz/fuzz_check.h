#pragma once

// A property every input must keep; a broken one stops the run with the input saved.

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, detail)                                                                 \
    do {                                                                                              \
        if (!(condition)) {                                                                           \
            std::fprintf(stderr, "check failed: %s\n  %s\n", #condition, std::string(detail).c_str()); \
            std::abort();                                                                             \
        }                                                                                             \
    } while (false)
