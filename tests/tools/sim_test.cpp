// clearway-sim, run as a level author runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "game/LevelFiles.h"
#include "game/managers/LevelParser.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::ToolRun;
using Json = nlohmann::json;

// The arguments travel as one string and are split the way a shell would, so a path has to go
// through Quoted first and a caller may add its own quotes, as in --taps '0,0 0,1'. The root is
// handed on to RunTool for each run.
ToolRun Sim(const LevelRoot& root, const std::string& args) {
    return tools_test::RunTool(root, "clearway-sim", args);
}

// Keeps the order of the log and drops the level of each line. The tests search the result for a
// whole line with std::find or for a prefix with std::any_of; a test that cares about severity has
// to read report["log"] itself.
std::vector<std::string> LogTexts(const Json& report) {
    std::vector<std::string> texts;
    for (const Json& line : report["log"]) texts.push_back(line["text"]);
    return texts;
}

// 3 x 3: a carried tile below a rotator that faces up into its hub, and a free tile facing up
// at the top left. Solution: turn the rotator a quarter, then tap the tile it moved.
const std::string kRotatorLevel = R"({"size": {"width": 3, "height": 3},
    "solution": {"steps": [{"x": 1, "y": 1}, {"x": 0, "y": 1}]},
    "tiles": [{"position": {"x": 1, "y": 2}, "direction": 0},
              {"position": {"x": 2, "y": 0}, "direction": 0}],
    "saws": [{"position": {"x": 0, "y": 2}}],
    "rotators": [{"position": {"x": 1, "y": 1}, "hands": [2, 1], "direction": 0}],
    "moves": 2})";

// Plays a level from the source tree rather than one written for the test, so an edit to that
// level or to its stored solution can turn this test red. The scratch root holds no level here; it
// is there because Sim needs one to run in.
TEST(Sim, ShippedFirstLevelSolutionEndsInTheWin) {
    LevelRoot scratch;
    const std::string level =
        std::string(CLEARWAY_SOURCE_DIR) + "/" + game::LevelParser::LevelFilePath(1);
    const ToolRun run = Sim(scratch, Quoted(level) + " --solution");
    // This has to be an ASSERT: after a failed run standard output need not hold JSON, and
    // Json::parse would throw and hide the error text that is printed here.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["state"], "LEVEL_CLEAR");
    EXPECT_EQ(report["remainBlocks"], 0);
    EXPECT_TRUE(report["tiles"].empty());
    // The solution must leave at least one move over, so lowering the level's allowance to the
    // exact length of its solution fails here even though the level is still won.
    EXPECT_GT(report["moves"].get<int>(), 0);
}

// The level reaches the scene in memory: the temporary folder is neither written nor needed,
// so nothing there can be overwritten through a planted link or left behind by a kill.
TEST(Sim, WritesNothingToTheTemporaryFolder) {
    LevelRoot root;
    root.WriteLevel(1, kRotatorLevel);
    const std::string file = Quoted((root.path() / game::LevelParser::LevelFilePath(1)).string());
    const std::filesystem::path tmp = root.path() / "tmp";
    std::filesystem::create_directories(tmp);
    // Two runs with TMPDIR pointed at different places: an existing empty folder, which shows
    // whether anything was left in it, and a path that is never created, which shows that the run
    // does not depend on the folder.
    for (const std::filesystem::path& dir : {tmp, root.path() / "no-such-folder"}) {
        SCOPED_TRACE(dir.string());
        const ToolRun run = tools_test::RunTool(root, "clearway-sim", file + " --solution",
                                                "TMPDIR=" + Quoted(dir.string()));
        // Exit code 0 means the simulation ran, not that the level was won: the stored solution of
        // this level ends in LEVEL_FAIL, and the run still counts as a success.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Json::parse(run.out).contains("remainBlocks")) << run.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// Two separate runs on the same file. The second starts from the untouched level with both moves,
// not from the board the first one left, so the numbers of the two halves do not add up.
TEST(Sim, ReportsTheBoardTheCountersAndTheLogAfterTheGivenTaps) {
    LevelRoot root;
    root.WriteLevel(1, kRotatorLevel);
    const std::string file = Quoted((root.path() / game::LevelParser::LevelFilePath(1)).string());

    // The carried tile is blocked by its own hub: a move is spent, nothing moves.
    ToolRun run = Sim(root, file + " --taps '1,2'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json report = Json::parse(run.out);
    // The level allows 2 moves and the blocked tap took one, so 2 - 1 = 1 is left and play goes
    // on. A blocked tap costs as much as one that moves something.
    EXPECT_EQ(report["state"], "IN_GAME");
    EXPECT_EQ(report["moves"], 1);
    // Carried tiles count as blocks too: one on the rotator's arm and one free make 2.
    EXPECT_EQ(report["remainBlocks"], 2);
    EXPECT_EQ(report["taps"], Json::parse(R"([{"x": 1, "y": 2}])"));
    EXPECT_EQ(report["tiles"], Json::parse(R"([{"x": 2, "y": 0, "direction": 0, "carried": false},
        {"x": 1, "y": 2, "direction": 0, "carried": true}])"));
    EXPECT_EQ(report["saws"], Json::parse(R"([{"x": 0, "y": 2, "carried": false}])"));
    // An arm is told by its direction, its length and its pieces. Direction 2 is the cell below
    // the hub, where the tile at 1,2 sits, and turns is 0 because the tap was on the tile and not
    // on the rotator.
    EXPECT_EQ(report["rotators"], Json::parse(R"([{"x": 1, "y": 1, "turns": 0,
        "arms": [{"direction": 2, "length": 1, "pieces": ["tile"]}]}])"));

    // The turn moves the tile to the left of the hub; the second move takes it off the board,
    // with the last tile still there: the level is lost once the out-of-moves wait ends.
    run = Sim(root, file + " --solution");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    report = Json::parse(run.out);
    // Both moves are spent, 2 - 2 = 0, with one block left. The run has to play on until the
    // out-of-moves wait is over; a report taken right after the last slide would not show the loss
    // yet.
    EXPECT_EQ(report["state"], "LEVEL_FAIL");
    EXPECT_EQ(report["moves"], 0);
    EXPECT_EQ(report["remainBlocks"], 1);
    EXPECT_EQ(report["tiles"].size(), 1u);
    EXPECT_EQ(report["rotators"][0]["turns"], 1);
    // One quarter turn took the arm from direction 2, below the hub, to direction 1, left of it.
    // That is why the second step of the solution taps 0,1 and not 1,2.
    EXPECT_EQ(report["rotators"][0]["arms"][0]["direction"], 1);
    // An arm keeps its place in the report after its tile has left: the piece turns into "none"
    // and the list does not become empty.
    EXPECT_EQ(report["rotators"][0]["arms"][0]["pieces"], Json::parse(R"(["none"])"));
    const std::vector<std::string> log = LogTexts(report);
    EXPECT_NE(std::find(log.begin(), log.end(), "ROT STEP 1"), log.end());
}

TEST(Sim, IntervalTapsLandWhileTheBoardIsStillMoving) {
    // The top tile slides down one cell in 0.1 s, onto the bottom tile. A tap on the cell it
    // slides to finds it there once it has stopped (a blocked tap, one move), but passes through
    // it while it is still sliding, its tap area off (no move).
    LevelRoot root;
    // A board one cell wide, so the two tiles face each other in a single column with one free
    // cell, 0,1, between them. The 5 moves leave enough over to tell one spent move from two.
    root.WriteLevel(1, R"({"size": {"width": 1, "height": 3}, "tiles": [
        {"position": {"x": 0, "y": 0}, "direction": 2},
        {"position": {"x": 0, "y": 2}, "direction": 0}], "moves": 5})");
    const std::string file = Quoted((root.path() / game::LevelParser::LevelFilePath(1)).string());
    ToolRun run = Sim(root, file + " --taps '0,0 0,1'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without an interval the second tap waits for the slide to end. It then hits the stopped tile
    // at 0,1, which is blocked by the one below: 5 - 2 = 3.
    EXPECT_EQ(Json::parse(run.out)["moves"], 3);
    run = Sim(root, file + " --taps '0,0 0,1' --interval 0.05");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    // At 0.05 s the slide of 0.1 s is only half done, so the second tap hits nothing and only the
    // first is paid for: 5 - 1 = 4. An interval of 0.1 s or more would no longer test this.
    EXPECT_EQ(report["moves"], 4);
    EXPECT_EQ(report["tiles"], Json::parse(R"([{"x": 0, "y": 1, "direction": 2, "carried": false},
        {"x": 0, "y": 2, "direction": 0, "carried": false}])"));
}

// Exit code 2 stands for a command line that cannot be used, and 1 for a level file that cannot be
// read or parsed. Level 2 is written as broken JSON and level 3 is never written, so the last two
// cases cover both kinds of file failure.
TEST(Sim, BadArgumentsAndBadFilesExitWithAClearMessage) {
    LevelRoot root;
    root.WriteLevel(1, kRotatorLevel);
    root.WriteLevel(2, "{\"size\": [");
    const std::string file = Quoted((root.path() / game::LevelParser::LevelFilePath(1)).string());
    // One command line with the exit code it must give and a piece of text that must appear on
    // standard error. The text is searched for as a substring, so the folder in front of a file
    // name does not matter.
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", 2, "no level file given"},
        {file + " --taps", 2, "--taps needs a value"},
        {file + " --taps '1;1'", 2, "'1;1' is not a cell written as x,y"},
        {file + " --taps '3,0'", 2, "3,0 lies off the 3 x 3 board"},
        {file + " --interval -1", 2, "--interval needs a number of seconds"},
        {file + " --interval soon", 2, "--interval needs a number of seconds"},
        {file + " --solution --taps '1,1'", 2, "--taps and --solution exclude each other"},
        {file + " --fast", 2, "unknown option '--fast'"},
        {file + " " + file, 2, "one level file only"},
        {Quoted((root.path() / game::LevelParser::LevelFilePath(2)).string()), 1,
         "board_KX_2.json: line 1"},
        {Quoted((root.path() / game::LevelParser::LevelFilePath(3)).string()), 1,
         "board_KX_3.json"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Sim(root, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        // A failed run must leave standard output empty, so that whoever parses it never takes
        // half a report for a result.
        EXPECT_TRUE(run.out.empty()) << c.args;
        // The usage text is demanded only for mistakes in the arguments. For exit code 1 nothing
        // is checked about it, since the command line itself was fine.
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("usage: clearway-sim"), std::string::npos) << c.args;
        }
    }
}

// The whole game, scripted: a board of our own played as level 3, won, claimed and left.
const std::string kTwoTiles = R"({"size": {"width": 3, "height": 3},
    "tiles": [{"position": {"x": 1, "y": 1}, "direction": 3},
              {"position": {"x": 0, "y": 2}, "direction": 0}],
    "moves": 4})";

// Starts level 3 from a given stock, removes one tile with the hammer and slides the other off,
// then claims the win and ends at home. A press on a button that does not exist sits in the middle
// to show that the script carries on after it.
TEST(SimGame, AScriptedGamePlaysThroughTheButtonsAndReportsTheScreensAndTheStock) {
    LevelRoot root;
    root.Write("level.json", kTwoTiles);
    // Line numbers in the report count from the first line of this text, comment lines included,
    // so adding or removing a line above the unknown button changes the 7 expected in
    // pressRefused. A # may also follow an action on the same line.
    root.Write("game.txt", R"(# level 3: the hammer on one tile, a slide for the other
press HomePlayButton
settle
press HammerBooster
tap 0 2
settle
press GameNoSuchButton
tap 1 1
settle        # the win popup has revealed its claim
press WinClaimButton
settle
)");
    const ToolRun run =
        Sim(root, "--game --level 3 --coins 40 --hammers 2 --bombs 1 --level-file " +
                      Quoted((root.path() / "level.json").string()) + " --script " +
                      Quoted((root.path() / "game.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["state"], "IN_HOME");
    EXPECT_EQ(report["views"], Json::parse(R"(["HomeView"])"));
    // The index counts from zero: level 3 is played at index 2, and the win moves it on to 3.
    EXPECT_EQ(report["levelIndex"], 3);
    // Level 3 pays 5 coins; one hammer was spent.
    EXPECT_EQ(report["coins"], 45);
    // Of the 2 hammers one was used, leaving 1, while the bomb was not touched. The tap that aimed
    // the hammer is listed among the taps like an ordinary one.
    EXPECT_EQ(report["hammer"], 1);
    EXPECT_EQ(report["bomb"], 1);
    EXPECT_EQ(report["taps"], Json::parse(R"([{"x": 0, "y": 2}, {"x": 1, "y": 1}])"));
    EXPECT_EQ(report["pressRefused"],
              Json::parse(R"([{"line": 7, "name": "GameNoSuchButton", "reason": "missing"}])"));
    const std::vector<std::string> log = LogTexts(report);
    EXPECT_NE(std::find(log.begin(), log.end(), "press GameNoSuchButton refused: missing"),
              log.end());
    // The refused press is in the log, as checked above, but must not be logged as an error. This
    // loop covers the rest of the run as well, so an error from a screen or a popup fails the test
    // too.
    for (const Json& line : report["log"]) EXPECT_NE(line["level"], "Error") << line;
}

// A game restarted in the middle of a level (as after a kill) continues it from the home screen:
// the board and the moves left are those it was closed on.
TEST(SimGame, ARestartInTheMiddleOfALevelContinuesItWhereItStood) {
    LevelRoot root;
    root.Write("level.json", kRotatorLevel);
    // The shared opening of all three scripts: enter the level and turn the rotator, which spends
    // one of the 2 moves. The settle after the tap lets the turn finish, so the board that is
    // compared stands still.
    const std::string played = "press HomePlayButton\nsettle\ntap 1 1\nsettle\n";
    root.Write("straight.txt", played);
    root.Write("restarted.txt", played + "restart\nsettle\npress HomePlayButton\nsettle\n");
    root.Write("home.txt", played + "press GameHomeButton\nsettle\nrestart\n" +
                               "press HomePlayButton\nsettle\n");
    // Runs one script and returns its report. A lambda that returns a value cannot use ASSERT,
    // which returns nothing, so a failed run is recorded with EXPECT and answered with a null
    // value instead of being parsed.
    const auto run = [&](const std::string& script) {
        const ToolRun r = Sim(root, "--game --level 3 --level-file " +
                                        Quoted((root.path() / "level.json").string()) +
                                        " --script " + Quoted((root.path() / script).string()));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.exitCode == 0 ? Json::parse(r.out) : Json();
    };
    const Json straight = run("straight.txt");
    const Json restarted = run("restarted.txt");
    // Makes sure the tap really counted, 2 - 1 = 1. Otherwise the comparison below could pass on
    // two boards that were both never touched.
    ASSERT_EQ(straight["moves"], 1);
    for (const char* field : {"state", "moves", "remainBlocks", "tiles", "saws", "rotators"}) {
        EXPECT_EQ(restarted[field], straight[field]) << field;
    }
    // Left for home before the restart: the level starts over.
    const Json home = run("home.txt");
    // The full allowance of 2 is back and the carried tile is at its first place again, so the
    // tiles must differ from those of the straight run.
    EXPECT_EQ(home["moves"], 2);
    EXPECT_NE(home["tiles"], straight["tiles"]);
}

// Presses on buttons that are there but cannot act are listed with the reason, and the run goes
// on; the script can come on standard input.
TEST(SimGame, PressesThatCannotActAreListedAndTheRunGoesOn) {
    LevelRoot root;
    root.Write("game.txt", R"(press WinClaimButton
press HomePlayButton
press HomePlayButton
settle
wait 0.25
)");
    // A script named - is read from standard input. The < is left to the shell that runs the
    // command line, so the path behind it has to be quoted as well.
    const ToolRun run =
        Sim(root, "--game --script - < " + Quoted((root.path() / "game.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["state"], "IN_GAME");
    EXPECT_EQ(report["levelIndex"], 0);
    EXPECT_EQ(report["views"], Json::parse(R"(["GameView"])"));
    EXPECT_EQ(report["level"], game::LevelParser::LevelFilePath(1));
    // The claim is on a hidden popup; the second PLAY comes while home fades out.
    EXPECT_EQ(report["pressRefused"], Json::parse(R"([
        {"line": 1, "name": "WinClaimButton", "reason": "hidden"},
        {"line": 3, "name": "HomePlayButton", "reason": "not interactable"}])"));
    // A shipped first run's stock.
    EXPECT_EQ(report["coins"], 100);
    EXPECT_EQ(report["hammer"], 3);
    EXPECT_EQ(report["bomb"], 3);
}

// Time faults replayed headless: the device's clock at the start, then zone moves and clock
// changes in the script. Day 1's gift is claimed at 20:00 UTC; whether day 2's claim button is
// there after the change shows which day the calendar counts.
TEST(SimGame, TheClockAndTheZoneCanBeMovedFromTheScript) {
    // clock is the start time, change the one script line put in after day 1 was claimed, and
    // dayTwo tells whether day 2's gift must then be claimable.
    struct Case {
        const char* name;
        std::string clock;
        std::string change;
        bool dayTwo;
    };
    // The first case moves 20:00 UTC to 08:00 on the next local date and still gets no gift. In
    // the third, 14400 s are 4 hours, which lead from 20:00 to midnight, and the 1.6 s of waits
    // before it carry the clock past. In the last, 61 s from 23:59:00 end at 00:00:01 or later, so
    // game time moves the clock too.
    const Case cases[] = {
        {"12 hours east is the next date, not the next day", "2024-05-01T20:00:00Z", "tz +12:00",
         false},
        {"a zone given with the start", "2024-05-01T22:00:00+02:00", "tz UTC-7", false},
        {"the clock set forward past midnight", "2024-05-01T20:00:00Z", "clock +14400", true},
        {"the clock set back a day", "2024-05-01T20:00:00Z", "clock -86400", false},
        {"a minute of game time across midnight", "2024-05-01T23:59:00Z", "wait 61", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoot root;
        root.Write("game.txt",
                   "press HomeDailyButton\nwait 0.3\npress DailyClaimButton1\n"
                   "wait 1\npress DailyCloseButton\nwait 0.3\n" +
                       c.change +
                       "\npress HomePlayButton\nsettle\npress GameHomeButton\n"
                       "settle\npress HomeDailyButton\nwait 0.3\n"
                       "press DailyClaimButton2\n");
        const ToolRun run = Sim(root, "--game --clock " + c.clock + " --script " +
                                          Quoted((root.path() / "game.txt").string()));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json report = Json::parse(run.out);
        // Day 2's gift is hammers.
        EXPECT_EQ(report["pressRefused"].empty(), c.dayTwo) << report["pressRefused"];
        EXPECT_EQ(report["hammer"] > 3, c.dayTwo) << report["hammer"];
    }
}

// Unlike the daily gifts, the puzzle goes by the local date, so here a change of zone does bring
// the next day. The puzzle is opened and closed once before the change, so the second opening must
// pick up the new date and not keep the first one.
TEST(SimGame, TheDateSetsTheClockAndTheDailyButtonOpensThatDaysPuzzle) {
    // args sets the starting date, clock and zone, change is the script line between the two
    // openings, and today is the local date expected after it.
    struct Case {
        const char* name;
        std::string args;
        std::string change;
        std::string today;
    };
    // Ten in the morning plus 43200 s, 12 hours, is 22:00 on the same date. 23:30 plus 3600 s is
    // 00:30 on the next. 23:30 at -05:00 is 04:30 UTC on the next date, so moving the zone to
    // +00:00 changes the day without moving the clock. The two options may come in either order.
    const Case cases[] = {
        {"the date alone, at ten in the morning", "--date 2027-01-01", "clock +43200",
         "2027-01-01"},
        {"the date keeps the time of day of the clock",
         "--date 2027-01-01 --clock 2027-01-01T23:30", "clock +3600", "2027-01-02"},
        {"and its zone", "--clock 2027-03-10T23:30:00-05:00 --date 2027-03-10", "tz +00:00",
         "2027-03-11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoot root;
        root.Write("game.txt", "press DailyButton\nsettle\npress DailyPuzzleCloseButton\nsettle\n" +
                                   c.change + "\npress DailyButton\nsettle\n");
        const ToolRun run = Sim(
            root, "--game " + c.args + " --script " + Quoted((root.path() / "game.txt").string()));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json report = Json::parse(run.out);
        EXPECT_TRUE(report["pressRefused"].empty()) << report["pressRefused"];
        EXPECT_EQ(report["views"], Json::parse(R"(["HomeView", "DailyView"])"));
        const Json& daily = report["daily"];
        // today follows the clock while date belongs to the puzzle on show. Both must have reached
        // the new day, or the view would still be offering the old board.
        EXPECT_EQ(daily["today"], c.today);
        EXPECT_EQ(daily["date"], c.today);
        EXPECT_EQ(daily["view"], "play");
        EXPECT_FALSE(daily["board"].get<std::string>().empty());
        // The board made was told in the log, on one line.
        const std::vector<std::string> log = LogTexts(report);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.rfind("Daily puzzle " + c.today + ": ", 0) == 0;
        }));
    }
}

// A first run only opens the puzzle, to read its solution from the report; a second wins it,
// claims, opens it again and wins a replay. This works because the same date gives the same board
// in both runs, which the last check confirms.
TEST(SimGame, TheDailyPuzzleWonPaysOnceAndTheLevelStaysWhereItWas) {
    LevelRoot root;
    const std::string open = "press DailyButton\nsettle\n";
    root.Write("open.txt", open);
    // Each call overwrites game.txt and starts with the same options, so the coins are 10 again
    // every time and nothing is carried over from the call before.
    const auto run = [&](const std::string& script) {
        root.Write("game.txt", script);
        const ToolRun r = Sim(root, "--game --level 3 --coins 10 --date 2027-01-01 --script " +
                                        Quoted((root.path() / "game.txt").string()));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Json::parse(r.out);
    };
    const Json first = run(open);
    std::string taps;
    // Turns each step of the solution into a tap followed by a settle, so that no tap falls on a
    // board that is still moving. The same text serves for the first win and for the replay.
    for (const Json& step : first["daily"]["solution"]) {
        taps += "tap " + std::to_string(step["x"].get<int>()) + " " +
                std::to_string(step["y"].get<int>()) + "\nsettle\n";
    }
    ASSERT_FALSE(taps.empty());
    const std::string win =
        "press DailyPuzzlePlayButton\nsettle\n" + taps + "wait 4\npress WinClaimButton\nsettle\n";
    const Json report = run(open + win + open + "press DailyPuzzleReplayButton\nsettle\n" + taps +
                            "wait 4\npress WinClaimButton\nsettle\n" + open);
    EXPECT_TRUE(report["pressRefused"].empty()) << report["pressRefused"];
    // 10 coins at the start and 50 for the first win make 60. The replay is won and claimed too
    // but adds nothing; paying twice would give 110.
    EXPECT_EQ(report["coins"], 60);
    // Index 2 is level 3, where the run started: a puzzle win does not move the level on.
    EXPECT_EQ(report["levelIndex"], 2);
    const Json& daily = report["daily"];
    EXPECT_EQ(daily["view"], "solved");
    EXPECT_EQ(daily["lastWon"], "2027-01-01");
    EXPECT_EQ(daily["streak"], 1);
    EXPECT_EQ(daily["best"], 1);
    // Seven flags, of which only the last, the day just won, is set. The replay must not add to
    // the streak either, which stays at 1.
    EXPECT_EQ(daily["week"], Json::parse("[false, false, false, false, false, false, true]"));
    EXPECT_EQ(daily["texts"]["streak"], "Day streak: 1");
    EXPECT_EQ(daily["board"], first["daily"]["board"]);
}

TEST(SimGame, BadScriptsAndArgumentsExitWithAClearMessage) {
    LevelRoot root;
    root.Write("bad.json", "{\"size\": [");
    // Writes the script and returns the option that names it, with a leading space so that it can
    // be joined straight onto other arguments. The calls happen while the table below is built, so
    // the files exist before the first run; h.txt is written many times but with the same text.
    const auto script = [&](const std::string& name, const std::string& text) {
        root.Write(name, text);
        return " --script " + Quoted((root.path() / name).string());
    };
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    // Mistakes in a script count as bad usage, exit code 2, and are reported with their line; the
    // b.txt case shows that comments and blank lines are counted. Values of the right form but out
    // of range, such as April 31 or a zone of +15:00, are turned down like malformed ones. Only
    // the broken level file gives 1.
    const std::vector<Case> cases = {
        {"--game", 2, "--game needs a --script"},
        {"--game" + script("a.txt", "jump 1\n"), 2, "line 1: unknown action 'jump'"},
        {"--game" + script("b.txt", "# fine\n\npress\n"), 2, "line 3: press takes one button"},
        {"--game" + script("c.txt", "tap 1\n"), 2, "line 1: tap takes a cell"},
        {"--game" + script("d.txt", "tap -1 0\n"), 2, "line 1: tap takes a cell"},
        {"--game" + script("e.txt", "wait soon\n"), 2, "line 1: wait takes a number of seconds"},
        {"--game" + script("f.txt", "wait -2\n"), 2, "line 1: wait takes a number of seconds"},
        {"--game" + script("g.txt", "settle now\n"), 2, "line 1: settle takes nothing"},
        {"--game" + script("r.txt", "restart 2\n"), 2, "line 1: restart takes nothing"},
        {"--game --script " + Quoted((root.path() / "none.txt").string()), 2,
         "cannot read the script"},
        {"--game --level 0" + script("h.txt", "settle\n"), 2,
         "--level needs a whole number of at least 1"},
        {"--game --coins -5" + script("h.txt", "settle\n"), 2, "--coins needs a whole number"},
        {"--game --hammers many" + script("h.txt", "settle\n"), 2,
         "--hammers needs a whole number"},
        {"--game --bombs", 2, "--bombs needs a value"},
        {"--game --clock 2024-05-01" + script("h.txt", "settle\n"), 2, "--clock needs a time"},
        {"--game --clock 2024-04-31T10:00" + script("h.txt", "settle\n"), 2,
         "--clock needs a time"},
        {"--game --clock 2024-05-01T10:00+15:00" + script("h.txt", "settle\n"), 2,
         "--clock needs a time"},
        {"--game --date 2024-02-30" + script("h.txt", "settle\n"), 2,
         "--date needs a calendar date"},
        {"--game --date 2024-05-01T10:00" + script("h.txt", "settle\n"), 2,
         "--date needs a calendar date"},
        {"--game --date 2024-05-01 --clock 2024-05-02T10:00" + script("h.txt", "settle\n"), 2,
         "--date and --clock name different dates"},
        {"--game --date", 2, "--date needs a value"},
        {"--game" + script("i.txt", "clock 60\n"), 2, "line 1: clock takes +SECONDS"},
        {"--game" + script("j.txt", "clock +1e12\n"), 2, "line 1: clock takes +SECONDS"},
        {"--game" + script("k.txt", "tz Mars\n"), 2, "line 1: tz takes a zone"},
        {"--game" + script("l.txt", "tz +25:00\n"), 2, "line 1: tz takes a zone"},
        {"--game --fast" + script("h.txt", "settle\n"), 2, "unknown option '--fast'"},
        {"--game level.json" + script("h.txt", "settle\n"), 2, "use --level-file"},
        {"--game --level-file " + Quoted((root.path() / "bad.json").string()) +
             script("h.txt", "settle\n"),
         1, "bad.json: line 1"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Sim(root, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args;
    }
}

}  // namespace

namespace {

// Follows the hint button through whole runs of the sim: each run replays the taps found so far,
// presses the hint once more and reads the cell it marks, until a tap wins the level.
TEST(SimGame, FollowingTheHintButtonWinsShippedLevelsWithinTheirMoves) {
    constexpr int kHints = 5;
    for (const int level : {11, 120}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRoot root;
        // The stock of hints is set anew for each run, so a level may take far more than 5 hints
        // in total; each run spends at most one of them.
        const std::string options = "--game --level " + std::to_string(level) + " --hints " +
                                    std::to_string(kHints) + " --undos 0 --script ";
        std::string taps;
        int tapped = 0;
        int movesAtStart = -1;
        bool won = false;
        // The limit of 100 taps ends the loop if the hints lead in circles without winning. A lost
        // level stops the test earlier, at the check for IN_GAME.
        while (!won && tapped < 100) {
            root.Write("game.txt",
                       "press HomePlayButton\nsettle\n" + taps + "press HintBooster\nsettle\n");
            const ToolRun run = Sim(root, options + Quoted((root.path() / "game.txt").string()));
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const Json report = Json::parse(run.out);
            // Taken only from the first round, when no tap has been replayed yet, so it is the
            // level's full allowance. It is compared with the number of taps once the level is
            // won.
            if (movesAtStart < 0) movesAtStart = report["moves"];
            if (report["state"] == "LEVEL_CLEAR") {
                // The last press finds the win popup over the button: nothing marked or spent.
                EXPECT_EQ(report["remainBlocks"], 0);
                EXPECT_EQ(report["hint"], nullptr);
                EXPECT_EQ(report["hintStock"], kHints);
                EXPECT_GE(movesAtStart, tapped);
                won = true;
                break;
            }
            ASSERT_EQ(report["state"], "IN_GAME") << "after " << tapped << " taps";
            // Without a marked cell there is nothing to tap next, and reading x and y below would
            // fail on a null value, so the test has to stop here.
            ASSERT_FALSE(report["hint"].is_null()) << "no hint after " << tapped << " taps";
            // The one hint shown in this run is spent.
            EXPECT_EQ(report["hintStock"], kHints - 1);
            EXPECT_EQ(report["undo"], 0);
            const int x = report["hint"]["x"];
            const int y = report["hint"]["y"];
            taps += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nsettle\n";
            ++tapped;
        }
        EXPECT_TRUE(won) << "the hints did not win the level in " << tapped << " taps";
    }
}

}  // namespace
