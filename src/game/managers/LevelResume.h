#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/ValueBoard.h"

namespace game {

/// The level being played, as the store keeps it between runs: which level, a fingerprint of
/// its record (so a level file changed since cannot be continued on), the moves left (those
/// bought or rewarded included) and the position, packed. One string under one key, so a
/// kill keeps the whole of one action or the whole of the one before. Undo history is not
/// kept: a continued level can be undone only as far back as where it was continued.
class LevelResume {
public:
    /// The stored key.
    static constexpr const char* kKey = "LevelInPlay";

    /// The record of `position`, level `levelIndex`, whose first position is `start`.
    static std::string Write(int32_t levelIndex, const rules::ValueBoard& start,
                             const rules::ValueBoard& position);
    /// The same with the start's `Fingerprint` already made (it is the same for every action
    /// of a level).
    static std::string Write(int32_t levelIndex, std::string_view fingerprint,
                             const rules::ValueBoard& position);
    /// The level index a record names, or nothing when it names none.
    static std::optional<int32_t> LevelOf(std::string_view record);
    /// The position `record` holds for level `levelIndex`, whose first position is `start`.
    /// Nothing, with `*error` saying why, when it does not fit: another level, another record
    /// (a changed file), a position that level cannot reach, a level already over, or garbage.
    static std::optional<rules::ValueBoard> Read(std::string_view record, int32_t levelIndex,
                                                 const rules::ValueBoard& start,
                                                 std::string* error);

    /// A text that changes with anything of `start` a stored position depends on.
    static std::string Fingerprint(const rules::ValueBoard& start);
};

}  // namespace game
