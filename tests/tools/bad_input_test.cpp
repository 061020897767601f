// Broken and hostile level files given to every program that reads them: each refuses the file
// with one clear line naming it, and none crashes, hangs or builds a board it cannot hold.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "ToolRun.h"
#include "engine/io/InputLimits.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelCatalogue.h"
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
    // Owned text, since several cases are put together at run time.
    std::string text;
    // Part of the one error line, after the file's name.
    std::string fault;
};

// A w x h board with `pieces` (the JSON after "size"), one move more than it needs.
std::string Level(int w, int h, const std::string& pieces) {
    return R"({"size": {"width": )" + std::to_string(w) + R"(, "height": )" + std::to_string(h) +
           "}, " + pieces + R"(, "moves": 3})";
}

std::vector<BadFile> BadFiles() {
    const std::string tile = R"({"position": {"x": 0, "y": 0}, "direction": 0})";
    const std::string tiles = R"("tiles": [)" + tile + "]";
    // One rotator at (1, 1) of a 3 x 3 board with these arm values, beside the tile.
    const auto rotator = [&](const std::string& hands) {
        return Level(
            3, 3,
            tiles + R"(, "rotators": [{"position": {"x": 1, "y": 1}, "hands": [)" + hands + "]}]");
    };
    return {
        {"null root", "null", "the level should be an object, not null"},
        {"array root", "[1, 2]", "the level should be an object, not array"},
        {"string root", "\"level\"", "the level should be an object, not string"},
        {"negative size", R"({"size": {"width": -3, "height": 2}, "tiles": [)" + tile + "]}",
         "the board is -3 x 2; each side must be 1 to 32"},
        {"size as a string", R"({"size": {"width": "3", "height": 2}, "tiles": [)" + tile + "]}",
         "size.width should be a 32-bit integer, not string"},
        {"no tiles", R"({"size": {"width": 3, "height": 2}, "moves": 2})", "the level has no tile"},
        {"only a tile off the board",
         Level(3, 2, R"("tiles": [{"position": {"x": 5, "y": 0}, "direction": 0}])"),
         "the level has no tile"},
        {"duplicate tiles",
         R"({"size": {"width": 3, "height": 2}, "tiles": [)" + tile + ", " + tile + "]}",
         "the tile at (0, 0) shares its cell with another tile"},
        {"null tile entry", R"({"size": {"width": 3, "height": 2}, "tiles": [)" + tile + ", null]}",
         "tiles[1] should be an object, not null"},
        {"huge board", R"({"size": {"width": 100000, "height": 100000}, "tiles": [)" + tile + "]}",
         "the board is 100000 x 100000; each side must be 1 to 32"},
        {"tile direction 7",
         Level(3, 2, R"("tiles": [{"position": {"x": 1, "y": 0}, "direction": 7}])"),
         "the tile at (1, 0) has direction 7, not 0 to 3"},
        {"tile direction -1",
         Level(3, 2, R"("tiles": [{"position": {"x": 1, "y": 0}, "direction": -1}])"),
         "the tile at (1, 0) has direction -1, not 0 to 3"},
        {"arm direction 4", rotator("4, 1"),
         "the rotator at (1, 1) has an arm with direction 4, not 0 to 3"},
        {"arm direction -1", rotator("-1, 1"),
         "the rotator at (1, 1) has an arm with direction -1, not 0 to 3"},
        {"arm of length 0", rotator("0, 0"),
         "the rotator at (1, 1) has an arm of length 0; an arm is at least one cell long"},
        {"arm of length -2", rotator("3, -2"),
         "the rotator at (1, 1) has an arm of length -2; an arm is at least one cell long"},
        {"arm past the board", rotator("3, 2"),
         "the rotator at (1, 1) has an arm that reaches past the board"},
        {"arm of length 2^31-1", rotator("2, 2147483647"),
         "the rotator at (1, 1) has an arm that reaches past the board"},
        {"a tile on a saw", Level(2, 1, tiles + R"(, "saws": [{"position": {"x": 0, "y": 0}}])"),
         "the saw at (0, 0) shares its cell with a tile"},
        {"a tile on a rotator",
         Level(2, 1, tiles + R"(, "rotators": [{"position": {"x": 0, "y": 0}, "hands": []}])"),
         "the rotator at (0, 0) shares its cell with a tile"},
        {"solution off the board",
         Level(2, 1, R"("solution": {"steps": [{"x": 0, "y": 0}, {"x": 2, "y": 0}]}, )" + tiles),
         "solution step 2 at (2, 0) lies off the board"},
        {"solution step without a row",
         Level(2, 1, R"("solution": {"steps": [{"x": 0}]}, )" + tiles),
         "solution.steps[0].y is missing"},
        {"tile without a position", Level(2, 1, R"("tiles": [{"direction": 3}])"),
         "tiles[0].position.x is missing"},
        {"tile without a row", Level(2, 1, R"("tiles": [{"position": {"x": 1}, "direction": 3}])"),
         "tiles[0].position.y is missing"},
        {"saw without a position", Level(2, 1, tiles + R"(, "saws": [{}])"),
         "saws[0].position.x is missing"},
        {"rotator without a position", Level(2, 1, tiles + R"(, "rotators": [{"hands": []}])"),
         "rotators[0].position.x is missing"},
        {"moves -1", R"({"size": {"width": 2, "height": 1}, )" + tiles + R"(, "moves": -1})",
         "the level has -1 moves; a budget is 0 or more"},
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

// The commands that read one level file, with the file's place marked by FILE; import and verify
// read level 1 under the root, which is where the tests put it.
struct Reader {
    const char* tool;
    // Holds FILE at most once as a marker; the import entry has none, because that command finds
    // its level files from the root.
    std::string args;
};

std::vector<Reader> Readers(const LevelRoot& root) {
    const std::string out = Quoted((root.path() / "out.svg").string());
    const std::string rootArg = "--root " + Quoted(root.path().string()) + " --count 1";
    root.Write("settle.txt", "settle\n");
    return {
        {"clearway-sim", "FILE --taps '0,0'"},
        {"clearway-sim",
         "--game --level-file FILE --script " + Quoted((root.path() / "settle.txt").string())},
        {"clearway-levels", "solve FILE"},
        {"clearway-levels", "render FILE --out " + out},
        {"clearway-levels", "hint FILE"},
        {"clearway-levels", "import " + rootArg},
        {"clearway-levels", "verify " + rootArg},
    };
}

// Puts the quoted path where the marker stands and runs the tool. Only the first FILE is replaced,
// which in the render entry comes before the output path. Without a marker `file` goes unused, so
// the caller must have placed the bad file under the root already.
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
            // verify reports on standard output, the others on standard error.
            const std::string said = run.err + run.out;
            EXPECT_NE(said.find("board_KX_1.json: " + bad.fault), std::string::npos)
                << said.substr(0, 400);
        }
        // The game's own reader of level files (the C key) holds to the same test.
        game::LevelData level;
        std::string error;
        EXPECT_FALSE(game::LevelParser::ReadLevelFile(file, &level, &error)) << bad.name;
        EXPECT_NE(error.find("board_KX_1.json: " + bad.fault), std::string::npos) << error;
    }
}

// The one reading kept of an entry outside the grid: the board build ignores it, so every reader
// takes the level with one warning naming the file and the entry, and import keeps it.
TEST(BadLevelFiles, AnEntryOffTheGridIsIgnoredWithOneWarningInEveryReader) {
    LevelRoot root;
    const std::string file = (root.path() / game::LevelParser::LevelFilePath(1)).string();
    root.WriteLevel(1, R"({"size": {"width": 2, "height": 1},
        "solution": {"steps": [{"x": 1, "y": 0}]},
        "tiles": [{"position": {"x": 1, "y": 0}, "direction": 3},
                  {"position": {"x": 4, "y": 0}, "direction": 9}],
        "saws": [{"position": {"x": 0, "y": -2}}], "moves": 1})");
    const std::string tileWarning = "the tile at (4, 0) lies off the board; ignored";
    const std::string sawWarning = "the saw at (0, -2) lies off the board; ignored";
    std::vector<Reader> readers = Readers(root);
    // import first: verify compares the catalogue with the files.
    std::swap(readers[0], readers[5]);
    for (const Reader& reader : readers) {
        SCOPED_TRACE(std::string(reader.tool) + " " + reader.args);
        const ToolRun run = RunReader(root, reader, file);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        // verify names them in its report, the others on standard error.
        const bool verify = std::string(reader.args).rfind("verify", 0) == 0;
        const std::string& said = verify ? run.out : run.err;
        for (const std::string& warning : {tileWarning, sawWarning}) {
            const std::string line =
                std::string("board_KX_1.json: ") + (verify ? "warning: " : "") + warning;
            const size_t at = said.find(line);
            ASSERT_NE(at, std::string::npos) << said;
            EXPECT_EQ(said.find(warning, at + line.size()), std::string::npos) << "twice: " << said;
        }
    }
    // The catalogue keeps the entries as written, and the game reads them back with a warning.
    std::vector<std::string> warnings;
    std::string error;
    const auto catalogue = game::LevelCatalogue::Load(
        (root.path() / game::LevelCatalogue::kPath).string(), &error, &warnings);
    ASSERT_NE(catalogue, nullptr) << error;
    EXPECT_EQ(catalogue->levelDataList.at(0).tiles.size(), 2u);
    EXPECT_EQ(warnings.size(), 2u);
    for (const std::string& warning : warnings) {
        EXPECT_NE(warning.find("LevelSortConfig.json: levelDataList[0]: the "), std::string::npos)
            << warning;
    }
}

TEST(BadLevelFiles, AFifoOrADeviceIsRefusedWithoutWaitingForIt) {
    LevelRoot root;
    const std::string fifo = (root.path() / game::LevelParser::LevelFilePath(1)).string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        for (const Reader& reader : Readers(root)) {
            // import and verify read level 1 under the root, which is the FIFO.
            if (file != fifo && std::string(reader.args).find("FILE") == std::string::npos) {
                continue;
            }
            SCOPED_TRACE(file + " / " + reader.tool + " " + reader.args);
            const ToolRun run = RunReader(root, reader, file);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE((run.err + run.out).find(file + ": not a regular file"), std::string::npos)
                << run.err << run.out;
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
