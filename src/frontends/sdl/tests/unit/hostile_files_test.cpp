// Sprite and font files that are not what they seem: a FIFO, a device, a huge sparse file. Each
// is refused at once with a line naming it, without waiting on it or reading it into memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "frontends/sdl/FontLocator.h"
#include "frontends/sdl/SpriteCache.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("clearway-hostile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        ASSERT_EQ(::mkfifo((dir_ / "fifo.svg").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", dir_ / "zero.svg");
        // A gigabyte that takes no disk: only its last byte is written.
        const int fd = ::open((dir_ / "sparse.svg").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, ">", 1, (off_t{1} << 30) - 1), 1);
        ::close(fd);
        engine::Log::AddSink(log_);
    }
    void TearDown() override {
        engine::Log::RemoveSink(log_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    struct Case {
        const char* name;
        const char* reason;
    };
    static std::vector<Case> Cases() {
        return {{"fifo", "not a regular file"},
                {"zero", "not a regular file"},
                {"sparse", "larger than the limit of"}};
    }

    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

TEST_F(HostileFiles, ASpriteThatIsNoFileReadsAsMissingWithAWarning) {
    SpriteCache sprites(nullptr, dir_.string());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        EXPECT_EQ(sprites.Header(c.name), nullptr);
        const std::vector<std::string> lines = log_->Texts();
        ASSERT_EQ(lines.size(), 1u);
        const std::string path = (dir_ / (std::string(c.name) + ".svg")).string();
        EXPECT_NE(lines[0].find("cannot read " + path + ": " + c.reason), std::string::npos)
            << lines[0];
        // Read once: asking again says nothing more.
        EXPECT_EQ(sprites.Header(c.name), nullptr);
        EXPECT_EQ(log_->Texts().size(), 1u);
    }
}

TEST_F(HostileFiles, AFontFileThatIsNoFileIsRefusedNamingIt) {
    // The font limit is larger than the file limit, and still far below a gigabyte.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_ / (std::string(c.name) + ".svg")).string();
        std::string error;
        EXPECT_FALSE(FontLocator::Locate(path, &error));
        EXPECT_NE(error.find("cannot read " + path + ": " + c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace frontend
