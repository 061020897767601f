// `clearway-levels import`, run as the level author runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/LevelParser.h"

namespace {

using game::LevelCatalogue;
using levels_test::LevelRoot;
using levels_test::SmallLevel;
using tools_test::ToolRun;

// Runs clearway-levels with `args` (already quoted for the shell).
ToolRun RunTool(const LevelRoot& root, const std::string& args) {
    // The qualified call reaches the shared helper, which captures the output in files directly
    // below the root, outside the folder that Leftovers lists.
    return tools_test::RunTool(root, "clearway-levels", args);
}

std::string RootArg(const LevelRoot& root) {
    return "--root '" + root.path().string() + "'";
}

// Files left in the catalogue's folder, the catalogue itself excepted.
std::vector<std::string> Leftovers(const LevelRoot& root) {
    // Lists one level only, so the level files inside LevelDataJson are not seen. Anything else an
    // import leaves beside the catalogue, such as a half-written copy, is returned by name.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(root.path() / "Assets/Resources")) {
        const std::string name = entry.path().filename().string();
        if (name != "LevelSortConfig.json" && name != "LevelDataJson") names.push_back(name);
    }
    return names;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// LevelRoot and no catalogue from another one.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. Without this check a missing
        // program would still satisfy the tests' checks for a non-zero exit code.
        ASSERT_TRUE(std::filesystem::exists(std::string(CLEARWAY_BINARY_DIR) + "/clearway-levels"))
            << "build the clearway-levels target first";
    }
    LevelRoot root;
};

TEST_F(ImportTest, ImportsUpToTheFirstMissingFileInOrder) {
    // The three sizes differ, so levels stored in the wrong order would fail the comparison below.
    root.WriteLevel(1, SmallLevel(3, 3, 4));
    root.WriteLevel(2, SmallLevel(4, 2, 5));
    root.WriteLevel(3, SmallLevel(2, 5, 6));
    root.WriteLevel(5, SmallLevel(9, 9, 9));  // after the gap: not part of the list
    const ToolRun run = RunTool(root, "import " + RootArg(root));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("imported 3 levels"), std::string::npos) << run.out;

    std::string error;
    const auto catalogue =
        LevelCatalogue::Load((root.path() / LevelCatalogue::kPath).string(), &error);
    ASSERT_NE(catalogue, nullptr) << error;
    ASSERT_EQ(catalogue->levelDataList.size(), 3u);
    for (int32_t n = 1; n <= 3; ++n) {
        game::LevelData expected;
        // The expected level comes from the game's own parser reading the same file, so this
        // checks that nothing is lost or changed between a level file and the catalogue. Level n
        // sits at index n - 1.
        ASSERT_TRUE(game::LevelParser::ReadLevelFile(
            (root.path() / game::LevelParser::LevelFilePath(n)).string(), &expected, &error));
        EXPECT_EQ(catalogue->levelDataList[static_cast<size_t>(n - 1)], expected) << n;
    }
    EXPECT_TRUE(Leftovers(root).empty());
}

// With --count the number is both a limit and a demand: 2 leaves out level 3 although its file
// exists, while 5 fails at level 4, the first one missing, where a run without --count would
// simply stop after level 3.
TEST_F(ImportTest, CountLimitsTheRunAndRequiresEveryFile) {
    for (int32_t n = 1; n <= 3; ++n) root.WriteLevel(n, SmallLevel(n + 1, 2, 5));
    ToolRun run = RunTool(root, "import --count 2 " + RootArg(root));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    auto catalogue = LevelCatalogue::Load((root.path() / LevelCatalogue::kPath).string(), &error);
    ASSERT_NE(catalogue, nullptr) << error;
    EXPECT_EQ(catalogue->levelDataList.size(), 2u);

    // The two-level catalogue from the first run; the failed run must leave it the same byte for
    // byte.
    const std::string before = root.Read(LevelCatalogue::kPath);
    run = RunTool(root, "import --count 5 " + RootArg(root));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("board_KX_4.json"), std::string::npos) << run.err;
    EXPECT_EQ(root.Read(LevelCatalogue::kPath), before);
}

TEST_F(ImportTest, MalformedFileIsNamedWithItsPositionAndTheCatalogueStaysAsItWas) {
    root.WriteLevel(1, SmallLevel(3, 3, 4));
    root.WriteLevel(2, "{\n  \"size\": {\"width\": 3,, \"height\": 2}\n}");
    root.WriteLevel(3, SmallLevel(3, 3, 4));
    // Only compared as text, so it needn't be a catalogue that loads.
    const std::string before = "{\"levelDataList\": \"the old catalogue\"}";
    root.Write(LevelCatalogue::kPath, before);
    const ToolRun run = RunTool(root, "import " + RootArg(root));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("board_KX_2.json: line 2, column 23"), std::string::npos) << run.err;
    EXPECT_EQ(root.Read(LevelCatalogue::kPath), before);
    EXPECT_TRUE(Leftovers(root).empty());
}

// A missing file ends the list quietly only after at least one level; when level 1 itself is
// missing the run fails and creates no catalogue.
TEST_F(ImportTest, NoLevelFilesIsAnError) {
    const ToolRun run = RunTool(root, "import " + RootArg(root));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("board_KX_1.json"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(root.path() / LevelCatalogue::kPath));
}

TEST_F(ImportTest, BadArgumentsPrintTheUsage) {
    // In order: no command, an unknown one, a count without a value, a zero count, a number with
    // trailing text, a root without a value and an unknown option.
    for (const char* args : {"", "export", "import --count", "import --count 0",
                             "import --count 3x", "import --root", "import --verbose"}) {
        const ToolRun run = RunTool(root, args);
        // Exactly 2, the code for wrong arguments, where the tests above accept any non-zero code
        // for a failed import.
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find("usage: clearway-levels import"), std::string::npos) << args;
    }
}

}  // namespace
