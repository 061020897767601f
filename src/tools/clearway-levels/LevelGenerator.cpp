#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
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
                   (careful < 1.0 / 200 ? 1.0 : 0.0);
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

}  // namespace

LevelGenerator::Judged LevelGenerator::JudgeIdea(int32_t levelNumber, LevelIdea idea,
                                                 int32_t attempt) const {
    Judged judged;
    const GeneratorTarget target = TargetFor(levelNumber);
    engine::Random rng(MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 20 ^
                                                       static_cast<uint64_t>(attempt) ^
                                                       static_cast<uint64_t>(idea) << 12)));
    game::LevelData level = DrawIdea(rng, target, idea);
    if (level.tiles.empty()) return judged;
    if (level.sizeWidth > kMaxFingerColumns || level.sizeHeight > kMaxFingerRows) return judged;
    if (target.role == LevelRole::kBreather && level.rotators.size() > 1) return judged;
    const auto tiles = static_cast<int32_t>(level.tiles.size());
    level.moves = tiles + 4;
    if (!LevelProblems(level).empty()) return judged;
    // The shortest win of a few quick games bounds the optimum, which keeps the search short.
    ValueBoard board = ValueBoard::FromLevel(level);
    int32_t bound = 0;
    for (int32_t game = 0; game < 24; ++game) {
        const PlayerModel model = game % 3 == 2 ? PlayerModel::kPlanner : PlayerModel::kGreedy;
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
    level.moves = optimum + SpareMovesFor(target.role, SlipMoves(level));
    if (target.role == LevelRole::kBreather && level.moves > 20) return judged;
    const LevelSolver::Result proof = LevelSolver::Solve(ValueBoard::FromLevel(level), limits);
    if (proof.status != LevelSolver::Status::kSolved) return judged;
    std::string why;
    if (!IdeaShows(level, idea, proof.taps, limits, &why)) return judged;

    board = ValueBoard::FromLevel(level);
    ModelOptions screen;
    screen.games = options_.screenGames;
    screen.fatalGames = 0;
    const double planner = MeasureModel(PlayerModel::kPlanner, board, screen).WinRate();
    // The careful player matters on spikes only, where it must win now and then.
    const double careful = target.role == LevelRole::kSpike
                               ? MeasureModel(PlayerModel::kCareful, board, screen).WinRate()
                               : 1.0;
    double miss = PaceMiss(target.role, planner, careful);
    if (levelNumber > 40) {
        screen.games = std::max(1, options_.screenGames / 2);
        miss += MeasureModel(PlayerModel::kRecipe, board, screen).WinRate() >= 0.5 ? kRecipePenalty
                                                                                   : 0.0;
    }
    judged.penalty = 0.02 * static_cast<double>(proof.statesExplored) /
                         static_cast<double>(std::max<size_t>(1, options_.maxStates)) +
                     0.1 * std::abs(tiles - target.tiles) / std::max(1, target.tiles) +
                     0.02 * std::max(0, target.minOptimum - optimum);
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

LevelGenerator::Outcome LevelGenerator::GenerateIdea(int32_t levelNumber) {
    const GeneratorTarget target = TargetFor(levelNumber);
    const auto batch = static_cast<size_t>(std::max(1, options_.attempts));
    // The first ideas get three batches each; while the closest still misses, every other idea
    // gets one.
    constexpr int32_t kBatches = 3;
    constexpr size_t kFullIdeas = 3;
    Outcome outcome;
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
    for (size_t tried = 0; tried < ideas.size(); ++tried) {
        const LevelIdea idea = ideas[tried];
        const int32_t batches = tried < kFullIdeas ? kBatches : 1;
        std::vector<Judged> judged;
        // Finalists already measured in full keep their figure from round to round.
        std::vector<double> measured;
        double bestMiss = 0.0;
        int32_t bestAttempt = 0;
        const Judged* best = nullptr;
        for (int32_t round = 0; round < batches; ++round) {
            const size_t from = judged.size();
            judged.resize(from + batch);
            ParallelFor(from, judged.size(), options_.threads, [&](size_t i) {
                judged[i] = JudgeIdea(levelNumber, idea, static_cast<int32_t>(i));
            });
            std::vector<size_t> screened;
            for (size_t i = 0; i < judged.size(); ++i) {
                if (judged[i].fit && !seen_.count(judged[i].key)) screened.push_back(i);
            }
            std::stable_sort(screened.begin(), screened.end(),
                             [&](size_t a, size_t b) { return judged[a].miss < judged[b].miss; });
            screened.resize(std::min(screened.size(),
                                     static_cast<size_t>(std::max(1, options_.ideaFinalists))));
            // The finalists measured as the report measures them (its games and seed), which
            // decides; the earlier candidate on a tie.
            measured.resize(judged.size(), -1.0);
            std::vector<double> finalMiss(screened.size(), 0.0);
            ParallelFor(0, screened.size(), options_.threads, [&](size_t f) {
                const Judged& j = judged[screened[f]];
                if (measured[screened[f]] >= 0) {
                    finalMiss[f] = measured[screened[f]];
                    return;
                }
                const ValueBoard board = ValueBoard::FromLevel(j.level);
                ModelOptions full;
                full.games = options_.modelGames;
                full.fatalGames = 0;
                const double planner = MeasureModel(PlayerModel::kPlanner, board, full).WinRate();
                const double careful =
                    target.role == LevelRole::kSpike
                        ? MeasureModel(PlayerModel::kCareful, board, full).WinRate()
                        : 1.0;
                double miss = PaceMiss(target.role, planner, careful);
                if (levelNumber > 40 &&
                    MeasureModel(PlayerModel::kRecipe, board, full).WinRate() >= 0.5)
                    miss += kRecipePenalty;
                finalMiss[f] = miss + j.penalty;
            });
            for (size_t f = 0; f < screened.size(); ++f) measured[screened[f]] = finalMiss[f];
            best = nullptr;
            for (size_t f = 0; f < screened.size(); ++f) {
                if (!best || finalMiss[f] < bestMiss) {
                    best = &judged[screened[f]];
                    bestMiss = finalMiss[f];
                    bestAttempt = static_cast<int32_t>(screened[f]) + 1;
                }
            }
            if (best && bestMiss <= 0.03) break;
        }
        // An idea whose best still misses gives way to the next one; the closest of those
        // tried is taken, the earlier idea on a tie.
        if (best && (!outcome.ok || bestMiss < outcome.miss)) {
            outcome.ok = true;
            outcome.miss = bestMiss;
            outcome.level = best->level;
            outcome.idea = IdeaName(idea);
            outcome.attempt = bestAttempt;
        }
        if (outcome.ok && outcome.miss <= 0.03) break;
    }
    if (!outcome.ok) return outcome;
    seen_.insert(CanonicalBoardKey(outcome.level));
    previousIdea_ = outcome.idea;
    ideaOf_[levelNumber] = outcome.idea;
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    GreedyOptions greedy;
    greedy.deadEndGames = 0;
    ModelOptions models;
    models.games = options_.modelGames;
    models.fatalGames = 0;
    outcome.stats = AnalyzeLevel(outcome.level, limits, false, &greedy, nullptr, &models);
    outcome.stats.idea = outcome.idea;
    return outcome;
}

void LevelGenerator::Remember(const game::LevelData& level) {
    seen_.insert(CanonicalBoardKey(level));
}

LevelGenerator::Judged LevelGenerator::Judge(int32_t levelNumber, int32_t attempt) const {
    Judged judged;
    const GeneratorTarget target = TargetFor(levelNumber);
    engine::Random rng(MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 20 ^
                                                       static_cast<uint64_t>(attempt))));
    game::LevelData level = Draw(rng, target);
    const auto tiles = static_cast<int32_t>(level.tiles.size());
    level.moves = tiles + 4;
    if (!LevelProblems(level).empty()) return judged;
    // A few greedy games first: a board they never clear with moves to spare is mostly a board
    // nobody can clear, and proving that is the dearest search of all. The shortest of their
    // wins bounds the optimum, which keeps the search short.
    ValueBoard board = ValueBoard::FromLevel(level);
    int32_t bound = 0;
    for (int32_t game = 0; game < 24; ++game) {
        const std::vector<ValueBoard> path = PlayGreedy(
            board, MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 40 ^
                                                   static_cast<uint64_t>(attempt) << 8 ^
                                                   static_cast<uint64_t>(game))));
        const auto taps = static_cast<int32_t>(path.size()) - 1;
        if (path.back().Won() && (bound == 0 || taps < bound)) bound = taps;
    }
    if (bound == 0) return judged;
    level.moves = bound;
    board = ValueBoard::FromLevel(level);
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    const LevelSolver::Result first = LevelSolver::Solve(board, limits);
    if (first.status != LevelSolver::Status::kSolved) return judged;
    const auto optimum = static_cast<int32_t>(first.taps.size());

    // The greedy player under the largest budget allowed; a game won within fewer taps is won
    // under the smaller budgets too, and greedy's choices do not depend on the moves left.
    level.moves = optimum + target.maxGap;
    board = ValueBoard::FromLevel(level);
    std::vector<int32_t> tapsToWin;
    for (int32_t game = 0; game < options_.games; ++game) {
        const uint64_t seed =
            MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber)) ^
                    MixSeed(static_cast<uint64_t>(attempt) << 32 ^ static_cast<uint64_t>(game)));
        const std::vector<ValueBoard> path = PlayGreedy(board, seed);
        if (path.back().Won()) tapsToWin.push_back(static_cast<int32_t>(path.size()) - 1);
    }
    int32_t gap = target.minGap;
    double miss = 2.0;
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
    // The proof the shipped level will need: cheap ones are preferred a little.
    const LevelSolver::Result proof = LevelSolver::Solve(ValueBoard::FromLevel(level), limits);
    if (proof.status != LevelSolver::Status::kSolved) return judged;
    judged.penalty = 0.05 * static_cast<double>(proof.statesExplored) /
                         static_cast<double>(std::max<size_t>(1, options_.maxStates)) +
                     0.5 * std::abs(tiles - target.tiles) / std::max(1, target.tiles) +
                     0.25 * std::max(0, target.minOptimum - optimum);
    miss += judged.penalty;
    judged.optimum = optimum;

    const Grid grid{level.sizeWidth, level.sizeHeight};
    for (const int32_t cell : proof.taps) {
        level.solution.push_back({grid.PosX(cell), grid.PosY(cell)});
    }
    judged.fit = true;
    judged.miss = miss;
    judged.key = CanonicalBoardKey(level);
    judged.level = std::move(level);
    return judged;
}

LevelGenerator::Outcome LevelGenerator::Generate(int32_t levelNumber) {
    if (levelNumber > 20) return GenerateIdea(levelNumber);
    // Batches of candidates until the best is close enough to the aim, or the last batch: the
    // same batches in the same order on every run.
    constexpr int32_t kBatches = 8;
    // Two points of win rate, or a fifth of the aim when that is finer: late levels aim at a
    // point or two, where two points more would double them.
    const double closeEnough = std::min(0.02, TargetFor(levelNumber).greedyWinRate / 5.0);
    const auto batch = static_cast<size_t>(std::max(1, options_.attempts));
    std::vector<Judged> judged;
    Outcome outcome;
    for (int32_t round = 0; round < kBatches; ++round) {
        outcome = Decide(levelNumber, &judged, judged.size() + batch);
        if (outcome.ok && outcome.miss <= closeEnough) break;
    }
    if (!outcome.ok) return outcome;
    seen_.insert(CanonicalBoardKey(outcome.level));
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    GreedyOptions greedy;
    greedy.deadEndGames = 0;
    outcome.stats = AnalyzeLevel(outcome.level, limits, false, &greedy);
    return outcome;
}

LevelGenerator::Outcome LevelGenerator::Decide(int32_t levelNumber, std::vector<Judged>* all,
                                               size_t count) const {
    Outcome outcome;
    std::vector<Judged>& judged = *all;
    const size_t first = judged.size();
    judged.resize(count);
    ParallelFor(first, count, options_.threads,
                [&](size_t i) { judged[i] = Judge(levelNumber, static_cast<int32_t>(i)); });

    std::vector<size_t> screened;
    for (size_t i = 0; i < count; ++i) {
        if (judged[i].fit && !seen_.count(judged[i].key)) screened.push_back(i);
    }
    std::stable_sort(screened.begin(), screened.end(),
                     [&](size_t a, size_t b) { return judged[a].miss < judged[b].miss; });
    // At a win rate of a few points the screen's few games tell candidates apart poorly:
    // more of them go on to be measured.
    const GeneratorTarget target = TargetFor(levelNumber);
    const int32_t finalists =
        std::max(1, options_.finalists) * (target.greedyWinRate < 0.05 ? 3 : 1);
    screened.resize(std::min(screened.size(), static_cast<size_t>(finalists)));

    // The finalists, played with the report's games and seed under the largest budget; the
    // budget that comes closest is theirs.
    std::vector<double> finalMiss(screened.size(), 0.0);
    std::vector<int32_t> finalGap(screened.size(), 0);
    ParallelFor(0, screened.size(), options_.threads, [&](size_t f) {
        const Judged& j = judged[screened[f]];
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
            const double m = std::abs(rate - target.greedyWinRate);
            if (m < best) {
                best = m;
                finalGap[f] = g;
            }
        }
        finalMiss[f] = best + j.penalty;
    });

    const Judged* best = nullptr;
    size_t bestFinalist = 0;
    for (size_t f = 0; f < screened.size(); ++f) {
        const size_t i = screened[f];
        const bool better = !best || finalMiss[f] < finalMiss[bestFinalist] ||
                            (finalMiss[f] == finalMiss[bestFinalist] && i < screened[bestFinalist]);
        if (better) {
            best = &judged[i];
            bestFinalist = f;
            outcome.attempt = static_cast<int32_t>(i) + 1;
        }
    }
    if (!best) return outcome;
    outcome.ok = true;
    outcome.miss = finalMiss[bestFinalist];
    outcome.level = best->level;
    outcome.level.moves = best->optimum + finalGap[bestFinalist];
    return outcome;
}

}  // namespace levels
