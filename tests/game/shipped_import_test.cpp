#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/io/CaptureLogSink.h"
#include "game/managers/DataManager.h"
#include "game/managers/LevelParser.h"
#include "support/GameHarness.h"

namespace {

using clearway::testing::GameHarness;

// In the running game, from the repository root as the game is started: the C key reads the
// 200 shipped level files without an error and ends on level 200's record, which is the
// catalogue's last entry.
TEST(ShippedImport, TheCKeyReadsAllTwoHundredFilesAndEndsOnTheLast) {
    ASSERT_TRUE(std::filesystem::exists("Assets/Resources/LevelDataJson/KX/board_KX_200.json"))
        << "run from the repository root";
    GameHarness h;
    h.StartGame();
    h.log().Clear();
    h.PressKey(engine::KeyCode::C);

    for (const auto& line : h.log().Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    game::LevelParser* parser = h.scene().levelParser;
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->fileName, "Assets/Resources/LevelDataJson/KX/board_KX_200.json");
    ASSERT_NE(parser->levelData, nullptr);
    const auto& catalogue = h.dataManager().levelConfig->levelDataList;
    ASSERT_EQ(catalogue.size(), 200u);
    EXPECT_EQ(*parser->levelData, catalogue.back());
}

}  // namespace
