/*
 * Runs one game process against a private X display and lets a test steer it through signals, X
 * events and the text it logs. Order matters: Prepare sets up the display and folder that Start
 * passes to the game, Start creates the process and log that waits and screenshots rely on, and
 * FindWindow must succeed before clicking, typing or closing. Setup steps report through assertion
 * results, while Screenshot, Kill and Quit record test failures themselves.
 */
#include "GameWindow.h"

#include <signal.h>

#include <fstream>
#include <iterator>

namespace clearway::e2e {

namespace fs = std::filesystem;

::testing::AssertionResult GameWindow::Prepare() {
    std::string error;
    xvfb_ = XvfbServer::Start(&error);
    if (!xvfb_) return ::testing::AssertionFailure() << error;
    // This is null outside a running test, so Prepare has to be called from a test or its
    // fixture's SetUp.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(CLEARWAY_E2E_ARTIFACTS) / info->name();
    // Emptied first so that logs and pictures from an earlier run cannot satisfy this run's
    // checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameWindow::Start(const Launch& launch) {
    ChildProcess::Command command;
    command.program = CLEARWAY_EXE;
    command.args = {"--window",         std::to_string(kWidth) + "x" + std::to_string(kHeight),
                    "--log-file",       (dir_ / "clearway.log").string(),
                    "--screenshot-dir", (dir_ / "shots").string()};
    command.args.insert(command.args.end(), launch.args.begin(), launch.args.end());
    command.env = {{"DISPLAY", xvfb_->display()},
                   {"SDL_VIDEODRIVER", "x11"},
                   // Software drawing, straight into the X window: nothing depends on the
                   // machine's GL driver, and the leak check sees only libraries that stay loaded.
                   {"SDL_RENDER_DRIVER", "software"},
                   {"SDL_AUDIODRIVER", "disk"},
                   {"SDL_DISKAUDIOFILE", (dir_ / "audio.f32").string()},
                   {"LSAN_OPTIONS", std::string("suppressions=") + CLEARWAY_LSAN_SUPPRESSIONS}};
    if (launch.quietServices) {
        const fs::path services = dir_ / "services.json";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the game starts.
        std::ofstream(services) << "{}\n";
        command.env["CLEARWAY_SERVICES_FILE"] = services.string();
    }
    // Applied last, so a test can replace any variable set above, including the services file.
    for (const auto& [k, v] : launch.env) command.env[k] = v;
    command.stdoutPath = (dir_ / "stdout.txt").string();
    command.stderrPath = (dir_ / "stderr.txt").string();
    // On a second Start the new process is created before the old object is destroyed, so a test
    // that wants one game at a time must end the first beforehand.
    game_ = std::make_unique<ChildProcess>(command);
    log_ = std::make_unique<LogFile>((dir_ / "clearway.log").string());
    if (!game_->started()) return ::testing::AssertionFailure() << "the game did not start";
    return ::testing::AssertionSuccess();
}

std::string GameWindow::Read(const std::string& file) const {
    std::ifstream in(dir_ / file);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string GameWindow::Stdout() const {
    return Read("stdout.txt");
}
std::string GameWindow::Stderr() const {
    return Read("stderr.txt");
}

::testing::AssertionResult GameWindow::WaitForLog(const std::string& text,
                                                  std::chrono::seconds timeout, size_t occurrence) {
    if (log_->WaitFor(text, timeout, game_.get(), occurrence)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no log line \"" << text << "\"; the log:\n"
                                         << log_->Text() << "\nstderr:\n"
                                         << Stderr();
}

std::optional<PngImage> GameWindow::Screenshot(const std::string& name) {
    // Counted before the signal, so an earlier screenshot's line is not taken for the new one.
    // With two such lines already logged, the wait is for the third.
    const size_t before = log_->Count("Saved screenshot ");
    game_->Signal(SIGUSR1);
    const auto line = log_->WaitFor("Saved screenshot ", kStep, game_.get(), before + 1);
    if (!line) {
        ADD_FAILURE() << "no screenshot for " << name << "; the log:\n" << log_->Text();
        return std::nullopt;
    }
    // The marker is 17 characters long, counting its trailing space, so what remains is the path
    // up to the end of the line.
    const std::string saved = line->substr(line->find("Saved screenshot ") + 17);
    const fs::path kept = dir_ / name;
    // A copy is kept under the test's own name; the game's file stays where it was, and reusing a
    // name replaces the earlier copy.
    fs::copy_file(saved, kept, fs::copy_options::overwrite_existing);
    std::string error;
    auto image = PngImage::Load(kept.string(), &error);
    if (!image) ADD_FAILURE() << error;
    return image;
}

::testing::AssertionResult GameWindow::FindWindow() {
    std::string error;
    window_ = XWindowDriver::Connect(xvfb_->display(), &error);
    if (!window_) return ::testing::AssertionFailure() << error;
    if (!window_->FindWindow("Clearway", kStep)) {
        return ::testing::AssertionFailure() << "no window titled Clearway on " << xvfb_->display();
    }
    return ::testing::AssertionSuccess();
}

std::optional<int> GameWindow::Close(std::chrono::seconds timeout) {
    window_->RequestClose();
    return game_->Wait(timeout);
}

void GameWindow::Kill() {
    game_->Signal(SIGKILL);
    // Any exit status passes, since a killed process reports 128 + 9 = 137; the check fails when
    // there is no status within kStep.
    EXPECT_TRUE(game_->Wait(kStep)) << "the game did not end when killed";
}

void GameWindow::Quit() {
    const auto status = Close(kStep);
    // A fatal assertion, because the next line reads the status and must not run without one.
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << Stderr();
}

}  // namespace clearway::e2e
