#pragma once

#include <string>

namespace content {

// Clip ids of the game's sounds; the front end synthesises a clip for each id at start-up.
namespace sounds {

inline constexpr const char* kWin = "win";
inline constexpr const char* kClick = "click";
inline constexpr const char* kBounce = "bounce";
inline constexpr const char* kRotate = "rotate";
inline constexpr const char* kSaw = "saw";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kBomb = "bomb";
inline constexpr const char* kHammer = "hammer";
inline constexpr const char* kMusic = "music";

// The combo notes climb a pentatonic scale, one step per tap, then start again.
inline constexpr int kComboCount = 5;
// "combo_0" .. "combo_4".
inline std::string ComboClip(int step) {
    return "combo_" + std::to_string(step);
}

}  // namespace sounds
}  // namespace content
