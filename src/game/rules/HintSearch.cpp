/*
 * Runs each search to its end on request and holds the answer until it is polled.
 */
#include "game/rules/HintSearch.h"

#include <utility>

namespace game::rules {

void ImmediateHintSearch::Request(const ValueBoard& position, const LevelData* /*level*/) {
    answer_ = FindHint(position, limits_);
}

std::optional<HintResult> ImmediateHintSearch::Poll() {
    // A plain move would leave the optional engaged, and `Pending` would stay true.
    return std::exchange(answer_, std::nullopt);
}

}  // namespace game::rules
