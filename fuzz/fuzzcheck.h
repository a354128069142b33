#pragma once
// A broken promise of the code under test is a finding like a crash: report
// which one, then abort so that libFuzzer keeps the input that did it.
#include <cstdio>
#include <cstdlib>

#define PM_FUZZ_CHECK(condition)                                                                     \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);             \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)
