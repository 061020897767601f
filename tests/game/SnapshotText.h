#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "content/PlaySession.h"
#include "game/configs/LevelData.h"
#include "game/managers/LevelParser.h"

namespace clearway::testing {

// The scene's picture of the board as text, so two pictures compare with a readable diff.
inline std::string Describe(const content::BoardSnapshot& board) {
    std::ostringstream out;
    out << "moves " << board.moves << ", tiles left " << board.remainBlocks << "\n";
    for (const auto& t : board.tiles) {
        out << "tile " << t.x << "," << t.y << " dir " << t.direction
            << (t.carried ? " carried" : "") << "\n";
    }
    for (const auto& s : board.saws) {
        out << "saw " << s.x << "," << s.y << (s.carried ? " carried" : "") << "\n";
    }
    for (const auto& r : board.rotators) {
        out << "rotator " << r.x << "," << r.y << " turns " << r.turns << "\n";
        for (const auto& arm : r.arms) {
            out << "  arm " << arm.direction << " length " << arm.length << ":";
            for (const std::string& piece : arm.pieces) out << " " << piece;
            out << "\n";
        }
    }
    return out.str();
}

// Shipped level file n, read as the game reads it; a failed read fails the test.
inline game::LevelData ShippedLevel(int32_t n) {
    const std::string path =
        std::string(CLEARWAY_SOURCE_DIR) + "/" + game::LevelParser::LevelFilePath(n);
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(game::LevelParser::ReadLevelFile(path, &level, &error)) << error;
    return level;
}

}  // namespace clearway::testing
