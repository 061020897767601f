// The analytics start-up: one "login" per start when the service can run, none when not.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonValue.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/TempDir.h"
#include "engine/io/TextFile.h"
#include "game/services/local/LocalAnalyticsSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

// A file that cannot be read gives an empty list, so a journal that does not exist yet counts as
// zero lines, which the first start relies on.
std::vector<std::string> JournalLines(const std::string& path) {
    std::string text, error;
    if (!engine::TextFile::ReadAll(path, &text, &error)) return {};
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes the text up to the next newline and moves `start` just past it. For "a\nb\n"
    // that gives "a" and "b" and leaves `start` at 4, the size of the text.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // A journal line has to end in a newline. For "a\nb" the loop stops with `start` at 2 of 3:
    // "b" is left out of the result and the test fails here.
    EXPECT_EQ(start, text.size()) << "the journal ends inside a line";
    return lines;
}

ServicesSetup::Options InFolder(const std::string& dataDir) {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    o.dataDir = dataDir;
    return o;
}

// Fixes the game's clock, so the time written to the journal can be compared exactly.
GameHarness::Options At(engine::DateTime now) {
    GameHarness::Options game = OneTapLevels();
    game.now = now;
    return game;
}

TEST(ServicesAnalytics, EachStartAppendsOneLoginToTheJournal) {
    engine::iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Neither of these two folders exists yet, so the first start also shows that the data folder
    // is created on the way to the journal.
    const std::string dataDir = dir.File("fresh/clearway");
    const std::string journal = dataDir + "/analytics.jsonl";
    const engine::DateTime times[] = {engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0),
                                      engine::DateTime::FromDate(2024, 5, 2, 21, 30, 5)};
    // One device: the stored settings go on from the first run to the second.
    auto store = std::make_shared<engine::MemorySettings>();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        GameHarness::Options game = At(times[start]);
        game.store = store;
        ServicesRun run(InFolder(dataDir), game);
        run.h.Frames(1);
        // The dependency check answers on a later frame than the one that asked.
        EXPECT_FALSE(run.Logged("Analytics is ready (app [DEFAULT])."));
        // Before the service is ready nothing new is written: 0 lines in the first run, and in the
        // second the 1 line left by the first, which shows that starting does not empty the file.
        EXPECT_EQ(JournalLines(journal).size(), static_cast<size_t>(start));
        ASSERT_TRUE(run.WaitForLine("Analytics is ready (app [DEFAULT]).", 0.5));
        // Time for a repeated login to turn up, so the counts of one below mean once per start and
        // not just once so far.
        run.h.Seconds(5.0);
        EXPECT_EQ(run.h.log().Count("Analytics is ready (app [DEFAULT])."), 1u);
        ASSERT_EQ(run.s.analyticsSdk->events().size(), 1u);
        EXPECT_EQ(run.s.analyticsSdk->events()[0].name, "login");
        ASSERT_EQ(JournalLines(journal).size(), static_cast<size_t>(start + 1));
    }

    const std::vector<std::string> lines = JournalLines(journal);
    ASSERT_FALSE(lines.empty());
    const std::string run0Device = engine::JsonValue::Parse(lines[0]).value["device"].AsString();
    // rfind with position 0 tests the beginning of the text alone, so this asks for the prefix
    // "cw-" and leaves the rest of the identifier open.
    EXPECT_EQ(run0Device.rfind("cw-", 0), 0u) << run0Device;
    const std::string expectedTimes[] = {"2024-05-01T10:00:00.000", "2024-05-02T21:30:05.000"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        engine::JsonParseResult parsed = engine::JsonValue::Parse(lines[i]);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        // Consent does not apply here, so the event carries this install's identifier, the
        // same in both runs.
        EXPECT_EQ(parsed.value.Keys(), (std::vector<std::string>{"time", "event", "device"}));
        EXPECT_EQ(parsed.value["device"].AsString(), run0Device);
        EXPECT_EQ(parsed.value["event"].AsString(), "login");
        EXPECT_EQ(parsed.value["time"].AsString(), expectedTimes[i]);
    }
}

TEST(ServicesAnalytics, UnavailableDependenciesSendNothing) {
    engine::iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    ServicesSetup::Options options = InFolder(dir.Path().string());
    options.analytics.dependencyStatus = 3;
    ServicesRun run(options);
    run.h.Seconds(5.0);
    // The "Analytics" prefix would also catch the ready line and any warning about the journal, so
    // the single expected entry shows that neither was logged.
    EXPECT_EQ(run.LinesAmong({"Analytics", "Could not resolve all analytics dependencies"}),
              (std::vector<engine::LogLine>{
                  {engine::LogLevel::Error,
                   "Could not resolve all analytics dependencies: UnavailableMissing (3)"}}));
    EXPECT_TRUE(run.s.analyticsSdk->events().empty());
    EXPECT_FALSE(run.s.analyticsSdk->up());
    EXPECT_FALSE(std::filesystem::exists(dir.File("analytics.jsonl")));
}

TEST(ServicesAnalytics, AJournalThatCannotBeWrittenIsReportedAndPlayGoesOn) {
    engine::iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // A plain file where the data folder should be.
    const std::string blocked = dir.File("not-a-folder");
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the run tries to use its path as a folder.
    std::ofstream(blocked) << "x";
    ServicesRun run(InFolder(blocked));
    run.h.StartGame();
    ASSERT_TRUE(run.WaitForLine("Analytics is ready (app [DEFAULT])."));
    bool warned = false;
    for (const engine::LogLine& line : run.h.log().Lines()) {
        // Compared as a prefix, because what follows the path is not fixed here.
        if (line.level == engine::LogLevel::Warning &&
            line.text.rfind("Analytics could not record \"login\": cannot append to " + blocked,
                            0) == 0) {
            warned = true;
        }
    }
    EXPECT_TRUE(warned);
    // The event is counted even though its line could not be written, so events() tells what was
    // sent and not what was stored.
    EXPECT_EQ(run.s.analyticsSdk->events().size(), 1u);
    run.h.PlayLevel(0);
    EXPECT_EQ(run.h.gameManager().currentGameState, game::GAME_STATE::IN_GAME);
}

TEST(ServicesAnalytics, AJournalWriterTakesTheLinesInsteadOfAFile) {
    engine::iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "the writer keeps the line" : "the writer refuses it");
        std::vector<std::string> lines;
        ServicesSetup::Options options = InFolder(dir.Path().string());
        // The writer captures `keeps` and `lines` by reference. Both are declared before the run
        // and so outlive it; moving them below it would leave the writer with dangling references
        // while the run is torn down.
        options.analytics.journalWriter = [&](const std::string& line, std::string* error) {
            if (!keeps) {
                *error = "storage is full";
                return false;
            }
            lines.push_back(line);
            return true;
        };
        ServicesRun run(options);
        run.h.StartGame();
        ASSERT_TRUE(run.WaitForLine("Analytics is ready (app [DEFAULT])."));
        // The folder is a good one, so a file could have been made. It must be missing in both
        // passes: a refused line is reported and does not fall back to the file.
        EXPECT_FALSE(std::filesystem::exists(dir.File("analytics.jsonl")));
        EXPECT_EQ(run.s.analyticsSdk->events().size(), 1u);
        if (keeps) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0],
                      game::LocalAnalyticsSdk::JournalLine(run.s.analyticsSdk->events()[0]));
        } else {
            EXPECT_TRUE(
                run.h.log().Contains(engine::LogLevel::Warning,
                                     "Analytics could not record \"login\": storage is full"));
        }
    }
}

}  // namespace
// The undo and the hint report each use with the level number the player sees; a press that
// takes nothing back or shows nothing reports nothing.
TEST(ServicesAnalytics, EachUndoAndHintUsedIsJournalledWithItsLevel) {
    engine::iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string journal = dir.File("analytics.jsonl");
    GameHarness::Options game;
    // Two tiles facing right side by side: the right one goes first.
    for (int i = 0; i < 12; ++i) {
        // Twelve levels are needed for PlayLevel(11) below. Index 11 is the level the player sees
        // as 12, so a journal that wrote the index would be noticed.
        game.levels.push_back(testing::MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}}));
    }
    game.storedInts = {{"InitData", 1}, {"Undo", 3}, {"Hint", 3}};
    ServicesRun run(InFolder(dir.Path().string()), game);
    run.h.StartGame();
    ASSERT_TRUE(run.WaitForLine("Analytics is ready (app [DEFAULT])."));
    run.h.PlayLevel(11);
    // An ASSERT in a lambda leaves the lambda alone, so after a failed press the test goes on.
    // Settle lets the board come to rest before the next step.
    const auto press = [&](const char* button) {
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton(button)));
        ASSERT_TRUE(run.h.play().Settle(2.0));
    };
    press("UndoBooster");  // nothing to take back yet
    press("HintBooster");
    run.h.TapCell(1, 1);
    ASSERT_TRUE(run.h.play().Settle(3.0));
    press("UndoBooster");

    std::vector<std::string> used;
    for (const std::string& line : JournalLines(journal)) {
        engine::JsonParseResult parsed = engine::JsonValue::Parse(line);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const std::string event = parsed.value["event"].AsString();
        // The login has no level and would fail the key check below.
        if (event == "login") continue;
        EXPECT_EQ(parsed.value.Keys(),
                  (std::vector<std::string>{"time", "event", "level", "device"}))
            << line;
        used.push_back(event + " " + std::to_string(parsed.value["level"].AsInt32()));
    }
    // Three presses but two entries: the first undo had no move to take back. The second follows
    // the tap on the right tile, so it is journalled after the hint.
    EXPECT_EQ(used, (std::vector<std::string>{"hint_used 12", "undo_used 12"}));
}

}  // namespace clearway::servicestest
