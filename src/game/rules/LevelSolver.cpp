#include "game/rules/LevelSolver.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace game::rules {

namespace {

// How a position was first reached: from which node, by tapping which cell.
struct Node {
    uint32_t parent = 0;
    int32_t tap = kNoCell;
};

// What one more position costs: its key in the table (with the table's own overhead), its node,
// and its board while it waits in the queue.
size_t StateBytes(const std::string& key, const ValueBoard& board) {
    constexpr size_t kTableOverhead = 64;
    return key.size() + kTableOverhead + sizeof(Node) + sizeof(ValueBoard) +
           static_cast<size_t>(board.grid().CellCount()) * 4 +
           static_cast<size_t>(board.RotatorCount()) * 24;
}

std::vector<int32_t> PathTo(const std::vector<Node>& nodes, uint32_t id) {
    std::vector<int32_t> taps;
    while (id != 0) {
        taps.push_back(nodes[id].tap);
        id = nodes[id].parent;
    }
    std::reverse(taps.begin(), taps.end());
    return taps;
}

}  // namespace

LevelSolver::Result LevelSolver::Solve(const ValueBoard& start, const Limits& limits) {
    Result result;
    result.budget = std::max(0, std::min(limits.maxTaps, start.moves()));
    result.statesExplored = 1;
    if (start.Won()) {
        result.status = Status::kSolved;
        return result;
    }

    // Best-first by taps so far plus the board's lower bound on the taps still needed (never
    // too high, and it falls by at most one per tap), so the first cleared board taken from the
    // queue is a shortest solution, and no position whose bound exceeds the budget is looked
    // at. Within one bound the newest position goes first, which runs deep quickly.
    struct Entry {
        ValueBoard board;
        uint32_t node;
        int32_t taps;
    };
    // One bucket per bound in use, grown as bounds are reached: a budget of millions of moves
    // costs nothing until a position needs it.
    std::vector<std::vector<Entry>> buckets;
    std::vector<Node> nodes(1);                       // node 0 is the start
    std::unordered_map<std::string, int32_t> fewest;  // taps to reach a position
    std::string key;
    start.PackPosition(&key);
    fewest.emplace(key, 0);
    const int32_t startBound = start.LowerBoundTaps();
    if (startBound >= SearchBounds::kNeverCleared || startBound > result.budget) {
        result.status = Status::kUnsolvable;
        return result;
    }
    buckets.resize(static_cast<size_t>(startBound) + 1);
    buckets[static_cast<size_t>(startBound)].push_back({start, 0, 0});
    size_t bytes = StateBytes(key, start);

    std::vector<int32_t> cells;
    ValueBoard child;
    for (size_t f = 0; f < buckets.size(); ++f) {
        while (!buckets[f].empty()) {
            Entry entry = std::move(buckets[f].back());
            buckets[f].pop_back();
            if (entry.board.Won()) {
                result.status = Status::kSolved;
                result.taps = PathTo(nodes, entry.node);
                result.statesExplored = fewest.size();
                return result;
            }
            entry.board.PackPosition(&key);
            const auto best = fewest.find(key);
            if (best != fewest.end() && best->second < entry.taps) continue;  // reached sooner

            entry.board.TapCells(&cells);
            // A tap that some shortest solution begins with is the only one worth following.
            if (limits.followSafeTaps) {
                if (const int32_t safe = entry.board.SafeTap(); safe != kNoCell) {
                    cells.assign(1, safe);
                }
            }
            const int32_t taps = entry.taps + 1;
            for (const int32_t cell : cells) {
                // The scratch board keeps its storage from tap to tap; only a new position
                // takes it along into the queue.
                child = entry.board;
                if (!child.Tap(cell).changed) continue;
                const int32_t left = child.LowerBoundTaps();
                if (left >= SearchBounds::kNeverCleared) continue;
                // The parent's bound holds for its children too, which keeps the queue's order
                // even where the board's bound falls by more than the tap.
                const int32_t bound = std::max(taps + left, static_cast<int32_t>(f));
                if (bound > result.budget) continue;
                child.PackPosition(&key);
                const auto [it, added] = fewest.emplace(key, taps);
                if (!added) {
                    if (it->second <= taps) continue;
                    it->second = taps;
                }
                bytes += StateBytes(key, child);
                if (fewest.size() > limits.maxStates || bytes > limits.maxBytes) {
                    result.status = Status::kGaveUp;
                    result.statesExplored = fewest.size();
                    return result;
                }
                nodes.push_back({entry.node, cell});
                if (static_cast<size_t>(bound) >= buckets.size()) {
                    buckets.resize(static_cast<size_t>(bound) + 1);
                }
                buckets[static_cast<size_t>(bound)].push_back(
                    {std::move(child), static_cast<uint32_t>(nodes.size() - 1), taps});
            }
        }
    }
    result.status = Status::kUnsolvable;
    result.statesExplored = fewest.size();
    return result;
}

bool LevelSolver::Clears(const ValueBoard& start, const std::vector<int32_t>& taps,
                         ValueBoard* end) {
    ValueBoard board = start;
    bool landed = true;
    for (const int32_t cell : taps) {
        const TapResult::Kind kind = board.Tap(cell).kind;
        if (kind != TapResult::Kind::kTile && kind != TapResult::Kind::kRotator) {
            landed = false;
            break;
        }
    }
    const bool cleared = landed && board.Won();
    if (end) *end = std::move(board);
    return cleared;
}

std::vector<int32_t> LevelSolver::LosingFirstTaps(const ValueBoard& start, const Limits& limits,
                                                  bool* gaveUp) {
    std::vector<int32_t> losing;
    if (gaveUp) *gaveUp = false;
    std::vector<int32_t> cells;
    start.TapCells(&cells);
    Limits after = limits;
    after.maxTaps = limits.maxTaps > 0 ? limits.maxTaps - 1 : 0;
    for (const int32_t cell : cells) {
        const ValueBoard child = Apply(start, cell);
        const Result r = Solve(child, after);
        if (r.status == Status::kUnsolvable) losing.push_back(cell);
        if (r.status == Status::kGaveUp && gaveUp) *gaveUp = true;
    }
    return losing;
}

}  // namespace game::rules
