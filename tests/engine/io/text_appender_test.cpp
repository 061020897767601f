/*
 * Checks that TextAppender::AppendLine adds one line and its newline at the end of a file, creates
 * missing folders on the way, and on failure returns false with a message naming the path. Each
 * test works in its own TempDir, appends, then compares either the bytes on disk or the error
 * text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/io/TextAppender.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

// Uses EXPECT because a fatal ASSERT returns without a value and would not compile in a function
// that returns a string. After a failed read the caller still gets whatever text holds.
std::string Read(const std::string& path) {
    std::string text, error;
    EXPECT_TRUE(TextFile::ReadAll(path, &text, &error)) << error;
    return text;
}

TEST(TextAppenderTest, AppendsWholeLinesAfterWhatIsThere) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.File("journal.jsonl");
    // The temporary stream is destroyed at the end of the statement, so the seed bytes are flushed
    // before AppendLine opens the file.
    std::ofstream(path, std::ios::binary) << "kept\n";

    std::string error;
    ASSERT_TRUE(TextAppender::AppendLine(path, "{\"a\":1}", &error)) << error;
    // An empty line still adds its newline, which gives the blank line in the expected text.
    ASSERT_TRUE(TextAppender::AppendLine(path, "", &error)) << error;
    ASSERT_TRUE(TextAppender::AppendLine(path, "caf\xc3\xa9", &error)) << error;
    EXPECT_EQ(Read(path), "kept\n{\"a\":1}\n\ncaf\xc3\xa9\n");
}

TEST(TextAppenderTest, CreatesTheFileAndMissingFolders) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.File("fresh/data/dir/journal.jsonl");
    std::string error;
    ASSERT_TRUE(TextAppender::AppendLine(path, "first", &error)) << error;
    EXPECT_EQ(Read(path), "first\n");
}

TEST(TextAppenderTest, FailuresNameThePathAndWriteNothing) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string journal = dir.File("journal.jsonl");
    std::ofstream(journal, std::ios::binary) << "kept\n";
    // A plain file where a folder is needed.
    const std::string underFile = dir.File("journal.jsonl/inner.jsonl");

    struct Case {
        std::string name;
        std::string path;
        std::string line;
        std::string reasonPart;
    };
    const Case cases[] = {
        {"line end in the line", journal, "one\ntwo", "the line holds a line end"},
        {"carriage return in the line", journal, "one\rtwo", "the line holds a line end"},
        {"path is a folder", dir.Path().string(), "x", "Is a directory"},
        {"parent is a file", underFile, "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(TextAppender::AppendLine(c.path, c.line, &error));
        // rfind with position 0 can match only at index 0, so this tests the start of the message.
        EXPECT_EQ(error.rfind("cannot append to " + c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
    // Read after all cases, so a rejected "one\ntwo" that had left "one" behind would show up
    // here.
    EXPECT_EQ(Read(journal), "kept\n");
}

TEST(TextAppenderTest, ReadOnlyFileIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through file permissions";
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.File("locked.jsonl");
    std::ofstream(path) << "kept\n";
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(TextAppender::AppendLine(path, "x", &error));
    EXPECT_EQ(error, "cannot append to " + path + ": Permission denied");
}

}  // namespace
}  // namespace engine
