// clearway: the desktop game. It finds its files from its own folder (content::AssetRoot); the
// C key re-imports the level files of the folder it was started in.
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/sdl/App.h"
#include "frontends/sdl/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = frontend::CommandLine::Parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "clearway: %s\n\n%s", error.c_str(),
                     frontend::CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(frontend::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    frontend::App app(*options);
    return app.Run();
}
