#pragma once

#include <cstdint>

namespace game::rules {

// Direction codes shared by tiles and rotator arms. They grow counter-clockwise, which is why a
// clockwise quarter turn subtracts one.
inline constexpr int32_t kUp = 0;
inline constexpr int32_t kLeft = 1;
inline constexpr int32_t kDown = 2;
inline constexpr int32_t kRight = 3;

/// True for the four codes 0 up, 1 left, 2 down, 3 right.
constexpr bool IsDirection(int32_t d) {
    return d >= 0 && d <= 3;
}

/// The direction one clockwise quarter turn away: d -> (d + 3) mod 4. `d` must be 0..3.
constexpr int32_t TurnClockwise(int32_t d) {
    return (d + 3) % 4;
}

/// The direction `steps` clockwise quarter turns away: (d - steps) mod 4, in 0..3. `d` must be
/// 0..3; any integer `steps` works (negative turns counter-clockwise).
constexpr int32_t TurnClockwise(int32_t d, int32_t steps) {
    const int32_t r = (d - steps) % 4;
    return r < 0 ? r + 4 : r;
}

/// Column change of one step in direction `d` (x grows to the right); 0 for a non-direction.
constexpr int32_t DeltaX(int32_t d) {
    return d == kLeft ? -1 : d == kRight ? 1 : 0;
}

/// Row change of one step in direction `d` (y grows downward); 0 for a non-direction.
constexpr int32_t DeltaY(int32_t d) {
    return d == kUp ? -1 : d == kDown ? 1 : 0;
}

}  // namespace game::rules
