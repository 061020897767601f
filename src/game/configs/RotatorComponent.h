#pragma once

#include <cstdint>
#include <vector>

namespace game {

/// One rotator of a level record.
struct RotatorComponent {
    int32_t posX = 0;
    int32_t posY = 0;
    /// Flat (arm direction, arm length) pairs; an odd last entry is never read.
    std::vector<int32_t> hands;
    /// Kept from the level file; the rotator itself never reads it.
    int32_t direction = 0;

    friend bool operator==(const RotatorComponent&, const RotatorComponent&) = default;
};

}  // namespace game
