#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "LevelChecks.h"
#include "LevelSymmetry.h"
#include "ParallelFor.h"
#include "PlayerModels.h"
#include "game/rules/BoardDraw.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace levels {

namespace {

using game::rules::FindNearestCell;
using game::rules::Grid;
using game::rules::kNoCell;
using game::rules::LevelSolver;
using game::rules::SlideOutcome;
using game::rules::ValueBoard;

}  // namespace

game::LevelData LevelGenerator::Draw(engine::Random& rng, const GeneratorTarget& target) {
    return game::rules::Draw(rng, target);
}

game::LevelData LevelGenerator::DrawIdea(engine::Random& rng, const GeneratorTarget& target,
                                         LevelIdea idea) {
    return game::rules::DrawIdea(rng, target, idea);
}

std::vector<LevelIdea> LevelGenerator::IdeasFor(int32_t levelNumber,
                                                const std::string& previous) const {
    const int32_t ten = (levelNumber - 21) / 10;
    std::vector<LevelIdea> order = AllIdeas();
    engine::Random rng(
        MixSeed(options_.seed ^ MixSeed(0x1DEA0000ull + static_cast<uint64_t>(ten))));
    rng.Shuffle(order);
    std::vector<LevelIdea> out;
    const auto place = static_cast<size_t>((levelNumber - 21) % 10);
    for (size_t i = 0; i < order.size(); ++i) {
        const LevelIdea idea = order[(place + i) % order.size()];
        if (previous != IdeaName(idea)) out.push_back(idea);
    }
    return out;
}

bool PlannerAttemptsBand(LevelRole role, double* low, double* high) {
    switch (role) {
        case LevelRole::kNormal:
            *low = 1.5;
            *high = 3.0;
            return true;
        case LevelRole::kSpike:
            *low = 8.0;
            *high = 15.0;
            return true;
        case LevelRole::kBreather:
        case LevelRole::kTeaching:
            break;
    }
    return false;
}

double PaceShortfall(LevelRole role, const ModelMeasures& careful, const ModelMeasures& planner) {
    double low = 0;
    double high = 0;
    if (!PlannerAttemptsBand(role, &low, &high)) return 0.0;
    const double attempts = planner.wins > 0 ? planner.ExpectedAttempts() : 1e9;
    double shortfall = attempts < low ? low - attempts : attempts > high ? attempts - high : 0.0;
    if (role == LevelRole::kSpike && careful.WinRate() < kSpikeCarefulWinRate) shortfall += 100.0;
    return shortfall;
}

std::string PaceProblem(LevelRole role, const ModelMeasures& careful,
                        const ModelMeasures& planner) {
    double low = 0;
    double high = 0;
    if (!PlannerAttemptsBand(role, &low, &high)) return "";
    std::string text;
    char figure[96];
    const double attempts = planner.wins > 0 ? planner.ExpectedAttempts() : 1e9;
    if (attempts < low || attempts > high) {
        if (planner.wins > 0) {
            std::snprintf(figure, sizeof figure, "planner %.1f attempts, aim %g-%g", attempts, low,
                          high);
        } else {
            std::snprintf(figure, sizeof figure, "planner never wins, aim %g-%g attempts", low,
                          high);
        }
        text = figure;
    }
    if (role == LevelRole::kSpike && careful.WinRate() < kSpikeCarefulWinRate) {
        std::snprintf(figure, sizeof figure, "careful wins %.1f%%, aim %.1f%% or more",
                      100 * careful.WinRate(), 100 * kSpikeCarefulWinRate);
        text += (text.empty() ? "" : "; ") + std::string(figure);
    }
    return text;
}

namespace {

// How far a planner's win rate lies from what the level's role asks: a normal level 1.5 to 3
// attempts, a spike 8 to 15, a breather fewer than 1.5. The bands are held a little inside, and
// the middle of the band is preferred a little.
double PaceMiss(LevelRole role, double planner, double careful) {
    const auto outside = [](double v, double lo, double hi) {
        return v < lo ? lo - v : v > hi ? v - hi : 0.0;
    };
    switch (role) {
        case LevelRole::kSpike:
            // Hard, but never out of a careful player's reach: a win within 200 games.
            return 3.0 * outside(planner, 0.075, 0.118) + 0.2 * std::abs(planner - 0.095) +
                   (careful < kSpikeCarefulWinRate ? 1.0 : 0.0);
        case LevelRole::kBreather:
            return outside(planner, 0.72, 1.0);
        case LevelRole::kNormal:
        case LevelRole::kTeaching:
            return outside(planner, 0.36, 0.64) + 0.05 * std::abs(planner - 0.5);
    }
    return 0.0;
}

// A level the recipe player wins more often than not asks nothing of one who knows the rules.
constexpr double kRecipePenalty = 0.08;

// What a candidate's proof costs (its share of the state limit), its distance from the aimed
// tile count (as a share of it) and each tap it lacks of the least optimum weigh in its miss.
// The teaching levels are paced on greedy's win rate alone, so their size counts for more.
struct PenaltyWeights {
    double states;
    double tiles;
    double shortTaps;
};
constexpr PenaltyWeights kGreedyPaced{0.05, 0.5, 0.25};
constexpr PenaltyWeights kPlannerPaced{0.02, 0.1, 0.02};

// The seed a candidate is drawn from: the run's, the level's, the attempt's and its idea's.
uint64_t CandidateSeed(uint64_t seed, int32_t levelNumber, std::optional<LevelIdea> idea,
                       int32_t attempt) {
    uint64_t x = static_cast<uint64_t>(levelNumber) << 20 ^ static_cast<uint64_t>(attempt);
    if (idea) x ^= static_cast<uint64_t>(*idea) << 12;
    return MixSeed(seed ^ MixSeed(x));
}

// Rounds of one more batch for every idea, drawn while no candidate meets the pace the report
// checks; then the closest is taken.
constexpr int32_t kExtraRounds = 6;

}  // namespace

LevelGenerator::Judged LevelGenerator::Judge(int32_t levelNumber, std::optional<LevelIdea> idea,
                                             int32_t attempt) const {
    Judged judged;
    const GeneratorTarget target = TargetFor(levelNumber);
    const bool planned = target.role != LevelRole::kTeaching;
    engine::Random rng(CandidateSeed(options_.seed, levelNumber, idea, attempt));
    game::LevelData level = idea ? DrawIdea(rng, target, *idea) : Draw(rng, target);
    if (level.tiles.empty()) return judged;
    if (level.sizeWidth > kMaxFingerColumns || level.sizeHeight > kMaxFingerRows) return judged;
    if (target.role == LevelRole::kBreather && level.rotators.size() > 1) return judged;
    const auto tiles = static_cast<int32_t>(level.tiles.size());
    level.moves = tiles + 4;
    if (!LevelProblems(level).empty()) return judged;
    // A few quick games first: a board they never clear with moves to spare is mostly a board
    // nobody can clear, and proving that is the dearest search of all. The shortest of their
    // wins bounds the optimum, which keeps the search short.
    ValueBoard board = ValueBoard::FromLevel(level);
    int32_t bound = 0;
    for (int32_t game = 0; game < 24; ++game) {
        const PlayerModel model =
            planned && game % 3 == 2 ? PlayerModel::kPlanner : PlayerModel::kGreedy;
        const std::vector<ValueBoard> path =
            PlayModel(model, board,
                      MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 40 ^
                                                      static_cast<uint64_t>(attempt) << 8 ^
                                                      static_cast<uint64_t>(game))));
        const auto taps = static_cast<int32_t>(path.size()) - 1;
        if (path.back().Won() && (bound == 0 || taps < bound)) bound = taps;
    }
    if (bound == 0) return judged;
    level.moves = bound;
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    const LevelSolver::Result first = LevelSolver::Solve(ValueBoard::FromLevel(level), limits);
    if (first.status != LevelSolver::Status::kSolved) return judged;
    const auto optimum = static_cast<int32_t>(first.taps.size());

    double miss = 0.0;
    if (planned) {
        level.moves = optimum + SpareMovesFor(target.role, SlipMoves(level));
        if (target.role == LevelRole::kBreather && level.moves > 20) return judged;
    } else {
        // The greedy player under the largest budget allowed; a game won within fewer taps is
        // won under the smaller budgets too, and greedy's choices do not depend on the moves
        // left. The budget that comes closest to the aimed win rate is the level's.
        level.moves = optimum + target.maxGap;
        board = ValueBoard::FromLevel(level);
        std::vector<int32_t> tapsToWin;
        for (int32_t game = 0; game < options_.games; ++game) {
            const uint64_t seed = MixSeed(
                options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber)) ^
                MixSeed(static_cast<uint64_t>(attempt) << 32 ^ static_cast<uint64_t>(game)));
            const std::vector<ValueBoard> path = PlayGreedy(board, seed);
            if (path.back().Won()) tapsToWin.push_back(static_cast<int32_t>(path.size()) - 1);
        }
        int32_t gap = target.minGap;
        miss = 2.0;
        for (int32_t g = target.minGap; g <= target.maxGap; ++g) {
            const auto wins = std::count_if(tapsToWin.begin(), tapsToWin.end(),
                                            [&](int32_t t) { return t <= optimum + g; });
            const double rate = static_cast<double>(wins) / std::max(1, options_.games);
            const double m = std::abs(rate - target.greedyWinRate);
            if (m < miss) {
                miss = m;
                gap = g;
            }
        }
        level.moves = optimum + gap;
    }
    // The proof the shipped level will need: cheap ones are preferred a little.
    const LevelSolver::Result proof = LevelSolver::Solve(ValueBoard::FromLevel(level), limits);
    if (proof.status != LevelSolver::Status::kSolved) return judged;
    std::string why;
    if (idea && !IdeaShows(level, *idea, proof.taps, limits, &why)) return judged;

    if (planned) {
        // The screen: a few planner games (the first of the report's), careful ones on spikes,
        // where it must win now and then, and recipe ones from level 41.
        board = ValueBoard::FromLevel(level);
        ModelOptions screen;
        screen.games = options_.screenGames;
        screen.fatalGames = 0;
        const double planner = MeasureModel(PlayerModel::kPlanner, board, screen).WinRate();
        const double careful = target.role == LevelRole::kSpike
                                   ? MeasureModel(PlayerModel::kCareful, board, screen).WinRate()
                                   : 1.0;
        miss = PaceMiss(target.role, planner, careful);
        if (levelNumber > 40) {
            screen.games = std::max(1, options_.screenGames / 2);
            miss += MeasureModel(PlayerModel::kRecipe, board, screen).WinRate() >= 0.5
                        ? kRecipePenalty
                        : 0.0;
        }
    }
    const PenaltyWeights& weigh = planned ? kPlannerPaced : kGreedyPaced;
    judged.penalty = weigh.states * static_cast<double>(proof.statesExplored) /
                         static_cast<double>(std::max<size_t>(1, options_.maxStates)) +
                     weigh.tiles * std::abs(tiles - target.tiles) / std::max(1, target.tiles) +
                     weigh.shortTaps * std::max(0, target.minOptimum - optimum);
    judged.optimum = optimum;
    const Grid grid{level.sizeWidth, level.sizeHeight};
    for (const int32_t cell : proof.taps)
        level.solution.push_back({grid.PosX(cell), grid.PosY(cell)});
    judged.fit = true;
    judged.miss = miss + judged.penalty;
    judged.key = CanonicalBoardKey(level);
    judged.level = std::move(level);
    return judged;
}

LevelGenerator::Measured LevelGenerator::Measure(int32_t levelNumber, const Judged& j) const {
    const GeneratorTarget target = TargetFor(levelNumber);
    Measured m;
    m.done = true;
    m.moves = j.level.moves;
    if (target.role == LevelRole::kTeaching) {
        // Greedy, with the report's games and seed, under the largest budget; the budget that
        // comes closest is the level's.
        game::LevelData level = j.level;
        level.moves = j.optimum + target.maxGap;
        const std::vector<int32_t> taps =
            GreedyTapsToWin(ValueBoard::FromLevel(level), GreedyOptions{});
        double best = 2.0;
        for (int32_t g = target.minGap; g <= target.maxGap; ++g) {
            const auto wins = std::count_if(
                taps.begin(), taps.end(), [&](int32_t t) { return t >= 0 && t <= j.optimum + g; });
            const double rate =
                static_cast<double>(wins) / static_cast<double>(std::max<size_t>(1, taps.size()));
            const double d = std::abs(rate - target.greedyWinRate);
            if (d < best) {
                best = d;
                m.moves = j.optimum + g;
            }
        }
        m.miss = best + j.penalty;
        return m;
    }
    const ValueBoard board = ValueBoard::FromLevel(j.level);
    ModelOptions full;
    full.games = options_.modelGames;
    full.fatalGames = 0;
    const ModelMeasures planner = MeasureModel(PlayerModel::kPlanner, board, full);
    ModelMeasures careful;
    if (target.role == LevelRole::kSpike)
        careful = MeasureModel(PlayerModel::kCareful, board, full);
    m.miss = PaceMiss(target.role, planner.WinRate(),
                      target.role == LevelRole::kSpike ? careful.WinRate() : 1.0) +
             j.penalty;
    if (levelNumber > 40 && MeasureModel(PlayerModel::kRecipe, board, full).WinRate() >= 0.5)
        m.miss += kRecipePenalty;
    m.shortfall = PaceShortfall(target.role, careful, planner);
    if (m.shortfall > 0) m.problem = PaceProblem(target.role, careful, planner);
    return m;
}

bool LevelGenerator::Closer(const Measured& a, const Measured& b) {
    if (!a.done) return false;
    if (!b.done) return true;
    if (a.shortfall != b.shortfall) return a.shortfall < b.shortfall;
    return a.miss < b.miss;
}

void LevelGenerator::DrawBatch(int32_t levelNumber, Pool* pool) const {
    std::vector<Judged>& judged = pool->judged;
    const size_t from = judged.size();
    judged.resize(from + static_cast<size_t>(std::max(1, options_.attempts)));
    pool->measured.resize(judged.size());
    ParallelFor(from, judged.size(), options_.threads, [&](size_t i) {
        judged[i] = Judge(levelNumber, pool->idea, static_cast<int32_t>(i));
    });
    std::vector<size_t> screened;
    for (size_t i = 0; i < judged.size(); ++i) {
        if (judged[i].fit && !seen_.count(judged[i].key)) screened.push_back(i);
    }
    std::stable_sort(screened.begin(), screened.end(),
                     [&](size_t a, size_t b) { return judged[a].miss < judged[b].miss; });
    const GeneratorTarget target = TargetFor(levelNumber);
    // At a greedy win rate of a few points the screen's games tell candidates apart poorly:
    // more of them go on to be measured.
    const int32_t finalists =
        target.role == LevelRole::kTeaching
            ? std::max(1, options_.finalists) * (target.greedyWinRate < 0.05 ? 3 : 1)
            : std::max(1, options_.ideaFinalists);
    screened.resize(std::min(screened.size(), static_cast<size_t>(finalists)));
    // The finalists measured as the report measures them; one measured in an earlier batch
    // keeps its figure.
    ParallelFor(0, screened.size(), options_.threads, [&](size_t f) {
        const size_t i = screened[f];
        if (!pool->measured[i].done) pool->measured[i] = Measure(levelNumber, judged[i]);
    });
    // The closest of all measured so far, the earlier candidate on a tie.
    for (size_t i = 0; i < judged.size(); ++i) {
        if (pool->measured[i].done &&
            (pool->best == kNone || Closer(pool->measured[i], pool->measured[pool->best]))) {
            pool->best = i;
        }
    }
}

std::vector<LevelIdea> LevelGenerator::IdeasToTry(int32_t levelNumber) const {
    std::vector<LevelIdea> ideas = IdeasFor(levelNumber, previousIdea_);
    // Once the levels left in the ten are barely enough for the four ideas it must have, each
    // of them brings one the ten has not had yet.
    const int32_t first = 21 + (levelNumber - 21) / 10 * 10;
    std::set<std::string> used;
    for (int32_t n = first; n < levelNumber; ++n) {
        const auto it = ideaOf_.find(n);
        if (it != ideaOf_.end() && !it->second.empty()) used.insert(it->second);
    }
    const auto needed = 4 - static_cast<int32_t>(used.size());
    if (needed > 0 && needed >= first + 10 - levelNumber - 1) {
        std::vector<LevelIdea> fresh;
        for (const LevelIdea idea : ideas) {
            if (!used.count(IdeaName(idea))) fresh.push_back(idea);
        }
        if (!fresh.empty()) ideas = fresh;
    }
    return ideas;
}

LevelGenerator::Outcome LevelGenerator::Generate(int32_t levelNumber) {
    const GeneratorTarget target = TargetFor(levelNumber);
    const bool planned = target.role != LevelRole::kTeaching;
    std::vector<Pool> pools;
    if (planned) {
        for (const LevelIdea idea : IdeasToTry(levelNumber)) pools.push_back(Pool{idea, {}, {}});
    } else {
        pools.push_back(Pool{});
    }
    // Close enough to stop: on greedy's win rate two points, or a fifth of the aim when that
    // is finer (late levels aim at a point or two, where two points more would double them).
    const double closeEnough = planned ? 0.03 : std::min(0.02, target.greedyWinRate / 5.0);
    const auto bestOf = [&](size_t p) -> const Measured& {
        static const Measured kUnmeasured;
        if (p == kNone || pools[p].best == kNone) return kUnmeasured;
        return pools[p].measured[pools[p].best];
    };
    const auto settled = [&](size_t p) {
        const Measured& m = bestOf(p);
        return m.done && m.shortfall == 0 && m.miss <= closeEnough;
    };
    // The first ideas get three batches each; while the closest still misses, every other idea
    // gets one. An idea whose best still misses gives way to the next one, and the closest of
    // those tried is taken, the earlier idea on a tie: the same batches in the same order on
    // every run.
    size_t chosen = kNone;
    const auto consider = [&](size_t p) {
        if (chosen == kNone || Closer(bestOf(p), bestOf(chosen))) chosen = p;
    };
    for (size_t p = 0; p < pools.size(); ++p) {
        const int32_t batches = !planned ? 8 : p < 3 ? 3 : 1;
        for (int32_t round = 0; round < batches; ++round) {
            DrawBatch(levelNumber, &pools[p]);
            if (settled(p)) break;
        }
        consider(p);
        if (settled(chosen)) break;
    }
    // No candidate meets the pace the report checks: more batches, every idea in turn, up to
    // a bound.
    const auto met = [&] { return bestOf(chosen).done && bestOf(chosen).shortfall == 0; };
    for (int32_t round = 0; planned && round < kExtraRounds && !met(); ++round) {
        for (size_t p = 0; p < pools.size() && !met(); ++p) {
            DrawBatch(levelNumber, &pools[p]);
            consider(p);
        }
    }

    Outcome outcome;
    if (chosen == kNone || !bestOf(chosen).done) return outcome;
    const Pool& pool = pools[chosen];
    const Measured& m = bestOf(chosen);
    outcome.ok = true;
    outcome.miss = m.miss;
    outcome.attempt = static_cast<int32_t>(pool.best) + 1;
    outcome.level = pool.judged[pool.best].level;
    outcome.level.moves = m.moves;
    outcome.paceProblem = m.problem;
    if (pool.idea) outcome.idea = IdeaName(*pool.idea);
    for (const Pool& p : pools) outcome.candidates += static_cast<int32_t>(p.judged.size());

    seen_.insert(CanonicalBoardKey(outcome.level));
    if (planned) {
        previousIdea_ = outcome.idea;
        ideaOf_[levelNumber] = outcome.idea;
    }
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    GreedyOptions greedy;
    greedy.deadEndGames = 0;
    ModelOptions models;
    models.games = options_.modelGames;
    models.fatalGames = 0;
    outcome.stats =
        AnalyzeLevel(outcome.level, limits, false, &greedy, nullptr, planned ? &models : nullptr);
    outcome.stats.idea = outcome.idea;
    return outcome;
}

void LevelGenerator::Remember(const game::LevelData& level) {
    seen_.insert(CanonicalBoardKey(level));
}

}  // namespace levels
