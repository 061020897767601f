#pragma once

#include <string>

namespace engine {

// The running program's own file as an absolute path, symbolic links resolved; empty where the
// system cannot say (the browser build, a Linux without /proc).
std::string ExecutablePath();

}  // namespace engine
