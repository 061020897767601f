#pragma once

#include <cstdint>
#include <optional>

#include "game/configs/LevelData.h"
#include "game/rules/Hint.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

/// Where a hint's search runs: at once on the caller's thread, or off the frame (a thread of
/// its own, a browser's worker). The game asks once and looks for the answer on later frames,
/// so a slow position never holds a frame up. Every call comes on the game's thread.
///
/// Only the last request counts: a new request or `Cancel` drops the one before, whose answer
/// is then never handed over, however far its search has gone.
class HintSearch {
public:
    virtual ~HintSearch() = default;
    /// Starts the search for `position`, moves left included; the search works on its own copy.
    /// `level` is the record it is a position of, for a search that runs elsewhere and builds
    /// the position anew; null when there is none (such a search then gives up).
    virtual void Request(const ValueBoard& position, const LevelData* level) = 0;
    /// Drops the request asked for, if any.
    virtual void Cancel() = 0;
    /// `FindHint`'s answer to the last request, handed over once, when it has been found;
    /// nothing while the search runs or when nothing is asked.
    virtual std::optional<HintResult> Poll() = 0;
    /// A request is asked and its answer not yet handed over.
    virtual bool Pending() const = 0;
};

/// The search run inside `Request` itself: deterministic, the answer ready at the next `Poll`.
/// For tests, the simulator and wherever no other is wired.
class ImmediateHintSearch final : public HintSearch {
public:
    explicit ImmediateHintSearch(HintLimits limits = {}) : limits_(limits) {}
    void Request(const ValueBoard& position, const LevelData* level) override;
    void Cancel() override { answer_.reset(); }
    std::optional<HintResult> Poll() override;
    bool Pending() const override { return answer_.has_value(); }

private:
    HintLimits limits_;
    std::optional<HintResult> answer_;
};

}  // namespace game::rules
