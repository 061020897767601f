// Every shipped level, played through the whole game scene by its stored solution.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/BoardPlay.h"
#include "game/SettledBoard.h"
#include "game/managers/LevelParser.h"

namespace clearway::testing {
namespace {

// Twenty levels to a case, so that the cases can run side by side.
constexpr int32_t kLevelsPerCase = 20;

class ShippedLevelReplay : public ::testing::TestWithParam<int32_t> {};

TEST_P(ShippedLevelReplay, EveryStoredSolutionWinsThroughTheScene) {
    // One scene plays the case's levels one after the other; it opens on a one-cell level of its
    // own. Catalogue entry k is level file first + k - 1.
    const int32_t first = GetParam() * kLevelsPerCase + 1;
    std::vector<game::LevelData> catalogue{BoardLevel({"^"}, {}, 1)};
    for (int32_t n = first; n < first + kLevelsPerCase; ++n) {
        const std::string path =
            std::string(CLEARWAY_SOURCE_DIR) + "/" + game::LevelParser::LevelFilePath(n);
        if (!std::filesystem::exists(path)) break;
        game::LevelData level;
        std::string error;
        ASSERT_TRUE(game::LevelParser::ReadLevelFile(path, &level, &error)) << error;
        ASSERT_FALSE(level.solution.empty()) << path;
        catalogue.push_back(level);
    }
    if (catalogue.size() == 1) GTEST_SKIP() << "no level file from number " << first << " on";

    BoardPlay play(catalogue, 0);
    for (size_t index = 1; index < catalogue.size(); ++index) {
        const game::LevelData& level = catalogue[index];
        SCOPED_TRACE(game::LevelParser::LevelFilePath(first + static_cast<int32_t>(index) - 1));
        LeaveLevel(play.h);
        StartLevelFromHome(play.h, static_cast<int32_t>(index));
        ASSERT_EQ(play.Moves(), level.moves);
        for (const game::NodeComponent& step : level.solution) {
            ASSERT_EQ(play.State(), game::GAME_STATE::IN_GAME)
                << "the level ended before the step " << step.posX << "," << step.posY;
            play.Tap(step.posX, step.posY);
            ASSERT_TRUE(SettleBoard(play.h)) << "the board did not come to rest";
        }
        EXPECT_EQ(play.State(), game::GAME_STATE::LEVEL_CLEAR);
        EXPECT_EQ(play.Remain(), 0);
        EXPECT_EQ(play.Moves(), level.moves - static_cast<int32_t>(level.solution.size()));
        if (play.Moves() == 0) {
            // A level with no move to spare: the out-of-moves check that the last tap started
            // must leave the won level alone.
            play.h.Seconds(2.5);
            EXPECT_EQ(play.State(), game::GAME_STATE::LEVEL_CLEAR);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelReplay,
                         ::testing::Range(0, game::LevelParser::kMaxLevelFiles / kLevelsPerCase));

TEST(ShippedLevels, AtLeastTheStarterLevelsShip) {
    for (int32_t n = 1; n <= 20; ++n) {
        EXPECT_TRUE(std::filesystem::exists(std::string(CLEARWAY_SOURCE_DIR) + "/" +
                                            game::LevelParser::LevelFilePath(n)))
            << n;
    }
}

}  // namespace
}  // namespace clearway::testing
