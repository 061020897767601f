/*
 * Checks how screenshots are named and written, using real files in a temporary folder made for
 * each test and removed after it. Times are fixed std::tm values, so the expected names can be
 * spelled out in full. The write tests pass a counter by pointer and follow how it moves on from
 * one shot to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontends/sdl/ScreenshotFile.h"

namespace frontend {
namespace {

// Takes calendar numbers and shifts them to what std::tm stores, years since 1900 and months from
// 0: 2027 and January become 127 and 0.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

// Returns the whole file byte for byte; a file that cannot be opened reads as an empty string,
// which fails the comparisons below.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenshotFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "clearway-shots-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a
        // writable string and is the folder's real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ScreenshotFileTest, NamesSayTheDateTimeAndCounter) {
    EXPECT_EQ(ScreenshotFile::Name(At(2027, 1, 1, 9, 30, 15), 1),
              "clearway-20270101-093015-001.png");
    // The counter is padded to three digits but not cut: 1 gives 001, while 1234 keeps all four.
    EXPECT_EQ(ScreenshotFile::Name(At(1999, 12, 31, 23, 59, 59), 1234),
              "clearway-19991231-235959-1234.png");
}

TEST_F(ScreenshotFileTest, NeverReplacesAFileOfAnEarlierRunOrTheSameSecond) {
    const std::tm when = At(2027, 1, 1, 9, 30, 15);
    // An earlier run of the same second left shot 1, and something else holds shot 2's name.
    std::ofstream(dir_ / "clearway-20270101-093015-001.png") << "earlier run";
    // A folder holding the name counts as taken just as a file does.
    std::filesystem::create_directory(dir_ / "clearway-20270101-093015-002.png");

    int counter = 1;
    std::string error;
    // The counter starts at 1, finds 001 and 002 taken and settles on 003; the second call goes on
    // from there to 004, leaving the counter at 5, the next number to try.
    const std::string first = ScreenshotFile::WriteNew(dir_.string(), when, &counter, "A", &error);
    EXPECT_EQ(first, (dir_ / "clearway-20270101-093015-003.png").string()) << error;
    const std::string second = ScreenshotFile::WriteNew(dir_.string(), when, &counter, "B", &error);
    EXPECT_EQ(second, (dir_ / "clearway-20270101-093015-004.png").string()) << error;
    EXPECT_EQ(counter, 5);

    EXPECT_EQ(Read(dir_ / "clearway-20270101-093015-001.png"), "earlier run");
    EXPECT_EQ(Read(first), "A");
    EXPECT_EQ(Read(second), "B");

    // A new run starts its counter again, in another second: a name of its own.
    int fresh = 1;
    EXPECT_EQ(
        ScreenshotFile::WriteNew(dir_.string(), At(2027, 1, 1, 9, 30, 16), &fresh, "C", &error),
        (dir_ / "clearway-20270101-093016-001.png").string());
}

TEST_F(ScreenshotFileTest, MakesItsFolderAndReportsAFolderItCannotWrite) {
    int counter = 1;
    std::string error;
    // Neither a nor b exists yet, so the write has to create the whole chain.
    const std::filesystem::path nested = dir_ / "a" / "b";
    EXPECT_FALSE(
        ScreenshotFile::WriteNew(nested.string(), At(2027, 1, 1, 0, 0, 0), &counter, "x", &error)
            .empty())
        << error;

    std::ofstream(dir_ / "plain") << "not a folder";
    // Cleared so that the text checked below can only come from the next call.
    error.clear();
    EXPECT_EQ(ScreenshotFile::WriteNew((dir_ / "plain").string(), At(2027, 1, 1, 0, 0, 0), &counter,
                                       "x", &error),
              "");
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

}  // namespace
}  // namespace frontend
