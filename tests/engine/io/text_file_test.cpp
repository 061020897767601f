#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "untouched", error;
        EXPECT_FALSE(TextFile::ReadAll(c.path, &out, &error));
        EXPECT_EQ(error, "cannot read " + c.path + ": " + c.reason);
        EXPECT_EQ(out, "untouched");
    }
}

}  // namespace
}  // namespace engine
