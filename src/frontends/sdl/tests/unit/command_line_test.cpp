/*
 * Feeds argument lists, without a program name, to the SDL front end's parser and checks either
 * the options it returns or the error text it leaves. The first test covers accepted values and
 * the defaults, the second the authoring switch together with the build kind, the third refusals.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include "frontends/sdl/CommandLine.h"

namespace frontend {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
    std::string error;
    // Each option appears once, some with the value as the next argument and some after an equals
    // sign, so one list runs both forms.
    const auto o = CommandLine::Parse(
        {"--data-dir", "/tmp/d", "--font=/f.ttf", "--window", "720x1280", "--bench-frames=90",
         "--log-file", "l.txt", "--screenshot-dir", "shots", "--max-frames", "5"},
        &error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->fontPath, "/f.ttf");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->benchFrames, 90);
    EXPECT_EQ(o->logFile, "l.txt");
    EXPECT_EQ(o->screenshotDir, "shots");
    EXPECT_EQ(o->maxFrames, 5);
    EXPECT_FALSE(o->help);

    // An empty list is valid and yields the defaults, not an error.
    const auto defaults = CommandLine::Parse({}, &error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->windowWidth, 540);
    EXPECT_EQ(defaults->windowHeight, 960);
    EXPECT_EQ(defaults->benchFrames, 0);
    EXPECT_TRUE(defaults->dataDir.empty());
    EXPECT_TRUE(CommandLine::Parse({"--help"}, &error)->help);
}

// A player's release build takes no authoring key; an author's start or a debug build does.
TEST(CommandLineTest, AuthoringKeysActOnlyWhenAskedForOrInADebugBuild) {
    struct Case {
        std::vector<std::string> args;
        bool debugBuild;
        bool keys;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--window", "540x960"}, false, false},
        {{"--authoring"}, false, true},
        {{}, true, true},
        {{"--authoring", "--max-frames", "3"}, true, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = CommandLine::Parse(c.args, &error);
        ASSERT_TRUE(o) << error;
        // Either condition is enough: the keys stay off only in the rows with neither --authoring
        // nor a debug build.
        EXPECT_EQ(CommandLine::AuthoringKeys(*o, c.debugBuild), c.keys)
            << c.args.size() << " arguments, debug " << c.debugBuild;
    }
    std::string error;
    // --authoring is a bare switch, so giving it a value is refused instead of being read as on.
    EXPECT_FALSE(CommandLine::Parse({"--authoring=yes"}, &error));
    EXPECT_NE(error.find("--authoring"), std::string::npos) << error;
}

TEST(CommandLineTest, RefusesWhatItCannotUseAndSaysWhich) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain, so the rest of the message may be reworded.
        std::string mentions;
    };
    // Covers well-formed but unusable values too: 0x960 has the right shape but no width, and
    // 540x960x2 starts with a good size but has text left over.
    const Case cases[] = {
        {{"--speed", "3"}, "--speed"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--bench-frames", "-4"}, "--bench-frames"},
        {{"--bench-frames", "ten"}, "--bench-frames"},
        {{"--max-frames", "0"}, "--max-frames"},
        {{"--data-dir"}, "needs a value"},
        {{"--data-dir="}, "--data-dir"},
        {{"--font", ""}, "--font"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The failure message reads args.front(), so every case needs at least one argument.
        EXPECT_FALSE(CommandLine::Parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args.front() << ": " << error;
    }
}

}  // namespace
}  // namespace frontend
