#pragma once
// The benchmarks' sizes. A smoke run (ZR417A_BENCH_SMOKE=1, as the CTest test
// bench_smoke starts it) takes the small ones, so that every benchmark runs
// once within seconds and one that crashes or fails its own check fails the
// suite; its figures mean nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

inline bool BenchSmoke()
{
    static const bool smoke = [] {
        const char* v = std::getenv("ZR417A_BENCH_SMOKE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return smoke;
}

inline int64_t BenchSize(int64_t normal, int64_t smoke) { return BenchSmoke() ? smoke : normal; }
