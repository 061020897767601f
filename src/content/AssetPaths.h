#pragma once

#include <string>

namespace content {

// The folder holding Assets/, looked up on every call in this order:
//   1. the folder given to SetAssetRoot (the browser build names its packed file system's root);
//   2. the folder the environment variable CLEARWAY_ASSET_DIR names;
//   3. the current folder, so an author's checkout (where the level tools' --root and the level
//      re-import key look too) wins over any other copy;
//   4. <the executable's folder>/../share/clearway, where `cmake --install` puts the files;
//   5. the executable's folder and each folder above it, so a program built under a checkout
//      finds the checkout's files from wherever it is started;
//   6. else the current folder, whose missing files then name themselves in the errors.
// 1 and 2 are taken as given, so a wrong override fails loudly on its first file; 3 to 5 count
// only when the folder holds Assets/config.json, the file every program of the game reads.
std::string AssetRoot();
// An empty root clears the override.
void SetAssetRoot(std::string root);

// AssetRoot() + "/" + relative.
std::string AssetPath(const std::string& relative);

// What AssetRoot() looks at, given rather than read, so the order can be tried on any folders.
struct AssetSearch {
    std::string root;           // SetAssetRoot's folder; empty for none
    std::string environment;    // CLEARWAY_ASSET_DIR's value; empty for none
    std::string executable;     // the running program's file; empty when unknown
    std::string current = ".";  // the working folder
};
std::string FindAssetRoot(const AssetSearch& search);

}  // namespace content
