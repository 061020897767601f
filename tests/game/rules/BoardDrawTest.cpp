#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/BoardDraw.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/IdeaMotifs.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelPacing.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {
namespace {

TEST(BoardDraw, EveryIdeaDrawsSoundBoardsOfItsTargetAndTheSameFromTheSameSeed) {
    const GeneratorTarget target = TargetFor(60);
    for (const LevelIdea idea : AllIdeas()) {
        int32_t fitted = 0;
        for (uint64_t seed = 1; seed <= 24; ++seed) {
            engine::Random rng(seed);
            const LevelData level = DrawIdea(rng, target, idea);
            engine::Random again(seed);
            ASSERT_EQ(PrintLevel(level), PrintLevel(DrawIdea(again, target, idea)))
                << IdeaName(idea) << " seed " << seed;
            if (level.tiles.empty()) continue;  // the motif did not fit
            ++fitted;
            std::string error;
            ValueBoard::FromLevel(level, &error);
            EXPECT_EQ(error, "") << IdeaName(idea) << " seed " << seed;
            EXPECT_EQ(level.sizeHeight, target.height);
            EXPECT_LE(level.sizeWidth, target.width);
            EXPECT_LE(static_cast<int32_t>(level.tiles.size()), target.tiles + 4);
            if (idea == LevelIdea::kMirror) {
                EXPECT_TRUE(SameLayout(level, MirrorImage(level)));
            }
        }
        EXPECT_GE(fitted, 6) << IdeaName(idea) << " rarely fits";
    }
}

// The drawing is what every generated level and the daily board are made of: a change of what a
// seed draws changes them all, and must be deliberate.
TEST(BoardDraw, ASeedKeepsDrawingTheSameBoard) {
    engine::Random rng(2027);
    EXPECT_EQ(PrintLevel(DrawIdea(rng, TargetFor(60), LevelIdea::kCarry)),
              ". . . . > ^\n"
              ". . v . . >\n"
              ". S R < . v\n"
              ". . . . . <\n"
              ". . < . . .\n"
              ". . . . . .\n"
              ". . > . . .\n");
    engine::Random plain(2027);
    EXPECT_EQ(PrintLevel(Draw(plain, TargetFor(12))),
              "< < . . .\n"
              "S R S > S\n"
              ". v . . .\n"
              ". . . . .\n"
              ". < . . .\n"
              ". . . . .\n");
}

TEST(LevelPacing, RolesAndSpareMovesFollowThePlaceInTheSet) {
    struct Case {
        int32_t level;
        LevelRole role;
        int32_t spareForTwoSlips;
        int32_t spareForNoSlip;
    };
    for (const Case c : {Case{1, LevelRole::kTeaching, 2, 1}, Case{20, LevelRole::kTeaching, 2, 1},
                         Case{21, LevelRole::kNormal, 2, 1}, Case{24, LevelRole::kSpike, 0, 0},
                         Case{25, LevelRole::kBreather, 2, 2}, Case{59, LevelRole::kSpike, 0, 0},
                         Case{63, LevelRole::kNormal, 2, 1}}) {
        EXPECT_EQ(RoleOf(c.level), c.role) << c.level;
        EXPECT_EQ(SpareMovesFor(RoleOf(c.level), 2), c.spareForTwoSlips) << c.level;
        EXPECT_EQ(SpareMovesFor(RoleOf(c.level), 0), c.spareForNoSlip) << c.level;
    }
}

TEST(LevelPacing, SlipMovesCountExitSawsOfRotatorsAndTilesBesideSaws) {
    struct Case {
        std::vector<std::string_view> rows;
        std::vector<std::vector<int32_t>> hands;
        int32_t slips;
    };
    const std::vector<Case> cases{
        // Nothing near a saw: no slip.
        {{"> . .", ". . .", ". . ."}, {}, 0},
        // Two tiles beside a free saw that can leave: one slip.
        {{". ^ .", "< S .", ". . ."}, {}, 1},
        // A rotator's saw that is a tile's way out.
        {{". . . .", ". R S <", ". . . ."}, {{3, 1}}, 1},
    };
    for (const Case& c : cases) {
        LevelData level;
        std::string error;
        ASSERT_TRUE(ParseLevel(c.rows, c.hands, 10, &level, &error)) << error;
        EXPECT_EQ(SlipMoves(level), c.slips) << PrintLevel(level);
    }
}

}  // namespace
}  // namespace game::rules
