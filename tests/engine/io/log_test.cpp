/*
 * Drives the process-wide log through capturing, console and file sinks. A line given to Log goes
 * to the sinks registered at that moment, and the tests read back what arrived from memory, a
 * temporary stream or a file on disk. The tests of whole-line matching and of the console prefix
 * call Write on a sink directly, so they do not depend on registration.
 */
#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/ConsoleLogSink.h"
#include "engine/io/FileLogSink.h"
#include "engine/io/TextFile.h"

namespace engine {

// Readable failure messages for LogLine comparisons.
static void PrintTo(const LogLine& line, std::ostream* os) {
    *os << LogLevelName(line.level) << " \"" << line.text << "\"";
}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The log is global; each test starts and ends with no sinks.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearSinks(); }
    void TearDown() override { Log::ClearSinks(); }
};

TEST_F(LogTest, CaptureSeesExactTextsAndLevelsInOrder) {
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(capture);
    Log::Info("Level 1 started");
    Log::Warning("  padded  ");
    Log::Error("[Info] looks like a prefix");
    Log::Info("");

    // Padding, a text that looks like a prefix and an empty text must arrive untouched; the level
    // travels beside the text, not inside it.
    EXPECT_THAT(capture->Lines(),
                ElementsAre(LogLine{LogLevel::Info, "Level 1 started"},
                            LogLine{LogLevel::Warning, "  padded  "},
                            LogLine{LogLevel::Error, "[Info] looks like a prefix"},
                            LogLine{LogLevel::Info, ""}));
    EXPECT_THAT(capture->Texts(),
                ElementsAre("Level 1 started", "  padded  ", "[Info] looks like a prefix", ""));
}

TEST_F(LogTest, CaptureMatchesWholeLines) {
    CaptureLogSink capture;
    capture.Write(LogLevel::Info, "Level 1 complete");
    capture.Write(LogLevel::Warning, "Level 1 complete");
    capture.Write(LogLevel::Info, "Level 10 complete");

    EXPECT_TRUE(capture.Contains("Level 1 complete"));
    EXPECT_FALSE(capture.Contains("Level 1")) << "a part of a line is not a match";
    EXPECT_FALSE(capture.Contains("level 1 complete"));
    // Without a level the count covers both the Info and the Warning line, which gives 2. "Level
    // 10 complete" is a different whole line and is not included.
    EXPECT_EQ(capture.Count("Level 1 complete"), 2u);
    EXPECT_EQ(capture.Count("Level 10 complete"), 1u);
    EXPECT_EQ(capture.Count("complete"), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Level 1 complete"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "Level 1 complete"));

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(capture.Contains("Level 1 complete"));
}

TEST_F(LogTest, LinesGoOnlyToSinksRegisteredAtTheTime) {
    auto first = std::make_shared<CaptureLogSink>();
    auto second = std::make_shared<CaptureLogSink>();
    Log::Info("nobody listens");
    Log::AddSink(first);
    Log::AddSink(first);  // twice: still one copy of each line
    Log::AddSink(second);
    Log::Info("both");
    // One removal is enough although the sink was added twice, because the second AddSink made no
    // second entry.
    Log::RemoveSink(first);
    Log::Info("second only");
    Log::ClearSinks();
    Log::Info("nobody again");

    EXPECT_THAT(first->Texts(), ElementsAre("both"));
    EXPECT_THAT(second->Texts(), ElementsAre("both", "second only"));
}

// Logs a line of its own from inside Write, as a sink that reports its own trouble would.
class EchoSink : public LogSink {
public:
    // The nested line is "pong", which does not match "ping", so the recursion ends after one
    // extra call.
    void Write(LogLevel, std::string_view text) override {
        if (text == "ping") Log::Info("pong");
    }
};

TEST_F(LogTest, ASinkMayLogFromInsideWrite) {
    auto capture = std::make_shared<CaptureLogSink>();
    Log::AddSink(std::make_shared<EchoSink>());
    Log::AddSink(capture);
    Log::Info("ping");
    // The echo sink was registered first, so its nested "pong" reaches the capture before "ping"
    // does. A log that held a non-recursive lock while calling Write would hang here.
    EXPECT_THAT(capture->Texts(), ElementsAre("pong", "ping"));
}

TEST_F(LogTest, ConsoleSinkPrefixesTheLevel) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ConsoleLogSink sink(stream);
    sink.Write(LogLevel::Info, "hello");
    sink.Write(LogLevel::Warning, "careful");
    sink.Write(LogLevel::Error, "broken");

    // A stream switched from writing to reading needs a reposition in between, and the text has to
    // be read from its start.
    std::rewind(stream);
    std::string text;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, stream)) text.append(buffer, n);
    // The sink is still alive at this point, so its destructor must neither use nor close the
    // stream it was given.
    std::fclose(stream);
    EXPECT_EQ(text, "[Info] hello\n[Warning] careful\n[Error] broken\n");
}

TEST_F(LogTest, FileSinkAppendsPrefixedLines) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.File("game.log");
    // The temporary stream is destroyed at the end of this statement, so the old line is on disk
    // before the sink opens the file.
    std::ofstream(path) << "[Info] from last run\n";

    std::string error;
    auto sink = FileLogSink::Open(path, &error);
    ASSERT_NE(sink, nullptr) << error;
    Log::AddSink(sink);
    Log::Warning("Level file missing");
    Log::Error("Cannot save");

    // Each line is in the file as soon as it is logged, before the sink is closed.
    std::string text;
    ASSERT_TRUE(TextFile::ReadAll(path, &text, &error)) << error;
    EXPECT_EQ(text, "[Info] from last run\n[Warning] Level file missing\n[Error] Cannot save\n");
}

TEST_F(LogTest, FileSinkThatCannotOpenSaysWhy) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Two folder levels are absent. The log sink does not create them, unlike the settings store,
    // which does.
    const std::string path = dir.File("missing/folder/game.log");
    std::string error;
    EXPECT_EQ(FileLogSink::Open(path, &error), nullptr);
    EXPECT_EQ(error, "cannot open log file " + path + ": No such file or directory");
}

}  // namespace
}  // namespace engine
