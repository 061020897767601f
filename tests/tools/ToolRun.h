#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "game/LevelFiles.h"

namespace tools_test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program `tool` with `args` (already quoted for the shell), its output captured
// in files below `root`; `environment` ("NAME=value ...") is set for it alone.
inline ToolRun RunTool(const levels_test::LevelRoot& root, const std::string& tool,
                       const std::string& args, const std::string& environment = "") {
    const std::string program = std::string(CLEARWAY_BINARY_DIR) + "/" + tool;
    const std::string command = environment + " '" + program + "' " + args + " > '" +
                                (root.path() / "stdout.txt").string() + "' 2> '" +
                                (root.path() / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = root.Read("stdout.txt");
    run.err = root.Read("stderr.txt");
    return run;
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace tools_test
