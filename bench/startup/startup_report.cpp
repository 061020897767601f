// startup_report: how quickly the desktop game starts, measured on whole processes. Each run
// starts the release game (from the repository root, silent audio, on the display it is given),
// times from just before exec to the game's "Start-up: first frame" and "Start-up: home screen
// interactive" log lines, asks it to quit once the home screen takes input, and reads its peak
// memory from the kernel. One warm-up run goes first and is not counted, so every counted run
// finds the files in the page cache and its stored settings already made. It reports; it never
// fails the benchmark run.
//
//   startup_report [--runs N] [--exe PATH]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrame = "Start-up: first frame after ";
constexpr const char* kHome = "Start-up: home screen interactive after ";
constexpr int kTimeoutMs = 30000;

struct Run {
    bool ok = false;
    std::string failure;
    double firstFrameMs = 0;  // from exec, seen by us
    double homeMs = 0;
    double gameFirstFrameMs = 0;  // the game's own count
    double gameHomeMs = 0;
    double peakMiB = 0;
};

double ElapsedMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The number after `prefix` on a log line, if the line carries it.
std::optional<double> Figure(const std::string& line, const char* prefix) {
    const size_t at = line.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(line.c_str() + at + std::strlen(prefix), nullptr);
}

Run RunOnce(const std::string& exe, const std::string& dataDir) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        run.failure = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        run.failure = std::string("fork: ") + std::strerror(errno);
        return run;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (chdir(CLEARWAY_SOURCE_DIR) != 0) _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(exe.c_str(), "clearway", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);

    std::string pending;
    bool quitAsked = false;
    char buffer[4096];
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int left = kTimeoutMs - static_cast<int>(ElapsedMs(start));
        if (left <= 0 || poll(&p, 1, left) <= 0) {
            if (!quitAsked) run.failure = "no home screen within 30 s";
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the game has closed its log
        const double now = ElapsedMs(start);
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (auto ms = Figure(line, kFirstFrame)) {
                run.firstFrameMs = now;
                run.gameFirstFrameMs = *ms;
            } else if (auto home = Figure(line, kHome); home && !quitAsked) {
                run.homeMs = now;
                run.gameHomeMs = *home;
                // The desktop library turns a terminate request into the window being closed.
                kill(pid, SIGTERM);
                quitAsked = true;
            }
        }
    }
    close(pipeFds[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        run.failure = std::string("wait: ") + std::strerror(errno);
        return run;
    }
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    if (run.failure.empty() && !quitAsked) {
        run.failure = "the game ended before its home screen (exit status " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    }
    run.ok = run.failure.empty();
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

template <class F>
std::string Summary(const std::vector<Run>& runs, F field, const char* unit, int decimals) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(field(r));
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char text[128];
    std::snprintf(text, sizeof text, "%.*f %s (runs %.*f - %.*f)", decimals, Median(v), unit,
                  decimals, *lo, decimals, *hi);
    return text;
}

// The loading screen's set time, which the home screen waits for whatever the start-up costs.
double LoadingSeconds() {
    std::ifstream in(std::string(CLEARWAY_SOURCE_DIR) + "/Assets/config.json");
    const auto config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_object() && config.contains("timeLoading") && config["timeLoading"].is_number())
        return config["timeLoading"].get<double>();
    return 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string exe = CLEARWAY_EXE;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (flag == "--exe") {
            exe = argv[i + 1];
        }
    }
    std::error_code ec;
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("clearway-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir, ec);

    std::vector<Run> counted;
    for (int i = 0; i <= runs; ++i) {
        Run run = RunOnce(exe, dataDir.string());
        if (!run.ok) {
            std::printf("Start-up report: run %d failed: %s\n", i, run.failure.c_str());
            continue;
        }
        if (i > 0) counted.push_back(run);
    }
    std::filesystem::remove_all(dataDir, ec);
    if (counted.empty()) {
        std::printf("Start-up report: no run reached the home screen\n");
        return 0;
    }

    const double loadingMs = LoadingSeconds() * 1000.0;
    std::printf("Desktop start-up, median of %zu runs after a warm-up (%s):\n", counted.size(),
                exe.c_str());
    std::printf("  first frame:             %s after exec; the game's own count %s\n",
                Summary(
                    counted, [](const Run& r) { return r.firstFrameMs; }, "ms", 0)
                    .c_str(),
                Summary(
                    counted, [](const Run& r) { return r.gameFirstFrameMs; }, "ms", 0)
                    .c_str());
    std::printf("  home screen interactive: %s after exec, %.0f ms of it the loading screen\n",
                Summary(
                    counted, [](const Run& r) { return r.homeMs; }, "ms", 0)
                    .c_str(),
                loadingMs);
    std::printf("  peak memory at home:     %s\n",
                Summary(
                    counted, [](const Run& r) { return r.peakMiB; }, "MiB", 1)
                    .c_str());
    std::fflush(stdout);
    return 0;
}
