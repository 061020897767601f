// The hint's search over the positions players reach: every position of a few greedy games on
// each shipped level, while the level is still on. Reports the time of one hint at the median
// and the 99th percentile and how often the search hit its bound.
#include "game/rules/Hint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/rules/ValueBoard.h"
#include "support/GreedyPositions.h"

namespace {

using game::rules::FindHint;
using game::rules::HintResult;
using game::rules::HintStatus;
using game::rules::ValueBoard;

using bench_support::GreedyPositions;
using bench_support::Percentile;

// HINT_BENCH_SLOW_MS=T lists on stderr every position whose hint took longer than T ms (or hit
// the bound), with its board, moves and verdict: what to look at when the tail grows.
double SlowListThreshold() {
    const char* text = std::getenv("HINT_BENCH_SLOW_MS");
    return text ? std::atof(text) : -1.0;
}

const char* StatusName(HintStatus status) {
    switch (status) {
        case HintStatus::kTap:
            return "tap";
        case HintStatus::kNoWayThrough:
            return "no way through";
        case HintStatus::kGaveUp:
            return "gave up";
        case HintStatus::kWon:
            return "won";
    }
    return "?";
}

void BM_HintOverGreedyPositions(benchmark::State& state) {
    const std::vector<ValueBoard> positions = GreedyPositions();
    if (positions.empty()) {
        state.SkipWithError("no shipped level found");
        return;
    }
    std::vector<double> ms;
    std::vector<double> tapMs;  // the positions where a tap was found
    ms.reserve(positions.size());
    size_t boundHits = 0;
    size_t noWay = 0;
    size_t mostStates = 0;
    const double slowMs = SlowListThreshold();
    for (auto _ : state) {
        ms.clear();
        tapMs.clear();
        boundHits = 0;
        noWay = 0;
        for (const ValueBoard& position : positions) {
            const auto began = std::chrono::steady_clock::now();
            const HintResult hint = FindHint(position);
            const auto ended = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hint.cell);
            ms.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
            if (hint.status == HintStatus::kTap) tapMs.push_back(ms.back());
            boundHits += hint.status == HintStatus::kGaveUp ? 1 : 0;
            noWay += hint.status == HintStatus::kNoWayThrough ? 1 : 0;
            mostStates = std::max(mostStates, hint.statesExplored);
            if (slowMs >= 0.0 && (ms.back() > slowMs || hint.status == HintStatus::kGaveUp)) {
                std::fprintf(stderr, "slow hint: %.2f ms, %s, %zu positions, %d moves left\n%s\n",
                             ms.back(), StatusName(hint.status), hint.statesExplored,
                             position.moves(), position.ToText().c_str());
            }
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    if (!tapMs.empty()) {
        state.counters["tap_p50_ms"] = Percentile(tapMs, 0.50);
        state.counters["tap_p99_ms"] = Percentile(tapMs, 0.99);
    }
    state.counters["bound_hits"] = static_cast<double>(boundHits);
    state.counters["no_way_through"] = static_cast<double>(noWay);
    state.counters["most_states"] = static_cast<double>(mostStates);
}
BENCHMARK(BM_HintOverGreedyPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

// The in-game display's look, after each settle, for a board lost with moves left: the same
// search bounded at GameView::kLostCheckStates positions, on the frame. Its p99 and max over
// the same positions say whether it may stay there.
void BM_LostBoardCheckOverGreedyPositions(benchmark::State& state) {
    const std::vector<ValueBoard> positions = GreedyPositions();
    if (positions.empty()) {
        state.SkipWithError("no shipped level found");
        return;
    }
    game::rules::HintLimits limits;
    limits.maxStates = 5'000;  // GameView::kLostCheckStates
    std::vector<double> ms;
    size_t proved = 0;
    for (auto _ : state) {
        ms.clear();
        proved = 0;
        for (const ValueBoard& position : positions) {
            const auto began = std::chrono::steady_clock::now();
            const HintResult hint = FindHint(position, limits);
            const auto ended = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hint.cell);
            ms.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
            proved += hint.status == HintStatus::kNoWayThrough ? 1 : 0;
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["proved_lost"] = static_cast<double>(proved);
}
BENCHMARK(BM_LostBoardCheckOverGreedyPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
