#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game::rules {

/// The one thing a level is built around. Its name is what the level file stores under "idea".
enum class LevelIdea : uint8_t {
    kCarry,     // a tile that cannot leave until a turn carries it onto an open line
    kTurns,     // one rotator turned two or three times, its saw cutting at each stop
    kOpens,     // a line that opens only once a turn has carried away the tile standing in it
    kSawExit,   // a free saw as the exit of a chain: the tiles go into it front first
    kShield,    // a tile that must be moved (not removed) before the one behind it can leave
    kOrder,     // crossing chains that must go in order
    kMirror,    // a layout that is its own mirror image
    kSawsLate,  // a rotator whose saw is an exit now: turning it early loses the level
    kWait,      // a tile that could be tapped away but should be left for the saw
};

/// Every idea, in a fixed order.
const std::vector<LevelIdea>& AllIdeas();

const char* IdeaName(LevelIdea idea);
/// The idea a name stands for; false when it names none.
bool IdeaFromName(std::string_view name, LevelIdea* idea);

}  // namespace game::rules
