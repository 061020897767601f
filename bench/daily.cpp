// The daily puzzle's generation, as the game runs it: every date of a year (365 from
// 2027-01-01), each timed whole, and each board checked afresh as proved within its budget.
// Reports the time per date at the median, the 99th percentile and the worst (goal <= 200 ms in
// the release build), the dates proved, the fallbacks and a digest of the boards, which the
// browser build's figure in bench/web_bench.mjs must match.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "support/DailyYear.h"
#include "support/GreedyPositions.h"

namespace {

void BM_DailyPuzzleYear(benchmark::State& state) {
    bench_support::DailyYear year;
    for (auto _ : state) year = bench_support::MakeDailyYear();
    state.counters["dates"] = static_cast<double>(year.ms.size());
    state.counters["p50_ms"] = bench_support::Percentile(year.ms, 0.50);
    state.counters["p99_ms"] = bench_support::Percentile(year.ms, 0.99);
    state.counters["max_ms"] = *std::max_element(year.ms.begin(), year.ms.end());
    state.counters["proved"] = static_cast<double>(year.proved);
    state.counters["fallbacks"] = static_cast<double>(year.fallbacks);
    state.counters["most_candidates"] = static_cast<double>(year.mostCandidates);
    std::printf("daily year: slowest date %d, boards digest %016llx\n", year.slowestDate,
                static_cast<unsigned long long>(year.digest));
}
BENCHMARK(BM_DailyPuzzleYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
