#include "game/rules/DailyPuzzle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/configs/LevelLimits.h"
#include "game/managers/DailyRecord.h"
#include "game/rules/BoardDraw.h"
#include "game/rules/Grid.h"
#include "game/rules/IdeaCheck.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

namespace {

// The curve's stretch the daily board comes from.
constexpr int32_t kFirstLevel = 50;
constexpr int32_t kLastLevel = 80;
// The largest board a finger can play (the shipped levels keep to it as well).
constexpr int32_t kMaxColumns = 8;
constexpr int32_t kMaxRows = 9;
// The screen: a board the greedy player (who taps whatever removes a tile) wins more often than
// this in `kScreenGames` under its moves asks for no thought. The shortest of their wins also
// bounds the optimum, which keeps the solver's search short.
constexpr int32_t kScreenGames = 16;
constexpr int32_t kMostGreedyWins = 8;
// The moves over the tile count the screen's games are played under: more than any budget.
constexpr int32_t kScreenSpareMoves = 12;

// Seeds for the parts of a date's work, each its own stream.
constexpr uint64_t kLevelStream = 0x1E7E1ull;
constexpr uint64_t kIdeaStream = 0x1DEAull;
constexpr uint64_t kFallbackStream = 0xFA11ull;

uint64_t StreamSeed(uint64_t seed, uint64_t stream, int32_t attempt) {
    return engine::Random::Mix(seed ^
                               engine::Random::Mix(stream << 32 ^ static_cast<uint32_t>(attempt)));
}

// A game of the player who taps at random among the taps that remove a tile now, and among all
// taps when none does; the taps it took to win, 0 when it lost.
int32_t GreedyWin(ValueBoard board, engine::Random& rng) {
    std::vector<int32_t> cells;
    std::vector<int32_t> removing;
    ValueBoard scratch;
    int32_t taps = 0;
    while (!board.Over()) {
        board.TapCells(&cells);
        if (cells.empty()) break;
        removing.clear();
        for (const int32_t cell : cells) {
            if (board.TapRemoves(cell, &scratch)) removing.push_back(cell);
        }
        const std::vector<int32_t>& choice = removing.empty() ? cells : removing;
        board.Tap(choice[static_cast<size_t>(rng.Below(choice.size()))]);
        ++taps;
    }
    return board.Won() ? taps : 0;
}

LevelSolver::Limits SolverLimits(size_t states = DailyPuzzleBuilder::kMaxStates) {
    LevelSolver::Limits limits;
    limits.maxStates = states;
    return limits;
}

struct Proved {
    bool ok = false;
    int32_t optimum = 0;
    LevelSolver::Result proof;
};

// The optimum of `level`, searched within `bound` taps (a length some line is known to clear it
// in), and `level.moves` set to it and the spare moves of a normal level. The shortest line the
// solver finds is the proof: it clears the level in fewer taps than the level has moves, and
// more moves change nothing a tap does.
Proved Prove(game::LevelData& level, int32_t bound) {
    Proved out;
    level.moves = bound;
    out.proof = LevelSolver::Solve(ValueBoard::FromLevel(level), SolverLimits());
    if (out.proof.status != LevelSolver::Status::kSolved) return out;
    out.optimum = static_cast<int32_t>(out.proof.taps.size());
    level.moves = out.optimum + SpareMovesFor(LevelRole::kNormal, SlipMoves(level));
    out.ok = true;
    return out;
}

bool Playable(const game::LevelData& level) {
    if (level.tiles.empty()) return false;
    if (level.sizeWidth > kMaxColumns || level.sizeHeight > kMaxRows) return false;
    game::LevelData probe = level;
    probe.moves = 1;
    return game::LevelLimits::Fault(probe).empty();
}

// The taps each of `kScreenGames` greedy games took to win under `moves`, 0 for a lost one.
// Greedy's choices do not depend on the moves left, so a game won in t taps is won under any
// budget of t or more and lost under less: one set of games under generous moves serves every
// budget up to them.
std::vector<int32_t> ScreenGames(const game::LevelData& level, int32_t moves, engine::Random& rng) {
    game::LevelData played = level;
    played.moves = moves;
    const ValueBoard board = ValueBoard::FromLevel(played);
    std::vector<int32_t> taps;
    for (int32_t game = 0; game < kScreenGames; ++game) taps.push_back(GreedyWin(board, rng));
    return taps;
}

int32_t WinsWithin(const std::vector<int32_t>& taps, int32_t budget) {
    int32_t wins = 0;
    for (const int32_t t : taps) wins += t > 0 && t <= budget ? 1 : 0;
    return wins;
}

// The shortest greedy win: a length some line clears the level in. 0 when none won.
int32_t ShortestWin(const std::vector<int32_t>& taps) {
    int32_t bound = 0;
    for (const int32_t t : taps) bound = t > 0 && (bound == 0 || t < bound) ? t : bound;
    return bound;
}

void StoreSolution(game::LevelData& level, const std::vector<int32_t>& taps) {
    const Grid grid{level.sizeWidth, level.sizeHeight};
    level.solution.clear();
    for (const int32_t cell : taps) level.solution.push_back({grid.PosX(cell), grid.PosY(cell)});
}

}  // namespace

LevelIdea DailyPuzzleBuilder::IdeaOf(int32_t dateKey) {
    const std::vector<LevelIdea>& ideas = AllIdeas();
    const int64_t day =
        game::DailyRecord::IsDateKey(dateKey) ? game::DailyRecord::DayNumber(dateKey) : 0;
    return ideas[static_cast<size_t>(day % static_cast<int64_t>(ideas.size()))];
}

DailyPuzzleBuilder::DailyPuzzleBuilder(int32_t dateKey, uint32_t formatVersion)
    : DailyPuzzleBuilder(dateKey, formatVersion, Tries{}) {}

DailyPuzzleBuilder::DailyPuzzleBuilder(int32_t dateKey, uint32_t formatVersion, Tries tries)
    : date_(dateKey),
      tries_(tries),
      seed_(game::DailyRecord::Seed(dateKey, formatVersion)),
      idea_(IdeaOf(dateKey)) {
    // A normal level of the stretch, never a spike nor a breather.
    engine::Random rng(StreamSeed(seed_, kLevelStream, 0));
    do {
        levelNumber_ = rng.Range(kFirstLevel, kLastLevel);
    } while (RoleOf(levelNumber_) != LevelRole::kNormal);
    target_ = TargetFor(levelNumber_);
    result_.date = dateKey;
}

bool DailyPuzzleBuilder::Step() {
    if (ready_) return true;
    const int32_t attempt = attempt_++;
    if (attempt < tries_.idea) {
        if (TryIdea(attempt)) return ready_ = true;
        if (attempt + 1 == tries_.idea && haveBest_) {
            result_ = best_;
            proofStates_ = bestStates_;
            return ready_ = true;
        }
        return false;
    }
    const int32_t fallbackAttempt = attempt - std::max(0, tries_.idea);
    if (fallbackAttempt < tries_.fallback) {
        if (TryFallback(fallbackAttempt)) return ready_ = true;
        return false;
    }
    LastResort();
    return ready_ = true;
}

bool DailyPuzzleBuilder::TryIdea(int32_t attempt) {
    engine::Random rng(StreamSeed(seed_, kIdeaStream, attempt));
    game::LevelData level = DrawIdea(rng, target_, idea_);
    if (!Playable(level)) return false;
    const int32_t roomy = static_cast<int32_t>(level.tiles.size()) + kScreenSpareMoves;
    std::vector<int32_t> games = ScreenGames(level, roomy, rng);
    const int32_t bound = ShortestWin(games);
    if (bound == 0) return false;
    // Before the search: the optimum is at least the board's lower bound, so the budget at least
    // that and the spare moves, and greedy wins at least the games won within it. A candidate
    // that could then neither be taken nor come closer than the one kept is not searched; the
    // outcome is the same as if it were.
    const int32_t spare = SpareMovesFor(LevelRole::kNormal, SlipMoves(level));
    game::LevelData bounded = level;
    bounded.moves = bound;
    const int32_t lowest = std::min(ValueBoard::FromLevel(bounded).LowerBoundTaps(), bound);
    const int32_t fewestWins = WinsWithin(games, lowest + spare);
    if (fewestWins > kMostGreedyWins && haveBest_ && fewestWins >= bestScore_) return false;

    const Proved proved = Prove(level, bound);
    if (!proved.ok) return false;
    std::string why;
    if (!IdeaShows(level, idea_, proved.proof.taps, SolverLimits(kCheckStates), &why)) return false;
    StoreSolution(level, proved.proof.taps);
    if (level.moves > roomy) games = ScreenGames(level, level.moves, rng);
    const int32_t wins = WinsWithin(games, level.moves);
    const bool shortOfOptimum = proved.optimum < target_.minOptimum;
    if (!shortOfOptimum && wins <= kMostGreedyWins) {
        Take(std::move(level), proved.optimum, proved.proof.statesExplored, IdeaName(idea_));
        return true;
    }
    // Otherwise the closest so far is kept: the optimum first, then the fewest greedy wins, the
    // earlier candidate on a tie.
    const int32_t score = (shortOfOptimum ? kScreenGames + 1 : 0) + wins;
    if (!haveBest_ || score < bestScore_) {
        haveBest_ = true;
        bestScore_ = score;
        best_ = DailyPuzzle{date_, IdeaName(idea_), std::move(level), proved.optimum};
        bestStates_ = proved.proof.statesExplored;
    }
    return false;
}

bool DailyPuzzleBuilder::TryFallback(int32_t attempt) {
    // A plain board of the same target, its rotators and chains but no motif.
    engine::Random rng(StreamSeed(seed_, kFallbackStream, attempt));
    game::LevelData level = Draw(rng, target_);
    if (!Playable(level)) return false;
    const int32_t roomy = static_cast<int32_t>(level.tiles.size()) + kScreenSpareMoves;
    const int32_t bound = ShortestWin(ScreenGames(level, roomy, rng));
    if (bound == 0) return false;
    const Proved proved = Prove(level, bound);
    if (!proved.ok) return false;
    StoreSolution(level, proved.proof.taps);
    Take(std::move(level), proved.optimum, proved.proof.statesExplored, "");
    fallback_ = true;
    return true;
}

void DailyPuzzleBuilder::LastResort() {
    // Tiles along the top and bottom rows, each facing off the board: every tap clears one, so
    // the solver proves it at once.
    game::LevelData level;
    level.sizeWidth = target_.width;
    level.sizeHeight = target_.height;
    for (int32_t x = 0; x < level.sizeWidth; ++x) {
        level.tiles.push_back({x, 0, 0});
        level.tiles.push_back({x, level.sizeHeight - 1, 2});
    }
    const Proved proved = Prove(level, static_cast<int32_t>(level.tiles.size()));
    StoreSolution(level, proved.proof.taps);
    Take(std::move(level), proved.optimum, proved.proof.statesExplored, "");
    fallback_ = true;
}

void DailyPuzzleBuilder::Take(game::LevelData level, int32_t optimum, size_t states,
                              const std::string& idea) {
    result_ = DailyPuzzle{date_, idea, std::move(level), optimum};
    proofStates_ = states;
}

DailyPuzzle MakeDailyPuzzle(int32_t dateKey, uint32_t formatVersion) {
    DailyPuzzleBuilder builder(dateKey, formatVersion);
    while (!builder.Step()) {
    }
    return builder.Result();
}

}  // namespace game::rules
