// Broken and hostile level files given to every program that reads them: each refuses the file
// with one clear line naming it, and none crashes, hangs or builds a board it cannot hold.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ToolRun.h"
#include "engine/io/InputLimits.h"
#include "game/LevelFiles.h"
#include "game/managers/LevelParser.h"

namespace {

using levels_test::LevelRoot;
using tools_test::Quoted;
using tools_test::RunTool;
using tools_test::ToolRun;

std::string Nested(size_t depth) {
    return "{\"size\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct BadFile {
    const char* name;
    std::string text;
    // Part of the one error line, after the file's name.
    std::string fault;
};

std::vector<BadFile> BadFiles() {
    const std::string tile = R"({"position": {"x": 0, "y": 0}, "direction": 0})";
    return {
        {"null root", "null", "the level should be an object, not null"},
        {"array root", "[1, 2]", "the level should be an object, not array"},
        {"string root", "\"level\"", "the level should be an object, not string"},
        {"negative size", R"({"size": {"width": -3, "height": 2}, "tiles": [)" + tile + "]}",
         "the board is -3 x 2; each side must be 1 to 32"},
        {"size as a string", R"({"size": {"width": "3", "height": 2}, "tiles": [)" + tile + "]}",
         "size.width should be a 32-bit integer, not string"},
        {"no tiles", R"({"size": {"width": 3, "height": 2}, "moves": 2})", "the level has no tile"},
        {"duplicate tiles",
         R"({"size": {"width": 3, "height": 2}, "tiles": [)" + tile + ", " + tile + "]}",
         "the tile at (0, 0) shares its cell with another tile"},
        {"null tile entry", R"({"size": {"width": 3, "height": 2}, "tiles": [)" + tile + ", null]}",
         "tiles[1] should be an object, not null"},
        {"tile off the board",
         R"({"size": {"width": 3, "height": 2}, "tiles": [{"position": {"x": 3, "y": 0}}]})",
         "the tile at (3, 0) lies off the board"},
        {"huge board", R"({"size": {"width": 100000, "height": 100000}, "tiles": [)" + tile + "]}",
         "the board is 100000 x 100000; each side must be 1 to 32"},
        // The 64th bracket, after the outer object, is one level too many.
        {"deep nesting", Nested(100000),
         "line 1, column 73: nested deeper than the limit of 64 levels"},
        {"too large",
         R"({"size": {"width": 3, "height": 2}, "tiles": [)" + tile + "]}" +
             std::string(engine::InputLimits::kMaxFileBytes, ' '),
         "larger than the limit of " + std::to_string(engine::InputLimits::kMaxFileBytes) +
             " bytes"},
    };
}

// The commands that read one level file, with the file's place marked by FILE.
struct Reader {
    const char* tool;
    std::string args;
};

std::vector<Reader> Readers(const LevelRoot& root) {
    const std::string out = Quoted((root.path() / "out.svg").string());
    return {
        {"clearway-sim", "FILE --taps '0,0'"},
        {"clearway-levels", "solve FILE"},
        {"clearway-levels", "render FILE --out " + out},
        {"clearway-levels", "import --root " + Quoted(root.path().string()) + " --count 1"},
    };
}

ToolRun RunReader(const LevelRoot& root, const Reader& reader, const std::string& file) {
    std::string args = reader.args;
    if (const size_t at = args.find("FILE"); at != std::string::npos) {
        args.replace(at, 4, Quoted(file));
    }
    return RunTool(root, reader.tool, args);
}

TEST(BadLevelFiles, EveryReaderRefusesThemWithOneLineNamingTheFile) {
    LevelRoot root;
    const std::string file = (root.path() / game::LevelParser::LevelFilePath(1)).string();
    for (const BadFile& bad : BadFiles()) {
        root.WriteLevel(1, bad.text);
        for (const Reader& reader : Readers(root)) {
            SCOPED_TRACE(std::string(bad.name) + " / " + reader.tool + " " + reader.args);
            const ToolRun run = RunReader(root, reader, file);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find("board_KX_1.json: " + bad.fault), std::string::npos)
                << run.err.substr(0, 400);
        }
    }
}

TEST(BadLevelFiles, AFifoOrADeviceIsRefusedWithoutWaitingForIt) {
    LevelRoot root;
    const std::string fifo = (root.path() / game::LevelParser::LevelFilePath(1)).string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        for (const Reader& reader : Readers(root)) {
            // import reads level 1 under the root, which is the FIFO.
            if (file != fifo && std::string(reader.args).find("FILE") == std::string::npos) {
                continue;
            }
            SCOPED_TRACE(file + " / " + reader.tool + " " + reader.args);
            const ToolRun run = RunReader(root, reader, file);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find(file + ": not a regular file"), std::string::npos) << run.err;
        }
    }
}

// The sim's game script is read like any other file: a FIFO, a device or a huge sparse file is
// refused at once, and standard input stops at the file limit instead of reading for ever.
TEST(BadScriptFiles, AreRefusedWithoutWaitingOrFillingMemory) {
    LevelRoot root;
    const std::string fifo = (root.path() / "fifo.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = (root.path() / "sparse.txt").string();
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "\n", 1, (off_t{1} << 30) - 1), 1);
    ::close(fd);
    const std::string limit =
        "larger than the limit of " + std::to_string(engine::InputLimits::kMaxFileBytes) + " bytes";
    struct Case {
        std::string script;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {Quoted(fifo), "cannot read the script " + fifo + ": not a regular file"},
        {"/dev/zero", "cannot read the script /dev/zero: not a regular file"},
        {Quoted(sparse), "cannot read the script " + sparse + ": " + limit},
        {"- < /dev/zero", "cannot read the script standard input: " + limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ToolRun run = RunTool(root, "clearway-sim", "--game --script " + c.script);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("clearway-sim: " + c.fault), std::string::npos) << run.err;
    }
}

}  // namespace
