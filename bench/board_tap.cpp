// The board under load, through the whole game scene: a 14 x 20 board with 150 tiles, 8
// rotators (four arms of two cells each) and 10 saws.
//   BM_TapAndSettle           one tap on a cell through the input and the pointer ray (a
//                             tile's, every fifth a rotator's), then frames until the board is
//                             at rest (content::PlaySession::AtRest, checked outside the timing);
//   BM_FrameWhileAllMoves     one frame while every tile and rotator is kept in motion (the
//                             `moving` counter: pieces still moving 8 frames after each start);
//   BM_BuildBoard, BM_CleanBoard  building the board (with its first frame) and clearing it
//                             (with the frame that releases it);
//   BM_BuildAndCleanBoard     the two in a row, the time a replay of the level costs.
// The build and clean benchmarks also count the heap allocations they make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/configs/LevelData.h"
#include "game/configs/LevelSortConfig.h"
#include "game/items/RotatorElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, const char* name, long long allocations) {
    state.counters[name] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
}
constexpr int kWidth = 14;
constexpr int kHeight = 20;
constexpr int kTiles = 150;
constexpr int kSaws = 10;

game::LevelData BigLevel() {
    game::LevelData level;
    level.sizeWidth = kWidth;
    level.sizeHeight = kHeight;
    level.moves = 1000000;
    std::vector<bool> used(static_cast<size_t>(kWidth * kHeight), false);
    for (int x : {3, 10}) {
        for (int y : {2, 7, 12, 17}) {
            game::RotatorComponent rotator;
            rotator.posX = x;
            rotator.posY = y;
            rotator.hands = {0, 2, 1, 2, 2, 2, 3, 2};
            level.rotators.push_back(rotator);
            used[static_cast<size_t>(x + y * kWidth)] = true;
        }
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cell(0, kWidth * kHeight - 1);
    std::uniform_int_distribution<int> direction(0, 3);
    auto freeCell = [&] {
        int c = cell(rng);
        while (used[static_cast<size_t>(c)]) c = cell(rng);
        used[static_cast<size_t>(c)] = true;
        return c;
    };
    for (int s = 0; s < kSaws; ++s) {
        const int c = freeCell();
        level.saws.push_back({c % kWidth, c / kWidth});
    }
    for (int t = 0; t < kTiles; ++t) {
        const int c = freeCell();
        level.tiles.push_back({c % kWidth, c / kWidth, direction(rng)});
    }
    return level;
}

// The game scene, playing the big level.
class BoardBench {
public:
    BoardBench() : play_(engine_, scene_) {
        content::GameScene::Options options;
        options.config.timeLoading = 0.0f;
        options.config.tileSize = 0.6f;  // the whole board on screen
        scene_ = content::GameScene::Build(engine_, options);
        Frames(3);  // the loading screen hands over to the home screen
        auto catalogue = std::make_shared<game::LevelSortConfig>();
        catalogue->levelDataList = {BigLevel()};
        scene_.dataManager->levelConfig = catalogue;
        gm().levelIndex = 1;  // not the first level: no tutorial hint
        gm().PlayGame();
        Frames(10);
    }

    game::GameManager& gm() { return *scene_.gameManager; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kStep);
    }

    void Build() {
        scene_.boardGenerator->GenBoard();
        gm().SetGameState(game::GAME_STATE::IN_GAME);
        engine_.Tick(kStep);
    }
    void Clean() {
        gm().CleanBoard();
        engine_.Tick(kStep);
    }
    void Rebuild() {
        Clean();
        Build();
    }

    std::vector<game::TileElement*> Tiles() {
        return engine_.scene().FindObjectsOfType<game::TileElement>();
    }
    std::vector<game::RotatorElement*> Rotators() {
        return engine_.scene().FindObjectsOfType<game::RotatorElement>();
    }
    static bool Tappable(const engine::Component* piece) {
        auto* area = piece->GetComponent<engine::BoxCollider2D>();
        return area && area->enabled();
    }
    int LiveTiles() { return scene_.boardController->session.tilesLeft(); }

    content::PlaySession& play() { return play_; }

    // Sets every piece that can move going: each rotator turns, each tile at rest is sent off,
    // each tap booked by the board session as a player's would be.
    void StartEverything() {
        game::BoardController& board = *scene_.boardController;
        for (game::RotatorElement* rotator : Rotators()) {
            const game::TileHolder* cell = rotator->tileHolder;
            if (cell && !rotator->IsTurning()) board.TapCell(cell->cellIndex);
        }
        for (game::TileElement* tile : Tiles()) {
            const game::TileHolder* cell = tile->tileHolder;
            if (cell && Tappable(tile)) board.TapCell(cell->cellIndex);
        }
    }
    int Moving() {
        int n = 0;
        for (game::TileElement* tile : Tiles()) n += Tappable(tile) ? 0 : 1;
        for (game::RotatorElement* rotator : Rotators()) n += rotator->IsTurning() ? 1 : 0;
        return n;
    }

private:
    engine::Engine engine_;
    content::GameScene scene_;
    content::PlaySession play_;
};

void BM_TapAndSettle(benchmark::State& state) {
    BoardBench bench;
    int64_t frames = 0;
    int64_t taps = 0;
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (bench.LiveTiles() < 60) bench.Rebuild();
        const game::TileHolder* target = nullptr;
        if (taps % 5 == 4) {
            auto rotators = bench.Rotators();
            target = rotators[next % rotators.size()]->tileHolder;
        } else {
            auto tiles = bench.Tiles();
            for (size_t i = 0; i < tiles.size() && !target; ++i) {
                game::TileElement* tile = tiles[(next + i) % tiles.size()];
                if (BoardBench::Tappable(tile)) target = tile->tileHolder;
            }
        }
        ++next;
        const int x = target ? target->posX : 0;
        const int y = target ? target->posY : 0;
        state.ResumeTiming();

        bench.play().TapCell(x, y);
        ++taps;
        ++frames;
        // The driver's look at the board is not the game's work: it stays out of the timing.
        for (int f = 0; f < 300; ++f) {
            state.PauseTiming();
            const bool atRest = bench.play().AtRest();
            state.ResumeTiming();
            if (atRest) break;
            bench.Frames(1);
            ++frames;
        }
    }
    state.counters["frames/tap"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(taps));
    state.counters["time/frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapAndSettle)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileAllMoves(benchmark::State& state) {
    BoardBench bench;
    // Every 8 frames (a quarter turn) each idle rotator turns again and each tile at rest is
    // sent off again, so blocked tiles keep bumping, rotators keep turning and the tiles with a
    // free line fly; a board worn down to 80 tiles is built anew (outside the timing).
    constexpr int kRestartFrames = 8;
    bench.StartEverything();
    int64_t moving = 0;
    int64_t samples = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        bench.Frames(1);
        if (++frame % kRestartFrames == 0) {
            state.PauseTiming();
            moving += bench.Moving();
            ++samples;
            if (bench.LiveTiles() < 80) bench.Rebuild();
            bench.StartEverything();
            state.ResumeTiming();
        }
    }
    state.counters["moving"] = benchmark::Counter(
        samples ? static_cast<double>(moving) / static_cast<double>(samples) : 0.0);
}
BENCHMARK(BM_FrameWhileAllMoves)->Unit(benchmark::kMicrosecond);

void BM_BuildBoard(benchmark::State& state) {
    BoardBench bench;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Clean();
        const long long before = bench::AllocationCount();
        state.ResumeTiming();
        bench.Build();
        allocations += bench::AllocationCount() - before;
    }
    ReportAllocations(state, "allocs/build", allocations);
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMicrosecond);

void BM_CleanBoard(benchmark::State& state) {
    BoardBench bench;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Clean();
        bench.Build();
        const long long before = bench::AllocationCount();
        state.ResumeTiming();
        bench.Clean();
        allocations += bench::AllocationCount() - before;
    }
    ReportAllocations(state, "allocs/clean", allocations);
}
BENCHMARK(BM_CleanBoard)->Unit(benchmark::kMicrosecond);

void BM_BuildAndCleanBoard(benchmark::State& state) {
    BoardBench bench;
    const long long before = bench::AllocationCount();
    for (auto _ : state) bench.Rebuild();
    ReportAllocations(state, "allocs/rebuild", bench::AllocationCount() - before);
}
BENCHMARK(BM_BuildAndCleanBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
