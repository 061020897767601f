// Where the programs look for the game's files: overrides, the current folder, an installed
// tree and a build tree, tried on scratch folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/AssetPaths.h"
#include "engine/io/TempDir.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// The scratch folders every case picks from. A folder holds the game's files when it has
// Assets/config.json; "decoy" has an Assets/ folder without it, as many unrelated projects do.
class AssetSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.Valid());
        // The copy under checkout/stage sits inside another folder that qualifies, so a program
        // installed there has two candidates and the search must pick the nearer one.
        for (const char* root : {"prefix/share/clearway", "checkout",
                                 "checkout/stage/share/clearway", "work", "other"}) {
            WriteConfig(temp.Path() / root);
        }
        // The decoy lacks the configuration both at its top and in its share/clearway, so neither
        // place may be accepted.
        fs::create_directories(temp.Path() / "decoy/Assets");
        fs::create_directories(temp.Path() / "decoy/share/clearway/Assets");
        fs::create_directories(temp.Path() / "empty");
    }

    // Only the file's presence counts for the search, so its content is a bare object. The unnamed
    // stream closes at the end of the statement, which puts the file on disk before any lookup.
    static void WriteConfig(const fs::path& root) {
        fs::create_directories(root / "Assets");
        std::ofstream(root / "Assets/config.json") << "{}\n";
    }

    // An empty name stays empty because the table uses it for "not given"; joined to the scratch
    // path it would name the scratch folder itself.
    std::string At(const std::string& relative) const {
        return relative.empty() ? "" : (temp.Path() / relative).string();
    }

    engine::iotest::TempDir temp;
};

TEST_F(AssetSearchTest, TakesTheFirstFolderOfTheOrderThatApplies) {
    struct Case {
        const char* what;
        const char* root;
        const char* environment;
        const char* executable;
        const char* current;
        const char* expected;
    };
    // "missing" is a folder SetUp does not create, so its row shows that an override is returned
    // without a look at the disk.
    const Case cases[] = {
        {"the override beats everything", "other", "checkout", "prefix/bin/clearway", "work",
         "other"},
        {"the environment beats the folders", "", "other", "prefix/bin/clearway", "work", "other"},
        {"an override is taken as given", "", "missing", "prefix/bin/clearway", "work", "missing"},
        {"a current folder with the files beats the program's", "", "", "prefix/bin/clearway",
         "work", "work"},
        {"an installed program finds share/clearway", "", "", "prefix/bin/clearway", "empty",
         "prefix/share/clearway"},
        {"a program deep in a build tree finds the checkout", "", "",
         "checkout/build/debug/src/frontends/sdl/clearway", "empty", "checkout"},
        {"a program in the checkout itself", "", "", "checkout/clearway-sim", "empty", "checkout"},
        {"an install inside a checkout finds its own copy", "", "", "checkout/stage/bin/clearway",
         "empty", "checkout/stage/share/clearway"},
        {"Assets/ without the configuration does not count", "", "", "decoy/bin/clearway", "empty",
         "empty"},
        {"nothing found: the current folder", "", "", "empty/bin/clearway", "empty", "empty"},
        {"no program path (the browser): the current folder", "", "", "", "empty", "empty"},
    };
    for (const Case& c : cases) {
        AssetSearch search;
        search.root = At(c.root);
        search.environment = At(c.environment);
        search.executable = At(c.executable);
        search.current = At(c.current);
        // Compared as text, so the root must come back spelled as At builds it, not merely name
        // the same folder.
        EXPECT_EQ(FindAssetRoot(search), At(c.expected)) << c.what;
    }
}

// Sets or clears one environment variable for a test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied at once, since the setenv or unsetenv below may invalidate the
        // pointer getenv returned. The name is kept as a bare pointer and must outlive this
        // object, as the literals used here do.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // No old value means the variable was not set, so it is removed rather than left set to an
        // empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The working folder moved for a test and moved back.
class ScopedCurrentDir {
public:
    // The old folder is saved in the initialiser, before the body moves away from it.
    explicit ScopedCurrentDir(const fs::path& dir) : old_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~ScopedCurrentDir() { fs::current_path(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    fs::path old_;
};

// Runs the real lookup of this process, from its own path up to the overrides. It starts with the
// variable cleared and in a folder without the files, so that only the program's path can lead to
// the checkout.
TEST_F(AssetSearchTest, TheProcessReadsItsOverridesAndItsOwnPath) {
    const ScopedEnv noEnvironment("CLEARWAY_ASSET_DIR", nullptr);
    const ScopedCurrentDir inEmpty(temp.Path() / "empty");

    // This test program lives in the build tree, which the presets put under the checkout.
    const fs::path source = fs::weakly_canonical(CLEARWAY_SOURCE_DIR);
    const fs::path binary = fs::weakly_canonical(CLEARWAY_BINARY_DIR);
    // mismatch compares whole path components: the build folder is inside when the source path is
    // used up first. A text prefix would wrongly place /a/build under /a/b.
    if (std::mismatch(source.begin(), source.end(), binary.begin(), binary.end()).first !=
        source.end()) {
        GTEST_SKIP() << "the build folder " << binary << " is not under the checkout " << source;
    }
    std::error_code ec;
    // equivalent asks whether both paths reach the same folder, however they are spelled. With
    // `ec` a missing path gives false instead of an exception.
    EXPECT_TRUE(fs::equivalent(AssetRoot(), source, ec)) << AssetRoot();
    EXPECT_TRUE(fs::equivalent(fs::path(AssetPath("Assets/config.json")),
                               source / "Assets/config.json", ec));

    {
        const ScopedEnv environment("CLEARWAY_ASSET_DIR", At("other").c_str());
        EXPECT_EQ(AssetRoot(), At("other"));
        SetAssetRoot(At("work"));
        EXPECT_EQ(AssetRoot(), At("work"));
        EXPECT_EQ(AssetPath("Assets/Sprites"), At("work") + "/Assets/Sprites");
        // An empty root drops the override and lets the variable count again. The last check below
        // depends on it too, because the root set here does not end with this block.
        SetAssetRoot("");
        EXPECT_EQ(AssetRoot(), At("other"));
    }
    // The variable is gone again, so the current folder decides, and it is reported as "." rather
    // than by its full path. The two folder guards unwind in reverse order, back through "empty"
    // to the starting folder.
    const ScopedCurrentDir inWork(temp.Path() / "work");
    EXPECT_EQ(AssetRoot(), ".");
}

}  // namespace
}  // namespace content
