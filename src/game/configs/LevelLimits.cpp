#include "game/configs/LevelLimits.h"

#include <vector>

namespace game {

namespace {

std::string At(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

template <class T>
std::string TooMany(const std::vector<T>& list, const char* what) {
    if (list.size() <= LevelLimits::kMaxLevelEntries) return {};
    return std::to_string(list.size()) + " " + what + ", over the limit of " +
           std::to_string(LevelLimits::kMaxLevelEntries);
}

}  // namespace

std::string LevelLimits::LimitFault(const LevelData& level) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w < 1 || h < 1 || w > LevelLimits::kMaxBoardSide || h > LevelLimits::kMaxBoardSide) {
        return "the board is " + std::to_string(w) + " x " + std::to_string(h) +
               "; each side must be 1 to " + std::to_string(LevelLimits::kMaxBoardSide);
    }
    for (const std::string& fault :
         {TooMany(level.tiles, "tiles"), TooMany(level.saws, "saws"),
          TooMany(level.rotators, "rotators"), TooMany(level.solution, "solution steps"),
          TooMany(level.walls, "walls"), TooMany(level.bombs, "bombs"),
          TooMany(level.locks, "locks")}) {
        if (!fault.empty()) return fault;
    }
    for (const RotatorComponent& r : level.rotators) {
        std::string fault = TooMany(r.hands, "arm values");
        if (!fault.empty()) return "the rotator at " + At(r.posX, r.posY) + " has " + fault;
    }

    return {};
}

std::string LevelLimits::Fault(const LevelData& level) {
    if (std::string fault = LimitFault(level); !fault.empty()) return fault;
    if (level.tiles.empty()) return "the level has no tile";
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // One piece of a kind per cell (a saw may sit in a rotator's cell); the side limit keeps
    // this small.
    std::vector<bool> taken;
    auto place = [&](const std::string& what, int32_t x, int32_t y) -> std::string {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return what + " at " + At(x, y) + " lies off the board";
        }
        const size_t cell =
            static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (taken[cell]) {
            return what + " at " + At(x, y) + " shares its cell with another " + what.substr(4);
        }
        taken[cell] = true;
        return {};
    };
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    taken.assign(cells, false);
    for (const TileComponent& t : level.tiles) {
        if (std::string fault = place("the tile", t.posX, t.posY); !fault.empty()) return fault;
    }
    taken.assign(cells, false);
    for (const NodeComponent& s : level.saws) {
        if (std::string fault = place("the saw", s.posX, s.posY); !fault.empty()) return fault;
    }
    taken.assign(cells, false);
    for (const RotatorComponent& r : level.rotators) {
        if (std::string fault = place("the rotator", r.posX, r.posY); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace game
