// clearway-levels: authoring commands for the level files (see kUsage in Commands.cpp).

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/io/ConsoleLogSink.h"
#include "engine/io/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // What the readers warn of (an entry off the grid, ignored) reaches the author.
    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>(stderr));
    if (args.empty()) return levels::Usage("no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << levels::kUsage;
        return 0;
    }
    if (command == "import") return levels::RunImport(rest);
    if (command == "solve") return levels::RunSolve(rest);
    if (command == "verify") return levels::RunVerify(rest);
    if (command == "generate") return levels::RunGenerate(rest);
    if (command == "report") return levels::RunReport(rest);
    if (command == "render") return levels::RunRender(rest);
    if (command == "hint") return levels::RunHint(rest);
    if (command == "daily") return levels::RunDaily(rest);
    return levels::Usage("unknown command '" + command + "'");
}
