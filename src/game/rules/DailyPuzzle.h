#pragma once

#include <cstdint>
#include <string>

#include "game/configs/LevelData.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelPacing.h"

namespace game::rules {

/// A date's puzzle: the board with its solution and its moves (the optimum and the spare moves
/// of a normal level), the idea it is built around and its optimum.
struct DailyPuzzle {
    int32_t date = 0;
    std::string idea;
    game::LevelData level;
    int32_t optimum = 0;
};

/// Builds a date's puzzle a candidate at a time so a front end can show a spinner between steps.
///
/// The date's seed picks a normal level of the curve between 50 and 80 whose target the board
/// is drawn for; the idea follows the calendar, one a day through the whole set. Candidates are
/// drawn from seeds of their own (the date's and the attempt's) and the first that fits is
/// taken: its idea shows on the solver's line, the solver proves it within its state limit
/// under the spare moves of a normal level, and its optimum reaches the level's. So the result
/// depends on the date and the format alone, never on how the steps are sliced. A date whose
/// candidates all fall short of the optimum takes the first that fits otherwise; one for which
/// none fits at all gets a proved board with no idea, drawn after them.
class DailyPuzzleBuilder {
public:
    /// Positions the solver may look at to prove a candidate.
    static constexpr size_t kMaxStates = 60000;
    /// Positions the idea's check may look at to prove that a tap loses (saws used late): a
    /// check that cannot decide within them fails the candidate.
    static constexpr size_t kCheckStates = 15000;

    struct Tries {
        /// Candidates drawn around the idea before the fallback.
        int32_t idea = 48;
        /// Plain boards drawn for the fallback before the last resort, a board of tiles that
        /// each leave at once.
        int32_t fallback = 16;
    };

    DailyPuzzleBuilder(int32_t dateKey, uint32_t formatVersion);
    /// With other numbers of attempts: the daily format is the default ones.
    DailyPuzzleBuilder(int32_t dateKey, uint32_t formatVersion, Tries tries);

    /// One bounded piece of work (one candidate); true once the puzzle is ready.
    bool Step();
    bool Ready() const { return ready_; }
    /// Valid once `Ready()`.
    const DailyPuzzle& Result() const { return result_; }

    /// The level of the curve whose target the board is drawn for.
    int32_t LevelNumber() const { return levelNumber_; }
    /// Candidates drawn so far, fallback ones included.
    int32_t Attempts() const { return attempt_; }
    /// Whether the puzzle is a fallback board (no idea).
    bool Fallback() const { return fallback_; }
    /// Positions the solver looked at for the proof of the board taken.
    size_t ProofStates() const { return proofStates_; }

    /// The idea of a date: one a day, in the set's order.
    static LevelIdea IdeaOf(int32_t dateKey);

private:
    // Tries candidate `attempt`; true when it is taken.
    bool TryIdea(int32_t attempt);
    bool TryFallback(int32_t attempt);
    void LastResort();
    void Take(game::LevelData level, int32_t optimum, size_t states, const std::string& idea);

    int32_t date_ = 0;
    Tries tries_;
    uint64_t seed_ = 0;
    LevelIdea idea_{};
    int32_t levelNumber_ = 0;
    GeneratorTarget target_;
    int32_t attempt_ = 0;
    bool ready_ = false;
    bool fallback_ = false;
    size_t proofStates_ = 0;
    DailyPuzzle result_;
    // The closest candidate that fitted but for its optimum or the greedy screen.
    bool haveBest_ = false;
    int32_t bestScore_ = 0;
    DailyPuzzle best_;
    size_t bestStates_ = 0;
};

/// Runs `Step()` to the end.
DailyPuzzle MakeDailyPuzzle(int32_t dateKey, uint32_t formatVersion);

}  // namespace game::rules
