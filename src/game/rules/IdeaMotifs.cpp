#include "game/rules/IdeaMotifs.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/BoardSketch.h"
#include "game/rules/Grid.h"

namespace game::rules {

namespace {

int32_t Back(int32_t d) {
    return (d + 2) % 4;
}
// Where a piece on arm `d` stands after one clockwise quarter turn.
int32_t Clockwise(int32_t d) {
    return (d + 3) % 4;
}

// A hub with every arm cell up to `k` open, kept back; kNoCell when none is found.
int32_t PlaceHub(BoardSketch& sketch, engine::Random& rng, int32_t k, int32_t reach) {
    const Grid& grid = sketch.grid();
    if (grid.width < 2 * k + 1 || grid.height < 2 * k + 1) return kNoCell;
    for (int tries = 0; tries < 60; ++tries) {
        // The row is drawn before the column, each in a statement of its own: the order in which
        // a call's arguments are worked out differs between compilers.
        const int32_t y = rng.Range(k, grid.height - 1 - k);
        const int32_t x = rng.Range(k, grid.width - 1 - k);
        const int32_t hub = grid.CellIndex(x, y);
        bool fits = sketch.Open(hub);
        for (int32_t d = 0; d < 4 && fits; ++d) {
            for (int32_t j = 1; j <= reach && fits; ++j) {
                const int32_t cell = grid.CellAt(hub, d, j);
                // Beyond the arms only the room a motif needs; the edge may come first there.
                fits = j > k ? cell == kNoCell || sketch.Open(cell) : sketch.Open(cell);
            }
        }
        if (!fits) continue;
        sketch.Reserve(hub);
        for (int32_t d = 0; d < 4; ++d) {
            for (int32_t j = 1; j <= k; ++j) sketch.Reserve(grid.CellAt(hub, d, j));
        }
        return hub;
    }
    return kNoCell;
}

void PutHubRotator(BoardSketch& sketch, int32_t hub, std::vector<int32_t> hands) {
    const Grid& grid = sketch.grid();
    sketch.PutRotator({grid.PosX(hub), grid.PosY(hub), std::move(hands), 0});
}

// Keeps back the cells from `cell` (not included) to the edge in direction `d`; false when one
// of them is taken already.
bool KeepLineOpen(BoardSketch& sketch, int32_t cell, int32_t d) {
    const Grid& grid = sketch.grid();
    std::vector<int32_t> cells;
    for (int32_t j = 1; j <= grid.CellsAhead(cell, d); ++j) {
        const int32_t c = grid.CellAt(cell, d, j);
        if (!sketch.Open(c)) return false;
        cells.push_back(c);
    }
    for (const int32_t c : cells) sketch.Reserve(c);
    return true;
}

// Keeps back the `count` cells after `cell` in direction `d`; false when one is off the grid
// or taken.
bool KeepRun(BoardSketch& sketch, int32_t cell, int32_t d, int32_t count) {
    const Grid& grid = sketch.grid();
    for (int32_t j = 1; j <= count; ++j) {
        if (!sketch.Open(grid.CellAt(cell, d, j))) return false;
    }
    for (int32_t j = 1; j <= count; ++j) sketch.Reserve(grid.CellAt(cell, d, j));
    return true;
}

// A tile riding on the arm `arm` at `k` beside its rotator's saw, facing out along an open
// line: it can leave at any time, and its own rotator's saw never cuts it, though the saw can
// stand on every cell the tile rides to. False when its line is not open.
bool PutRider(BoardSketch& sketch, int32_t hub, int32_t arm, int32_t k,
              std::vector<int32_t>* hands) {
    const int32_t cell = sketch.grid().CellAt(hub, arm, k);
    if (!KeepLineOpen(sketch, cell, arm)) return false;
    sketch.PutTile(cell, arm);
    hands->push_back(arm);
    hands->push_back(k);
    return true;
}

bool PlaceCarry(BoardSketch& sketch, engine::Random& rng, int32_t k, bool rider) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, k, k);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    // The tile faces its hub, so only a turn can send it anywhere; where the turn takes it,
    // its line is open.
    const int32_t landing = grid.CellAt(hub, Clockwise(a), k);
    if (!KeepLineOpen(sketch, landing, Back(a))) return false;
    sketch.PutTile(grid.CellAt(hub, a, k), Back(a));
    std::vector<int32_t> hands{a, k};
    if (rider || rng.Chance(0.5)) {
        // A saw on the opposite arm, and a tile where the same turn brings it.
        sketch.PutSaw(grid.CellAt(hub, Back(a), k));
        const int32_t cut = grid.CellAt(hub, Clockwise(Back(a)), k);
        sketch.PutTile(cut, Back(Clockwise(Back(a))));
        hands.push_back(Back(a));
        hands.push_back(k);
    }
    PutHubRotator(sketch, hub, hands);
    return true;
}

bool PlaceTurns(BoardSketch& sketch, engine::Random& rng, int32_t k) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, k, k);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    sketch.PutSaw(grid.CellAt(hub, a, k));
    // Tiles facing the hub at the saw's second and third stops (and now and then its first or
    // fourth): only the saw takes them, after two turns or three.
    int32_t arm = a;
    const int32_t stops = rng.Chance(0.5) ? 3 : 2;
    for (int32_t s = 1; s <= stops; ++s) {
        arm = Clockwise(arm);
        if (s == 1 && rng.Chance(0.5)) continue;
        sketch.PutTile(grid.CellAt(hub, arm, k), Back(arm));
    }
    PutHubRotator(sketch, hub, {a, k});
    return true;
}

bool PlaceOpens(BoardSketch& sketch, engine::Random& rng, int32_t k, bool rider) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, k, k);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    const int32_t blocker = grid.CellAt(hub, a, k);
    const int32_t e = rng.Chance(0.5) ? (a + 1) % 4 : (a + 3) % 4;
    const int32_t gap = rng.Range(0, 1);
    const int32_t free = grid.CellAt(blocker, e, gap + 1);
    if (!sketch.Open(free) || !KeepRun(sketch, blocker, e, gap)) return false;
    sketch.Reserve(free);
    if (!KeepLineOpen(sketch, blocker, Back(e))) return false;
    // The blocker faces the hub: it stands in the free tile's line until a turn takes it.
    sketch.PutTile(blocker, Back(a));
    sketch.PutTile(free, Back(e));
    std::vector<int32_t> hands{a, k};
    if (rider) {
        // A saw opposite the blocker: the blocker rides beside it.
        sketch.PutSaw(grid.CellAt(hub, Back(a), k));
        hands.push_back(Back(a));
        hands.push_back(k);
    }
    PutHubRotator(sketch, hub, hands);
    return true;
}

bool PlaceSawExit(BoardSketch& sketch, engine::Random& rng) {
    const Grid& grid = sketch.grid();
    for (int tries = 0; tries < 40; ++tries) {
        const auto saw = static_cast<int32_t>(rng.Below(static_cast<uint64_t>(grid.CellCount())));
        if (!sketch.Open(saw)) continue;
        std::vector<int32_t> sides{0, 1, 2, 3};
        rng.Shuffle(sides);
        int32_t chains = 0;
        const int32_t want = rng.Range(1, 2);
        for (const int32_t e : sides) {
            if (chains == want) break;
            const int32_t length = rng.Range(2, 3);
            // Now and then a gap in the chain: a tap on the tile behind it only moves it up.
            const int32_t gapAt = rng.Chance(0.4) ? rng.Range(2, length) : 0;
            std::vector<int32_t> cells;
            bool fits = true;
            for (int32_t j = 1, placed = 0; placed < length && fits; ++j) {
                const int32_t cell = grid.CellAt(saw, e, j);
                fits = sketch.Open(cell);
                if (j == gapAt) continue;
                cells.push_back(cell);
                ++placed;
            }
            if (!fits) continue;
            for (int32_t j = 1; j <= length + (gapAt ? 1 : 0); ++j)
                sketch.Reserve(grid.CellAt(saw, e, j));
            for (const int32_t cell : cells) sketch.PutTile(cell, Back(e));
            ++chains;
        }
        if (chains == 0) continue;
        sketch.Reserve(saw);
        sketch.PutSaw(saw);
        return true;
    }
    return false;
}

bool PlaceShield(BoardSketch& sketch, engine::Random& rng, bool rider) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, 1, 2);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    const int32_t p = Clockwise(a);
    const int32_t shield = grid.CellAt(hub, p, 2);
    if (shield == kNoCell) return false;
    const int32_t e = rng.Chance(0.5) ? (p + 1) % 4 : (p + 3) % 4;
    const int32_t gap = rng.Range(0, 1);
    const int32_t behind = grid.CellAt(shield, e, gap + 1);
    if (!sketch.Open(behind) || !KeepRun(sketch, shield, e, gap)) return false;
    sketch.Reserve(shield);
    sketch.Reserve(behind);
    if (!KeepLineOpen(sketch, shield, Back(e))) return false;
    // The shield faces the hub: tapped, it moves up beside it, out of the other tile's line and
    // into the saw's way; it can leave no other way.
    sketch.PutSaw(grid.CellAt(hub, a, 1));
    sketch.PutTile(shield, Back(p));
    sketch.PutTile(behind, Back(e));
    std::vector<int32_t> hands{a, 1};
    if (rider && !PutRider(sketch, hub, Back(a), 1, &hands)) return false;
    PutHubRotator(sketch, hub, hands);
    return true;
}

bool PlaceOrder(BoardSketch& sketch, engine::Random& rng) {
    const Grid& grid = sketch.grid();
    for (int tries = 0; tries < 40; ++tries) {
        const auto front = static_cast<int32_t>(rng.Below(static_cast<uint64_t>(grid.CellCount())));
        const int32_t d = rng.Range(0, 3);
        if (!sketch.Open(front)) continue;
        // A queue of three facing out, its front's line open.
        std::vector<int32_t> queue{front};
        for (int32_t j = 1; j <= 2; ++j) queue.push_back(grid.CellAt(front, Back(d), j));
        if (!std::all_of(queue.begin(), queue.end(), [&](int32_t c) { return sketch.Open(c); }))
            continue;
        // A second queue whose line runs through the last of them.
        const int32_t crossed = queue.back();
        const int32_t d2 = rng.Chance(0.5) ? (d + 1) % 4 : (d + 3) % 4;
        const int32_t gap = rng.Range(0, 1);
        const int32_t front2 = grid.CellAt(crossed, Back(d2), gap + 1);
        const int32_t back2 = grid.CellAt(front2, Back(d2), 1);
        if (!sketch.Open(front2) || !sketch.Open(back2)) continue;
        for (const int32_t c : queue) sketch.Reserve(c);
        if (!KeepLineOpen(sketch, front, d)) return false;
        if (!KeepRun(sketch, crossed, Back(d2), gap)) return false;
        sketch.Reserve(front2);
        sketch.Reserve(back2);
        if (!KeepLineOpen(sketch, crossed, d2)) return false;
        for (const int32_t c : queue) sketch.PutTile(c, d);
        sketch.PutTile(front2, d2);
        sketch.PutTile(back2, d2);
        return true;
    }
    return false;
}

bool PlaceSawsLate(BoardSketch& sketch, engine::Random& rng, bool rider) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, 1, 1);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    const int32_t exits = rng.Range(1, 2);
    if (!KeepRun(sketch, grid.CellAt(hub, a, 1), a, exits)) return false;
    // Tiles in line beyond the saw, facing it: it is their way out while it stands there. Turned
    // early, it leaves them facing the hub, for the saw to come round to three turns later.
    sketch.PutSaw(grid.CellAt(hub, a, 1));
    for (int32_t j = 2; j <= exits + 1; ++j) sketch.PutTile(grid.CellAt(hub, a, j), Back(a));
    // And a tile where its first turn brings it.
    sketch.PutTile(grid.CellAt(hub, Clockwise(a), 1), Back(Clockwise(a)));
    std::vector<int32_t> hands{a, 1};
    if (rider && !PutRider(sketch, hub, Back(a), 1, &hands)) return false;
    PutHubRotator(sketch, hub, hands);
    return true;
}

bool PlaceWait(BoardSketch& sketch, engine::Random& rng, int32_t k) {
    const Grid& grid = sketch.grid();
    const int32_t hub = PlaceHub(sketch, rng, k, k);
    if (hub == kNoCell) return false;
    const int32_t a = rng.Range(0, 3);
    sketch.PutSaw(grid.CellAt(hub, a, k));
    sketch.PutSaw(grid.CellAt(hub, Back(a), k));
    // The two tiles the first turn cuts; one of them has a way out, a tap the saw would save.
    const int32_t open = Clockwise(a);
    const int32_t closed = Clockwise(Back(a));
    const int32_t outward = rng.Chance(0.5) ? (open + 1) % 4 : (open + 3) % 4;
    const int32_t way = outward == Back(open) ? open : outward;
    if (!KeepLineOpen(sketch, grid.CellAt(hub, open, k), way)) return false;
    sketch.PutTile(grid.CellAt(hub, open, k), way);
    sketch.PutTile(grid.CellAt(hub, closed, k), Back(closed));
    PutHubRotator(sketch, hub, {a, k, Back(a), k});
    return true;
}

}  // namespace

bool PlaceMotif(BoardSketch& sketch, engine::Random& rng, LevelIdea idea, int32_t sawDistance,
                bool rider) {
    switch (idea) {
        case LevelIdea::kCarry:
            return PlaceCarry(sketch, rng, sawDistance, rider);
        case LevelIdea::kTurns:
            return PlaceTurns(sketch, rng, sawDistance);
        case LevelIdea::kOpens:
            return PlaceOpens(sketch, rng, sawDistance, rider);
        case LevelIdea::kSawExit:
            return PlaceSawExit(sketch, rng);
        case LevelIdea::kShield:
            return PlaceShield(sketch, rng, rider);
        case LevelIdea::kOrder:
            return PlaceOrder(sketch, rng);
        case LevelIdea::kMirror:
            return false;
        case LevelIdea::kSawsLate:
            return PlaceSawsLate(sketch, rng, rider);
        case LevelIdea::kWait:
            return PlaceWait(sketch, rng, sawDistance);
    }
    return false;
}

game::LevelData MirrorLeftHalf(const game::LevelData& half) {
    game::LevelData out = half;
    out.sizeWidth = 2 * half.sizeWidth;
    const game::LevelData other = MirrorImage(out);
    out.tiles.insert(out.tiles.end(), other.tiles.begin(), other.tiles.end());
    out.saws.insert(out.saws.end(), other.saws.begin(), other.saws.end());
    out.rotators.insert(out.rotators.end(), other.rotators.begin(), other.rotators.end());
    return out;
}

game::LevelData MirrorImage(const game::LevelData& level) {
    const auto flip = [](int32_t d) { return d == 1 ? 3 : d == 3 ? 1 : d; };
    game::LevelData out = level;
    for (auto& t : out.tiles) {
        t.posX = level.sizeWidth - 1 - t.posX;
        t.tileValue = flip(t.tileValue);
    }
    for (auto& s : out.saws) s.posX = level.sizeWidth - 1 - s.posX;
    for (auto& r : out.rotators) {
        r.posX = level.sizeWidth - 1 - r.posX;
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) r.hands[k] = flip(r.hands[k]);
    }
    return out;
}

bool SameLayout(const game::LevelData& a, const game::LevelData& b) {
    const auto tiles = [](const game::LevelData& l) {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        for (const auto& t : l.tiles) out.emplace_back(t.posX, t.posY, t.tileValue);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto saws = [](const game::LevelData& l) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& s : l.saws) out.emplace_back(s.posX, s.posY);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto rotators = [](const game::LevelData& l) {
        std::vector<std::tuple<int32_t, int32_t, std::vector<std::pair<int32_t, int32_t>>>> out;
        for (const auto& r : l.rotators) {
            std::vector<std::pair<int32_t, int32_t>> hands;
            for (size_t k = 0; k + 1 < r.hands.size(); k += 2)
                hands.emplace_back(r.hands[k], r.hands[k + 1]);
            std::sort(hands.begin(), hands.end());
            out.emplace_back(r.posX, r.posY, hands);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    return tiles(a) == tiles(b) && saws(a) == saws(b) && rotators(a) == rotators(b);
}

}  // namespace game::rules
