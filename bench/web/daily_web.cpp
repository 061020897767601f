// The daily puzzle's generation as the browser build compiles it (WebAssembly), over the same
// year of dates as bench/daily.cpp: bench/web_bench.mjs runs it in Chromium and prints its line.
// The boards' digest must be the desktop's: the same bytes for every date.
#include <algorithm>
#include <cstdio>

#include "support/DailyYear.h"
#include "support/GreedyPositions.h"

int main() {
    const bench_support::DailyYear year = bench_support::MakeDailyYear();
    std::printf(
        "daily puzzle over %zu dates from 2027-01-01: p50 %.1f ms, p99 %.1f ms, max %.1f ms "
        "(goal <= 1000), proved %d, fallbacks %d, boards digest %016llx\n",
        year.ms.size(), bench_support::Percentile(year.ms, 0.50),
        bench_support::Percentile(year.ms, 0.99), *std::max_element(year.ms.begin(), year.ms.end()),
        year.proved, year.fallbacks, static_cast<unsigned long long>(year.digest));
    return 0;
}
