/*
 * Turns and mirrors levels, and names a board by a text that is the same for all its turned and
 * mirrored versions. TransformLevel composes the quarter turn and the mirror image;
 * CanonicalBoardKey runs it for all eight combinations, has PictureKey write each one out and
 * keeps the smallest text. Two boards can therefore be compared by comparing strings.
 */
#include "LevelSymmetry.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "game/rules/Direction.h"

namespace levels {

namespace {

// One clockwise quarter turn of the picture: (x, y) -> (H - 1 - y, x), W and H swap, and every
// direction turns with it.
game::LevelData TurnOnce(const game::LevelData& in) {
    game::LevelData out = in;
    out.sizeWidth = in.sizeHeight;
    out.sizeHeight = in.sizeWidth;
    // Uses the height of the input, as the output's sizes are already swapped. On a board 3 wide
    // and 5 high, (0, 0) goes to (4, 0) and (2, 4) to (0, 2), both inside the new 5 x 3.
    const auto move = [&](int32_t x, int32_t y) {
        return std::pair<int32_t, int32_t>{in.sizeHeight - 1 - y, x};
    };
    // Adding 3 modulo 4 is one step back through the codes: 0 becomes 3 and 1 becomes 0. A value
    // that is no direction is kept.
    const auto turn = [](int32_t d) { return game::rules::IsDirection(d) ? (d + 3) % 4 : d; };
    for (game::TileComponent& t : out.tiles) {
        // The pair is complete before it is assigned; writing posX first and then computing posY
        // from it would use the new value.
        std::tie(t.posX, t.posY) = move(t.posX, t.posY);
        t.tileValue = turn(t.tileValue);
    }
    for (game::NodeComponent& s : out.saws) std::tie(s.posX, s.posY) = move(s.posX, s.posY);
    for (game::NodeComponent& s : out.solution) std::tie(s.posX, s.posY) = move(s.posX, s.posY);
    for (game::RotatorComponent& r : out.rotators) {
        std::tie(r.posX, r.posY) = move(r.posX, r.posY);
        // The hands are a flat list of direction and length pairs, so only the even places turn.
        // The bound k + 1 skips a last entry without a partner.
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) r.hands[k] = turn(r.hands[k]);
    }
    return out;
}

// Flips left and right: on a board 4 wide, column 0 becomes column 3. Up and down stay as they
// are, and so do the rows and the size.
game::LevelData Mirror(const game::LevelData& in) {
    game::LevelData out = in;
    const auto flip = [](int32_t d) {
        return d == game::rules::kLeft    ? game::rules::kRight
               : d == game::rules::kRight ? game::rules::kLeft
                                          : d;
    };
    for (game::TileComponent& t : out.tiles) {
        t.posX = in.sizeWidth - 1 - t.posX;
        t.tileValue = flip(t.tileValue);
    }
    for (game::NodeComponent& s : out.saws) s.posX = in.sizeWidth - 1 - s.posX;
    for (game::NodeComponent& s : out.solution) s.posX = in.sizeWidth - 1 - s.posX;
    for (game::RotatorComponent& r : out.rotators) {
        r.posX = in.sizeWidth - 1 - r.posX;
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) r.hands[k] = flip(r.hands[k]);
    }
    return out;
}

// Writes the pieces out in sorted order, so the order in which a level lists them, or the arms of
// a rotator, does not matter. The solution and the moves are left out. A 4 x 5 board with one tile
// at (1, 0) in direction 3 gives "4x5 t1,0,3".
std::string PictureKey(const game::LevelData& level) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> tiles;
    for (const auto& t : level.tiles) tiles.emplace_back(t.posY, t.posX, t.tileValue);
    std::vector<std::pair<int32_t, int32_t>> saws;
    for (const auto& s : level.saws) saws.emplace_back(s.posY, s.posX);
    std::vector<std::tuple<int32_t, int32_t, std::vector<std::pair<int32_t, int32_t>>>> rotators;
    for (const auto& r : level.rotators) {
        std::vector<std::pair<int32_t, int32_t>> arms;
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) {
            arms.emplace_back(r.hands[k], r.hands[k + 1]);
        }
        std::sort(arms.begin(), arms.end());
        rotators.emplace_back(r.posY, r.posX, std::move(arms));
    }
    std::sort(tiles.begin(), tiles.end());
    std::sort(saws.begin(), saws.end());
    std::sort(rotators.begin(), rotators.end());

    std::string key = std::to_string(level.sizeWidth) + "x" + std::to_string(level.sizeHeight);
    for (const auto& [y, x, d] : tiles) {
        key += " t" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(d);
    }
    for (const auto& [y, x] : saws) key += " s" + std::to_string(x) + "," + std::to_string(y);
    for (const auto& [y, x, arms] : rotators) {
        key += " r" + std::to_string(x) + "," + std::to_string(y);
        for (const auto& [d, len] : arms)
            key += ":" + std::to_string(d) + "/" + std::to_string(len);
    }
    return key;
}

}  // namespace

game::LevelData TransformLevel(const game::LevelData& level, int quarterTurns, bool mirror) {
    game::LevelData out = level;
    // Brings any count into 0 to 3, negative ones too: -1 gives 3 turns and 5 gives 1.
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) out = TurnOnce(out);
    return mirror ? Mirror(out) : out;
}

std::string CanonicalBoardKey(const game::LevelData& level) {
    std::string best;
    for (int turns = 0; turns < 4; ++turns) {
        for (const bool mirror : {false, true}) {
            std::string key = PictureKey(TransformLevel(level, turns, mirror));
            // A key always holds the size, so an empty best can only mean that nothing has been
            // compared yet.
            if (best.empty() || key < best) best = std::move(key);
        }
    }
    return best;
}

}  // namespace levels
