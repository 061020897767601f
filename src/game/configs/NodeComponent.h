#pragma once

#include <cstdint>

namespace game {

/// A cell named by a level record (a saw, a solution step ...).
struct NodeComponent {
    int32_t posX = 0;
    int32_t posY = 0;

    friend bool operator==(const NodeComponent&, const NodeComponent&) = default;
};

}  // namespace game
