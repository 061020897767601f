#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelData.h"

namespace game {

/// The level file: one level record as JSON, read by the game and the tools and written by the
/// tools. "size" {"width", "height"}, "solution" {"steps": [{"x", "y"}...]}, then a list per kind
/// of piece under its kind's record key (PieceKinds.h), each piece with its "position" {"x", "y"}
/// and its own fields (a tile's "direction", a rotator's "hands" and "direction"), and "moves".
/// The key table is `FileKeys` in LevelFile.cpp; e.g. {"tiles": [{"position": {"x": 0, "y": 1},
/// "direction": 2}]}.
struct LevelFile {
    /// "Assets/Resources/LevelDataJson/KX/board_KX_" + n + ".json", n without padding.
    static std::string Path(int32_t n);

    /// The text turned into a record, leniently (the bare mapping, checking nothing): keys the
    /// format does not name are ignored; absent values read 0 and absent arrays as empty. False
    /// with `*error` = "<fileName>: line L, column C: ..." only when the text is not JSON.
    static bool Parse(std::string_view text, const std::string& fileName, LevelData* out,
                      std::string* error);
    /// The same mapping for files that are going to be played: a present value of the wrong
    /// type, a piece or solution step without its cell, a root that is not an object, or a level
    /// `LevelLimits::Fault` finds unplayable fails with one line "<fileName>: <fault>" and leaves
    /// `*out` alone. A piece off the grid is kept in the record, for the board build ignores it,
    /// with one warning "<fileName>: the tile at (9, 0) lies off the board; ignored" per entry:
    /// added to `*warnings` when given, else logged.
    static bool Read(std::string_view text, const std::string& fileName, LevelData* out,
                     std::string* error, std::vector<std::string>* warnings = nullptr);
    /// Reads the file at `path` (within the file size limit) and checks it as above; `*error`
    /// names the file on failure.
    static bool ReadFile(const std::string& path, LevelData* out, std::string* error,
                         std::vector<std::string>* warnings = nullptr);

    /// The record as the text Read takes back unchanged: the keys in the order above, one piece
    /// per line, a space after every colon and comma, and a final newline.
    static std::string Write(const LevelData& level);
};

}  // namespace game
