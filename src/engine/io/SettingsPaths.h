#pragma once

#include <string>

namespace engine {

// The folder for the game's stored data: "$XDG_DATA_HOME/clearway" when XDG_DATA_HOME is set to
// an absolute path, else "$HOME/.local/share/clearway" (HOME falling back to the user's entry in
// the password database). The folder is not created here.
std::string DefaultDataDir();

}  // namespace engine
