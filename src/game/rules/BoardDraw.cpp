#include "game/rules/BoardDraw.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/BoardSketch.h"
#include "game/rules/Grid.h"
#include "game/rules/IdeaMotifs.h"

namespace game::rules {

namespace {

// A cell beside a rotator where a tile waits for the saw the rotator's first turn brings.
struct Waiting {
    int32_t cell = kNoCell;
    int32_t towardHub = 0;
};

// Rotators with saws on two opposite arms; the two cells their first quarter turn brings each
// saw to wait with tiles. The cells between hub and saws stay empty, so nothing else can come to
// stand where only a saw would reach it.
std::vector<Waiting> PlaceRotators(BoardSketch& sketch, engine::Random& rng,
                                   const GeneratorTarget& target) {
    const Grid& grid = sketch.grid();
    const int32_t rotators =
        rng.Range(target.minRotators, std::max(target.minRotators, target.maxRotators));
    const int32_t k = target.sawDistance;
    std::vector<Waiting> waiting;
    for (int32_t r = 0; r < rotators; ++r) {
        for (int tries = 0; tries < 60; ++tries) {
            if (target.width < 2 * k + 1 || target.height < 2 * k + 1) break;
            const int32_t x = rng.Range(k, target.width - 1 - k);
            const int32_t y = rng.Range(k, target.height - 1 - k);
            const int32_t hub = grid.CellIndex(x, y);
            const int32_t axis = rng.Range(0, 1);  // saws up and down, or left and right
            const int32_t a = axis;                // 0 up or 1 left
            const int32_t c = (a + 2) % 4;
            const int32_t p = (a + 1) % 4;  // the waiting sides
            const int32_t q = (a + 3) % 4;
            bool fits = sketch.Open(hub);
            for (int32_t j = 1; j <= k && fits; ++j) {
                for (const int32_t d : {a, c, p, q}) {
                    fits = fits && sketch.Open(grid.CellAt(hub, d, j));
                }
            }
            if (!fits) continue;
            sketch.Reserve(hub);
            for (const int32_t d : {a, c}) {
                for (int32_t j = 1; j <= k; ++j) {
                    const int32_t cell = grid.CellAt(hub, d, j);
                    sketch.Reserve(cell);
                    if (j == k || target.doubleSaws) sketch.PutSaw(cell);
                }
            }
            for (const int32_t d : {p, q}) {
                for (int32_t j = 1; j <= k; ++j) {
                    const int32_t cell = grid.CellAt(hub, d, j);
                    sketch.Reserve(cell);
                    if (j == k || target.doubleSaws) waiting.push_back({cell, (d + 2) % 4});
                }
            }
            sketch.PutRotator({x, y, {a, k, c, k}, 0});
            break;
        }
    }
    return waiting;
}

// The cells around each hub at the saws' distances are where saws go: no other tile there.
void ReserveSawPaths(BoardSketch& sketch, int32_t sawDistance) {
    const Grid& grid = sketch.grid();
    for (const game::RotatorComponent& r : sketch.level().rotators) {
        const int32_t hub = grid.CellIndex(r.posX, r.posY);
        for (int32_t d = 0; d < 4; ++d) {
            for (int32_t j = 1; j <= sawDistance; ++j) {
                const int32_t cell = grid.CellAt(hub, d, j);
                if (cell != kNoCell) sketch.Reserve(cell);
            }
        }
    }
}

// Each waiting tile faces its hub, or now and then a way out, so that it could also be tapped
// away (a move the saw would have saved).
void PlaceWaitingTiles(BoardSketch& sketch, engine::Random& rng, const GeneratorTarget& target,
                       const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) {
        int32_t d = w.towardHub;
        if (rng.Chance(target.tappableWaiting)) {
            std::vector<int32_t> directions = sketch.Directions();
            rng.Shuffle(directions);
            for (const int32_t e : directions) {
                if (e != w.towardHub && sketch.ClearRay(w.cell, e)) {
                    d = e;
                    break;
                }
            }
        }
        sketch.PutTile(w.cell, d);
    }
}

void PlaceFreeSaws(BoardSketch& sketch, engine::Random& rng, const GeneratorTarget& target) {
    std::vector<int32_t> freeCells;
    for (int32_t c = 0; c < sketch.grid().CellCount(); ++c) {
        if (sketch.Open(c)) freeCells.push_back(c);
    }
    rng.Shuffle(freeCells);
    for (int32_t s = 0; s < target.saws && !freeCells.empty(); ++s) {
        sketch.PutSaw(freeCells.back());
        freeCells.pop_back();
    }
}

// The other tiles, each placed so that it could leave the board were it the first to go: played
// backwards, every tile has a way out. Many go on the way out of a tile already there, so tiles
// wait for each other in chains.
void PlaceChainedTiles(BoardSketch& sketch, engine::Random& rng, const GeneratorTarget& target) {
    const Grid& grid = sketch.grid();
    const auto cells = static_cast<uint64_t>(grid.CellCount());
    const std::vector<game::TileComponent>& tiles = sketch.level().tiles;
    auto tilesLeft = target.tiles - static_cast<int32_t>(tiles.size());
    for (int tries = 0; tilesLeft > 0 && tries < 60 * target.tiles; ++tries) {
        int32_t cell = kNoCell;
        if (!tiles.empty() && rng.Chance(0.6)) {
            const game::TileComponent& t = tiles[static_cast<size_t>(rng.Below(tiles.size()))];
            const int32_t from = grid.CellIndex(t.posX, t.posY);
            const int32_t ahead = grid.CellsAhead(from, t.tileValue);
            if (ahead == 0) continue;
            cell = grid.CellAt(from, t.tileValue, rng.Range(1, ahead));
        } else {
            cell = static_cast<int32_t>(rng.Below(cells));
        }
        if (!sketch.Open(cell)) continue;
        std::vector<int32_t> directions = sketch.Directions();
        rng.Shuffle(directions);
        for (const int32_t d : directions) {
            if (sketch.ClearRay(cell, d)) {
                sketch.PutTile(cell, d);
                --tilesLeft;
                break;
            }
        }
    }
}

// The rotators with the tiles waiting for their saws, the saws' paths kept clear, then the free
// saws and the chains of tiles, drawn around what the sketch holds already.
void DrawAround(BoardSketch& sketch, engine::Random& rng, const GeneratorTarget& target) {
    const std::vector<Waiting> waiting = PlaceRotators(sketch, rng, target);
    ReserveSawPaths(sketch, target.sawDistance);
    PlaceWaitingTiles(sketch, rng, target, waiting);
    PlaceFreeSaws(sketch, rng, target);
    PlaceChainedTiles(sketch, rng, target);
}

}  // namespace

game::LevelData Draw(engine::Random& rng, const GeneratorTarget& target) {
    BoardSketch sketch(target.width, target.height);
    DrawAround(sketch, rng, target);
    return sketch.Take();
}

game::LevelData DrawIdea(engine::Random& rng, const GeneratorTarget& target, LevelIdea idea) {
    if (idea == LevelIdea::kMirror) {
        // One half drawn with no tile facing the other, then mirrored.
        GeneratorTarget half = target;
        half.width = target.width / 2;
        half.tiles = target.tiles / 2;
        half.saws = target.saws / 2;
        half.minRotators = 0;
        half.maxRotators = target.role == LevelRole::kBreather ? 0 : 1;
        BoardSketch sketch(half.width, half.height);
        sketch.SetDirections({0, 1, 2});
        DrawAround(sketch, rng, half);
        const game::LevelData left = sketch.Take();
        for (const game::TileComponent& tile : left.tiles) {
            if (tile.tileValue == 3) return game::LevelData{};
        }
        return MirrorLeftHalf(left);
    }
    BoardSketch sketch(target.width, target.height);
    const int32_t k = rng.Range(1, target.sawDistance);
    const bool rider = target.riders && rng.Chance(0.7);
    if (!PlaceMotif(sketch, rng, idea, k, rider)) return game::LevelData{};
    DrawAround(sketch, rng, target);
    return sketch.Take();
}

}  // namespace game::rules
