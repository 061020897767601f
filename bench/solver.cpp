// The level tools' search: solving every shipped level (total time, positions per second and the
// most memory one search held),
// and single taps on a large value board, the step every search is made of.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/managers/LevelParser.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"
#include "support/ShippedBoards.h"

namespace {

using game::rules::LevelSolver;
using game::rules::ValueBoard;

using bench_support::ShippedBoards;

void BM_SolveAllShippedLevels(benchmark::State& state) {
    const std::vector<ValueBoard> boards = ShippedBoards();
    if (boards.empty()) {
        state.SkipWithError("no shipped level found");
        return;
    }
    size_t states = 0;
    size_t unsolved = 0;
    size_t peakBytes = 0;
    for (auto _ : state) {
        for (const ValueBoard& board : boards) {
            const LevelSolver::Result r = LevelSolver::Solve(board);
            states += r.statesExplored;
            peakBytes = std::max(peakBytes, r.peakBytes);
            unsolved += r.status == LevelSolver::Status::kSolved ? 0 : 1;
            benchmark::DoNotOptimize(r.taps.data());
        }
    }
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["unsolved"] = static_cast<double>(unsolved);
    // The most one search held, as its byte limit counts it.
    state.counters["peak_KiB"] = static_cast<double>(peakBytes) / 1024.0;
}
BENCHMARK(BM_SolveAllShippedLevels)->Unit(benchmark::kMillisecond);

// 16 x 16 cells, 150 tiles, 8 rotators with full arms and a few saws, the same every run.
ValueBoard LargeBoard() {
    std::mt19937 rng(20240501);
    game::LevelData level;
    level.sizeWidth = 16;
    level.sizeHeight = 16;
    level.moves = 1000;
    std::vector<char> used(16 * 16, 0);
    const auto at = [&](int x, int y) -> char& { return used[static_cast<size_t>(x + y * 16)]; };
    for (int r = 0; r < 8; ++r) {
        const int x = 2 + (r % 4) * 4;
        const int y = 2 + (r / 4) * 8;
        at(x, y) = 1;
        level.rotators.push_back({x, y, {0, 1, 1, 1, 2, 1, 3, 1}, 0});
        for (int d = 0; d < 4; ++d) {
            const int nx = x + (d == 1 ? -1 : d == 3 ? 1 : 0);
            const int ny = y + (d == 0 ? -1 : d == 2 ? 1 : 0);
            at(nx, ny) = 1;
            if (d == 3) {
                level.saws.push_back({nx, ny});
            } else {
                level.tiles.push_back({nx, ny, static_cast<int32_t>(rng() % 4)});
            }
        }
    }
    while (level.tiles.size() < 150) {
        const int x = static_cast<int>(rng() % 16);
        const int y = static_cast<int>(rng() % 16);
        if (at(x, y)) continue;
        at(x, y) = 1;
        level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
    }
    return ValueBoard::FromLevel(level);
}

// One tap on each cell a player could tap, in turn, each on a copy of the same board.
void BM_ApplyOnALargeBoard(benchmark::State& state) {
    const ValueBoard board = LargeBoard();
    std::vector<int32_t> cells;
    board.TapCells(&cells);
    size_t i = 0;
    for (auto _ : state) {
        ValueBoard next = game::rules::Apply(board, cells[i]);
        benchmark::DoNotOptimize(next.moves());
        i = (i + 1) % cells.size();
    }
    state.counters["taps"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_ApplyOnALargeBoard);

// The same taps on the rotators alone: a turn plans and books every carried piece.
void BM_ApplyRotatorOnALargeBoard(benchmark::State& state) {
    const ValueBoard board = LargeBoard();
    std::vector<int32_t> rotators;
    for (int32_t r = 0; r < board.RotatorCount(); ++r) rotators.push_back(board.Rotator(r).cell);
    size_t i = 0;
    for (auto _ : state) {
        ValueBoard next = game::rules::Apply(board, rotators[i]);
        benchmark::DoNotOptimize(next.moves());
        i = (i + 1) % rotators.size();
    }
}
BENCHMARK(BM_ApplyRotatorOnALargeBoard);

}  // namespace
