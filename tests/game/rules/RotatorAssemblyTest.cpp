#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestBoard.h"
#include "game/rules/RotatorAssembly.h"

namespace game::rules {
namespace {

using testing::TestBoard;

// Node cells and pieces of one hand, entry by entry.
std::vector<int32_t> Cells(const HandLayout& hand) {
    std::vector<int32_t> cells;
    for (const HandNode& node : hand.nodes) cells.push_back(node.cell);
    return cells;
}
std::vector<PieceKind> Pieces(const HandLayout& hand) {
    std::vector<PieceKind> pieces;
    for (const HandNode& node : hand.nodes) pieces.push_back(node.piece);
    return pieces;
}

constexpr PieceKind kT = PieceKind::kTile;
constexpr PieceKind kS = PieceKind::kSaw;
constexpr PieceKind kE = PieceKind::kNone;

TEST(RotatorAssemblyTest, BuildsTheNamedSlotsOutwardFromTheRotator) {
    const TestBoard board{
        ". ^ . .",
        ". S . .",
        ". R > .",
        ". . . .",
    };
    const int32_t r = board.At(1, 2);
    const std::vector<int32_t> hands{0, 2, 3, 1};
    const RotatorLayout layout = AssembleRotator(board.grid, r, hands, board);

    const HandLayout& up = layout.hands[kUp];
    EXPECT_TRUE(up.built);
    EXPECT_EQ(up.length, 2);
    EXPECT_EQ(Cells(up), (std::vector<int32_t>{board.At(1, 1), board.At(1, 0)}));
    EXPECT_EQ(Pieces(up), (std::vector<PieceKind>{kS, kT}));

    const HandLayout& right = layout.hands[kRight];
    EXPECT_TRUE(right.built);
    EXPECT_EQ(Cells(right), (std::vector<int32_t>{board.At(2, 2)}));
    EXPECT_EQ(Pieces(right), (std::vector<PieceKind>{kT}));

    for (int32_t d : {kLeft, kDown}) {
        EXPECT_FALSE(layout.hands[d].built) << d;
        EXPECT_TRUE(layout.hands[d].nodes.empty()) << d;
    }
    EXPECT_TRUE(layout.ignored.empty());
    EXPECT_FALSE(layout.oddEntryIgnored);
}

TEST(RotatorAssemblyTest, ReadsWholePairsOnly) {
    const TestBoard board{"> > R ."};
    const std::vector<int32_t> hands{1, 2, 2};
    const RotatorLayout layout = AssembleRotator(board.grid, board.At(2, 0), hands, board);
    EXPECT_TRUE(layout.hands[kLeft].built);
    EXPECT_EQ(Pieces(layout.hands[kLeft]), (std::vector<PieceKind>{kT, kT}));
    EXPECT_FALSE(layout.hands[kDown].built);
    EXPECT_TRUE(layout.oddEntryIgnored);
}

TEST(RotatorAssemblyTest, EveryNodeKeepsItsEntry) {
    // Node 1 empty, node 2 a tile, node 3 a tile on a saw (the tile is taken, the saw stays free),
    // node 4 another rotator's cell (passed over), node 5 a saw.
    const TestBoard board{"R . > >S R S"};
    const std::vector<int32_t> hands{3, 5};
    const RotatorLayout layout = AssembleRotator(board.grid, 0, hands, board);
    const HandLayout& right = layout.hands[kRight];
    EXPECT_EQ(right.length, 5);
    EXPECT_EQ(Cells(right), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Pieces(right), (std::vector<PieceKind>{kE, kT, kT, kE, kS}));
}

TEST(RotatorAssemblyTest, HandsStopAtTheGridEdgeByColumnAndRow) {
    // Index arithmetic would carry the left hand into row 0's last cell (a tile) and the right
    // hand into row 2's first cell (a tile); neither may be collected.
    const TestBoard board{
        ". . >",
        "R . .",
        "> . .",
    };
    const int32_t r = board.At(0, 1);
    const std::vector<int32_t> hands{1, 2, 3, 4, 0, 3, 2, 1};
    const RotatorLayout layout = AssembleRotator(board.grid, r, hands, board);

    EXPECT_TRUE(layout.hands[kLeft].built);
    EXPECT_EQ(layout.hands[kLeft].recordedLength, 2);
    EXPECT_EQ(layout.hands[kLeft].length, 0);

    EXPECT_EQ(layout.hands[kRight].recordedLength, 4);
    EXPECT_EQ(layout.hands[kRight].length, 2);
    EXPECT_EQ(Cells(layout.hands[kRight]), (std::vector<int32_t>{board.At(1, 1), board.At(2, 1)}));
    EXPECT_EQ(Pieces(layout.hands[kRight]), (std::vector<PieceKind>{kE, kE}));

    EXPECT_EQ(Cells(layout.hands[kUp]), (std::vector<int32_t>{board.At(0, 0)}));
    EXPECT_EQ(Cells(layout.hands[kDown]), (std::vector<int32_t>{board.At(0, 2)}));
    EXPECT_EQ(Pieces(layout.hands[kDown]), (std::vector<PieceKind>{kT}));
}

TEST(RotatorAssemblyTest, SkipsBadDirectionsAndIgnoresRepeatedOnes) {
    const TestBoard board{
        ". ^ .",
        ". ^ .",
        ". R .",
    };
    const int32_t r = board.At(1, 2);
    // A bad direction, then up of length 1, then up again (longer), then right of length 0 and
    // right again: a slot counts as built even when its hand has no node.
    const std::vector<int32_t> hands{4, 1, 0, 1, -1, 2, 0, 2, 3, 0, 3, 1};
    const RotatorLayout layout = AssembleRotator(board.grid, r, hands, board);

    EXPECT_EQ(layout.hands[kUp].length, 1);
    EXPECT_EQ(Pieces(layout.hands[kUp]), (std::vector<PieceKind>{kT}));
    EXPECT_TRUE(layout.hands[kRight].built);
    EXPECT_EQ(layout.hands[kRight].length, 0);

    ASSERT_EQ(layout.ignored.size(), 4u);
    const IgnoredHandPair expected[] = {
        {0, 4, 1, IgnoredPairReason::kBadDirection},
        {2, -1, 2, IgnoredPairReason::kBadDirection},
        {3, 0, 2, IgnoredPairReason::kDuplicateDirection},
        {5, 3, 1, IgnoredPairReason::kDuplicateDirection},
    };
    for (size_t i = 0; i < layout.ignored.size(); ++i) {
        EXPECT_EQ(layout.ignored[i].pairIndex, expected[i].pairIndex) << i;
        EXPECT_EQ(layout.ignored[i].direction, expected[i].direction) << i;
        EXPECT_EQ(layout.ignored[i].length, expected[i].length) << i;
        EXPECT_EQ(layout.ignored[i].reason, expected[i].reason) << i;
    }
    EXPECT_EQ(DuplicateHandWarning(board.grid, r, 0),
              "Rotator at (1, 2): second hand for direction 0 ignored");
}

TEST(RotatorAssemblyTest, NegativeLengthBuildsAnEmptyHand) {
    const TestBoard board{"R >"};
    const std::vector<int32_t> hands{3, -2};
    const RotatorLayout layout = AssembleRotator(board.grid, 0, hands, board);
    EXPECT_TRUE(layout.hands[kRight].built);
    EXPECT_EQ(layout.hands[kRight].length, 0);
}

TEST(RotatorAssemblyTest, APieceHasOneCarrierWhenHandsOverlap) {
    // Both rotators reach over the middle three cells; the first one laid out keeps their pieces.
    TestBoard board{"R > S > R"};
    const auto first = board.Carry(0, {3, 3});
    ASSERT_EQ(first.size(), 3u);
    const std::vector<int32_t> hands{1, 3};
    const RotatorLayout second = AssembleRotator(board.grid, 4, hands, board);
    EXPECT_EQ(Cells(second.hands[kLeft]), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(Pieces(second.hands[kLeft]), (std::vector<PieceKind>{kE, kE, kE}));
}

// Releasing a tile: the visible arm ends at the farthest piece still carried.
TEST(RotatorAssemblyTest, ReleasesHideSegmentsBeyondTheFarthestPiece) {
    // The range is the whole hidden tail, so hiding is idempotent; track what stays visible.
    struct Step {
        int32_t releasedNode;
        int32_t visible;  // segments still shown afterwards
    };
    std::vector<PieceKind> entries{kT, kT, kT};
    std::vector<bool> shown(3, true);
    for (const Step& s : {Step{3, 2}, Step{1, 2}, Step{2, 0}}) {
        entries[s.releasedNode - 1] = kE;
        const SegmentRange hide = SegmentsToHide(entries, 3);
        for (int32_t k = hide.first; k <= hide.last; ++k) shown.at(k) = false;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), true), s.visible)
            << "after node " << s.releasedNode;
        EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "a gap in the arm";
    }

    // A gapped hand: the only tile at node 1 of a three-node hand takes the whole arm with it.
    const std::vector<PieceKind> gapped{kE, kE, kE};
    const SegmentRange hide = SegmentsToHide(gapped, 3);
    EXPECT_EQ(hide.first, 0);
    EXPECT_EQ(hide.last, 2);
}

}  // namespace
}  // namespace game::rules
