// The hint's search as the browser build compiles it (WebAssembly), over the same positions as
// bench/hint.cpp: bench/web_bench.mjs runs it under node and prints its line.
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
    for (const game::rules::ValueBoard& position : positions) {
        const auto began = std::chrono::steady_clock::now();
        const game::rules::HintResult hint = game::rules::FindHint(position);
        const auto ended = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
        boundHits += hint.status == HintStatus::kGaveUp ? 1 : 0;
    }
    double most = 0;
    for (const double m : ms) most = m > most ? m : most;
    std::printf(
        "hint over %zu greedy positions: p50 %.3f ms, p99 %.3f ms (goal <= 60), max %.3f ms, "
        "bound hits %zu (goal 0)\n",
        positions.size(), bench_support::Percentile(ms, 0.50), bench_support::Percentile(ms, 0.99),
        most, boundHits);
    return 0;
}
