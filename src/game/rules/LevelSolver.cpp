#include "game/rules/LevelSolver.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace game::rules {

namespace {

// How a position was first reached: from which node, by tapping which cell.
struct Node {
    uint32_t parent = 0;
    int32_t tap = kNoCell;
};

// What the search holds, counted as its containers take and give back memory, and the bound it
// may not pass: an allocation that would pass it throws `OverBound` instead, before anything is
// taken, and the containers keep what they had.
struct OverBound {};
struct HeldBytes {
    size_t held = 0;
    size_t peak = 0;
    size_t limit = 0;
    void Take(size_t bytes) {
        if (bytes > limit || held > limit - bytes) throw OverBound{};
        held += bytes;
        peak = std::max(peak, held);
    }
    void Give(size_t bytes) { held -= bytes; }
};

template <class T>
class Counted {
public:
    using value_type = T;
    explicit Counted(HeldBytes* bytes) : bytes_(bytes) {}
    template <class U>
    Counted(const Counted<U>& other) : bytes_(other.bytes()) {}
    T* allocate(size_t n) {
        bytes_->Take(n * sizeof(T));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        std::allocator<T>().deallocate(p, n);
        bytes_->Give(n * sizeof(T));
    }
    HeldBytes* bytes() const { return bytes_; }
    template <class U>
    bool operator==(const Counted<U>& other) const {
        return bytes_ == other.bytes();
    }

private:
    HeldBytes* bytes_;
};

using Key = std::basic_string<char, std::char_traits<char>, Counted<char>>;

// Looked up by the scratch key as it is, without copying it into a counted one.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    size_t operator()(const Key& key) const { return (*this)(std::string_view(key)); }
};
struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

std::vector<int32_t> PathTo(const std::vector<Node, Counted<Node>>& nodes, uint32_t id) {
    std::vector<int32_t> taps;
    while (id != 0) {
        taps.push_back(nodes[id].tap);
        id = nodes[id].parent;
    }
    std::reverse(taps.begin(), taps.end());
    return taps;
}

// A board waiting in the queue; its own arrays are counted as it comes and goes.
struct Entry {
    ValueBoard board;
    uint32_t node;
    int32_t taps;
};

}  // namespace

LevelSolver::Result LevelSolver::Solve(const ValueBoard& start, const Limits& limits) {
    Result result;
    result.budget = std::max(0, std::min(limits.maxTaps, start.moves()));
    result.statesExplored = 1;
    if (start.Won()) {
        result.status = Status::kSolved;
        return result;
    }
    const int32_t startBound = start.LowerBoundTaps();
    if (startBound >= SearchBounds::kNeverCleared || startBound > result.budget) {
        result.status = Status::kUnsolvable;
        return result;
    }

    HeldBytes bytes;
    bytes.limit = limits.maxBytes;
    const Counted<char> counted(&bytes);
    // Best-first by taps so far plus the board's lower bound on the taps still needed (never
    // too high), so the first cleared board taken from the queue is a shortest solution, and no
    // position whose bound exceeds the budget is looked at. Within one bound the newest
    // position goes first, which runs deep quickly.
    using Bucket = std::vector<Entry, Counted<Entry>>;
    // One bucket per bound in use, grown as bounds are reached: a budget of millions of moves
    // costs nothing until a position needs it.
    std::vector<Bucket, Counted<Bucket>> buckets(counted);
    std::vector<Node, Counted<Node>> nodes(counted);  // node 0 is the start
    // Taps to reach a position.
    std::unordered_map<Key, int32_t, KeyHash, KeyEqual, Counted<std::pair<const Key, int32_t>>>
        fewest(0, KeyHash(), KeyEqual(), counted);
    const auto giveUp = [&](Bound bound) {
        result.status = Status::kGaveUp;
        result.stoppedBy = bound;
        result.statesExplored = fewest.size();
        result.peakBytes = bytes.peak;
        return result;
    };

    // The scratch key, cells and the two boards in hand are a fixed few bytes, left out.
    std::string key;
    std::vector<int32_t> cells;
    ValueBoard child;
    try {
        nodes.emplace_back();
        start.PackPosition(&key);
        fewest.emplace(Key(key, counted), 0);
        buckets.resize(static_cast<size_t>(startBound) + 1, Bucket(counted));
        buckets[static_cast<size_t>(startBound)].push_back({start, 0, 0});
        bytes.Take(buckets[static_cast<size_t>(startBound)].back().board.OwnBytes());
        for (size_t f = 0; f < buckets.size(); ++f) {
            while (!buckets[f].empty()) {
                Entry entry = std::move(buckets[f].back());
                buckets[f].pop_back();
                bytes.Give(entry.board.OwnBytes());
                if (entry.board.Won()) {
                    result.status = Status::kSolved;
                    result.taps = PathTo(nodes, entry.node);
                    result.statesExplored = fewest.size();
                    result.peakBytes = bytes.peak;
                    return result;
                }
                entry.board.PackPosition(&key);
                const auto best = fewest.find(std::string_view(key));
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
                    // The parent's bound holds for its children too, which keeps the queue's
                    // order even where the board's bound falls by more than the tap.
                    const int32_t bound = std::max(taps + left, static_cast<int32_t>(f));
                    if (bound > result.budget) continue;
                    child.PackPosition(&key);
                    const auto seen = fewest.find(std::string_view(key));
                    if (seen != fewest.end()) {
                        if (seen->second <= taps) continue;
                        seen->second = taps;
                    } else {
                        if (fewest.size() >= limits.maxStates) return giveUp(Bound::kStates);
                        fewest.emplace(Key(key, counted), taps);
                    }
                    nodes.push_back({entry.node, cell});
                    if (static_cast<size_t>(bound) >= buckets.size()) {
                        buckets.resize(static_cast<size_t>(bound) + 1, Bucket(counted));
                    }
                    bytes.Take(child.OwnBytes());
                    buckets[static_cast<size_t>(bound)].push_back(
                        {std::move(child), static_cast<uint32_t>(nodes.size() - 1), taps});
                }
            }
        }
    } catch (const OverBound&) {
        return giveUp(Bound::kMemory);
    }
    result.status = Status::kUnsolvable;
    result.statesExplored = fewest.size();
    result.peakBytes = bytes.peak;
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

bool CanStillWin(const ValueBoard& board, const LevelSolver::Limits& limits, bool* undecided) {
    if (board.Won()) return true;
    if (board.Over()) return false;
    const LevelSolver::Result r = LevelSolver::Solve(board, limits);
    if (r.status == LevelSolver::Status::kGaveUp) {
        *undecided = true;
        return true;
    }
    return r.status == LevelSolver::Status::kSolved;
}

}  // namespace game::rules
