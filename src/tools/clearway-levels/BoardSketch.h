#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/Grid.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace levels {

using game::rules::FindNearestCell;
using game::rules::Grid;
using game::rules::kNoCell;
using game::rules::SlideOutcome;
using game::rules::ValueBoard;

inline int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

inline int32_t Uniform(std::mt19937_64& rng, int32_t lo, int32_t hi) {  // lo .. hi inclusive
    return lo + static_cast<int32_t>(rng() % static_cast<uint64_t>(hi - lo + 1));
}

inline bool Chance(std::mt19937_64& rng, double p) {
    return static_cast<double>(rng() % 1000000) < p * 1000000.0;
}

template <class T>
void Shuffle(std::vector<T>& items, std::mt19937_64& rng) {
    // Fisher-Yates with our own draw, so that the order is the same on every standard library.
    for (size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[static_cast<size_t>(rng() % i)]);
    }
}

// A board while it is drawn: the record so far, and the value board it makes, which says what
// stands where and how a tile's slide would end. Cells are also kept back (reserved) for the
// rotators' arms and the tiles that wait for their saws.
class Sketch {
public:
    Sketch(int32_t width, int32_t height)
        : grid_{width, height}, reserved_(static_cast<size_t>(grid_.CellCount()), false) {
        level_.sizeWidth = width;
        level_.sizeHeight = height;
    }

    const Grid& grid() const { return grid_; }
    const game::LevelData& level() const { return level_; }
    game::LevelData Take() { return std::move(level_); }

    /// Holds no piece and is not kept back.
    bool Open(int32_t cell) const {
        if (cell == kNoCell || reserved_[static_cast<size_t>(cell)]) return false;
        const ValueBoard& b = Board();
        return !b.HasTile(cell) && !b.HasSaw(cell) && !b.HasRotator(cell);
    }
    void Reserve(int32_t cell) { reserved_[static_cast<size_t>(cell)] = true; }

    /// Nothing stops a tile leaving `cell` in direction `d`: tapped now it would fly off the
    /// board or into a saw, which clears it just as well.
    bool ClearRay(int32_t cell, int32_t d) const {
        const SlideOutcome outcome = FindNearestCell(grid_, cell, d, Board()).outcome;
        return outcome == SlideOutcome::kOffBoard || outcome == SlideOutcome::kSawCut;
    }

    void PutTile(int32_t cell, int32_t d) {
        level_.tiles.push_back({grid_.PosX(cell), grid_.PosY(cell), d});
        stale_ = true;
    }
    void PutSaw(int32_t cell) {
        level_.saws.push_back({grid_.PosX(cell), grid_.PosY(cell)});
        stale_ = true;
    }
    void PutRotator(game::RotatorComponent rotator) {
        level_.rotators.push_back(std::move(rotator));
        stale_ = true;
    }

    /// The directions a tile may be given: all four, or three when the board is one half of a
    /// mirrored layout and no tile may face the other half.
    const std::vector<int32_t>& Directions() const { return directions_; }
    void SetDirections(std::vector<int32_t> directions) { directions_ = std::move(directions); }

    // Built again after each piece placed, not after each cell looked at.
    const ValueBoard& Board() const {
        if (stale_) {
            board_ = ValueBoard::FromLevel(level_);
            stale_ = false;
        }
        return board_;
    }

private:
    Grid grid_;
    game::LevelData level_;
    std::vector<bool> reserved_;
    mutable ValueBoard board_;
    mutable bool stale_ = true;
    std::vector<int32_t> directions_{0, 1, 2, 3};
};

}  // namespace levels
