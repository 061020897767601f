// `clearway-levels daily`, run as the level author runs it.

#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/managers/DailyRecord.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/DailyPuzzle.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;

// The arguments pass through a shell, so a path put into them must go through Quoted first.
ToolRun Levels(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-levels", args);
}

TEST(Daily, PrintsTheDatesBoardAsTheGameMakesItWithItsProof) {
    LevelRoot root;
    const std::string svg = (root.path() / "daily.svg").string();
    const ToolRun run = Levels(root, "daily --date 2027-06-15 --svg " + Quoted(svg));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The date goes in as one number, 2027 * 10000 + 6 * 100 + 15 = 20270615. The tool makes its
    // board in a process of its own, so the checks below hold only while date and format version
    // alone settle the puzzle.
    const game::rules::DailyPuzzle puzzle =
        game::rules::MakeDailyPuzzle(20270615, game::DailyRecord::kFormatVersion);
    // The format number is written out here but comes from kFormatVersion above, so the two have
    // to change together.
    EXPECT_NE(run.out.find("daily 2027-06-15 (format 1): idea " + puzzle.idea + ", drawn for"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(game::rules::PrintLevel(puzzle.level)), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("optimum " + std::to_string(puzzle.optimum) + ", budget " +
                           std::to_string(puzzle.level.moves)),
              std::string::npos)
        << run.out;
    // The newline at the end pins the end of the proof line: more words after "clears it" would
    // fail.
    EXPECT_NE(run.out.find("proof: the solver clears it in " + std::to_string(puzzle.optimum) +
                           " taps within " + std::to_string(puzzle.level.moves) +
                           " moves, and the stored solution clears it\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("wrote " + svg), std::string::npos) << run.out;
    EXPECT_NE(root.Read("daily.svg").find("<svg"), std::string::npos);
}

TEST(Daily, ADateThatIsNoneIsRefusedClearly) {
    LevelRoot root;
    struct Case {
        const char* args;
        const char* message;
    };
    // 2027-02-30 has the right shape but no such day exists, 2027-6-15 lacks a leading zero, and
    // 2027-O6-15 has a letter O for the zero. 1999-12-31 is a real day and is still refused. The
    // last case has a good date, so only the file name can be at fault.
    for (const Case& c : {Case{"daily", "daily needs --date YYYY-MM-DD"},
                          Case{"daily --date 2027-02-30", "'2027-02-30' is not a date"},
                          Case{"daily --date 2027-6-15", "'2027-6-15' is not a date"},
                          Case{"daily --date 20270615", "'20270615' is not a date"},
                          Case{"daily --date 1999-12-31", "'1999-12-31' is not a date"},
                          Case{"daily --date 2027-O6-15", "'2027-O6-15' is not a date"},
                          Case{"daily --date", "--date"},
                          Case{"daily board.json --date 2027-06-15", "daily takes no file"}}) {
        const ToolRun run = Levels(root, c.args);
        // A tool killed by a signal gives a code other than 2, so a crash cannot pass for a
        // refusal.
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        // The refusal has to come before any part of a board is printed.
        EXPECT_EQ(run.out, "") << c.args;
    }
}

}  // namespace
