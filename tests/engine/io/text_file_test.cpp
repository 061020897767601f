#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

TEST(TextFileTest, ReadsEveryByte) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    // Larger than one read buffer, with line ends of both kinds and a NUL.
    std::string content = "\xef\xbb\xbf{\r\n  \"a\": 1\n}\n";
    content += std::string(1, '\0');
    for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + "\n";
    const std::string path = dir.File("level.json");
    std::ofstream(path, std::ios::binary) << content;

    std::string out, error;
    ASSERT_TRUE(TextFile::ReadAll(path, &out, &error)) << error;
    EXPECT_EQ(out, content);

    // Exactly at the limit is within it.
    ASSERT_TRUE(TextFile::ReadAll(path, &out, &error, content.size())) << error;
    EXPECT_FALSE(TextFile::ReadAll(path, &out, &error, content.size() - 1));

    std::ofstream(dir.File("empty.json"), std::ios::binary);
    out = "old";
    ASSERT_TRUE(TextFile::ReadAll(dir.File("empty.json"), &out, &error)) << error;
    EXPECT_EQ(out, "");
}

TEST(TextFileTest, FailureNamesThePathAndTheReason) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.File("missing.json"), "No such file or directory"},
        {dir.Path().string(), "Is a directory"},
        // Neither is read from: a FIFO without a writer or a device would never end.
        {dir.File("pipe.json"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir.File("big.json"), "larger than the limit of 1000 bytes"},
    };
    ASSERT_EQ(::mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
    std::ofstream(dir.File("big.json"), std::ios::binary) << std::string(1001, ' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "untouched", error;
        EXPECT_FALSE(TextFile::ReadAll(c.path, &out, &error, 1000));
        EXPECT_EQ(error, "cannot read " + c.path + ": " + c.reason);
        EXPECT_EQ(out, "untouched");
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextFileTest, WriteAllReplacesTheFileWhole) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string path = dir.File("shot.png");
    std::ofstream(path, std::ios::binary) << "old";
    const std::string bytes = std::string("\x89PNG\0", 5) + std::string(40000, 'x');
    std::string error;
    ASSERT_TRUE(TextFile::WriteAll(path, bytes, &error)) << error;
    std::string back;
    ASSERT_TRUE(TextFile::ReadAll(path, &back, &error)) << error;
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// A write that does not reach the disk is an error, and no partial file stays behind.
TEST(TextFileTest, WriteAllReportsAFailedWriteAndLeavesNoFile) {
    iotest::TempDir dir;
    ASSERT_TRUE(dir.Valid());
    const std::string inMissingFolder = dir.File("no/such/folder/shot.png");
    std::string error;
    EXPECT_FALSE(TextFile::WriteAll(inMissingFolder, "bytes", &error));
    EXPECT_EQ(error, "cannot write " + inMissingFolder + ": No such file or directory");

    // Over a file-size limit, as with `ulimit -f`: EFBIG instead of SIGXFSZ, which the game
    // ignores.
    const std::string path = dir.File("big.png");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = TextFile::WriteAll(path, std::string(10000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + path + ": File too large");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
}  // namespace engine
