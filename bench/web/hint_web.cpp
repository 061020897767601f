// The hint's search as the browser build compiles it (WebAssembly), over the same positions as
// bench/hint.cpp: bench/web_bench.mjs runs it in Chromium and prints its line.
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/rules/Hint.h"
#include "support/GreedyPositions.h"

int main() {
    using game::rules::HintStatus;
    const std::vector<game::rules::ValueBoard> positions = bench_support::GreedyPositions();
    if (positions.empty()) {
        std::printf("hint: no shipped level found\n");
        return 1;
    }
    std::vector<double> ms;
    ms.reserve(positions.size());
    size_t boundHits = 0;
    // A page's clock ticks in steps of up to a millisecond, far coarser than most searches: each
    // position is searched several times over and the mean taken.
    constexpr int kRuns = 5;
    for (const game::rules::ValueBoard& position : positions) {
        game::rules::HintResult hint;
        const auto began = std::chrono::steady_clock::now();
        for (int run = 0; run < kRuns; ++run) hint = game::rules::FindHint(position);
        const auto ended = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(ended - began).count() / kRuns);
        boundHits += hint.status == HintStatus::kGaveUp ? 1 : 0;
    }
    double most = 0;
    for (const double m : ms) most = m > most ? m : most;
    std::printf(
        "hint over %zu greedy positions (mean of %d runs each): p50 %.3f ms, p99 %.3f ms "
        "(goal <= 60), max %.3f ms, bound hits %zu (goal 0)\n",
        positions.size(), kRuns, bench_support::Percentile(ms, 0.50),
        bench_support::Percentile(ms, 0.99), most, boundHits);
    return 0;
}
