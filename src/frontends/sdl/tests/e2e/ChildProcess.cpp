/*
 * Runs a program with fork and execv and tracks it by pid until its exit status has been
 * collected. Wait is the one place that stores the status, and running is a Wait with no time
 * allowed. Once status_ is set, Signal and the destructor leave the pid alone, because the system
 * may have given it to another process.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace clearway::e2e {

ChildProcess::ChildProcess(const Command& command) {
    std::vector<std::string> argv = {command.program};
    argv.insert(argv.end(), command.args.begin(), command.args.end());
    pid_ = fork();
    // The parent leaves here with the child's pid, or with -1 if fork failed, which started()
    // reports as false.
    if (pid_ != 0) return;
    // Child: only async-signal-safe work would be strictly needed, but this process is single
    // threaded at this point in every test that uses it.
    for (const auto& [key, value] : command.env) setenv(key.c_str(), value.c_str(), 1);
    const int out = open(command.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(command.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(command.program.c_str(), cargv.data());
    // Reached only if execv failed, so a bad program path shows up as exit status 127 while
    // started() is still true. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Reaps the killed child so that it does not remain a zombie.
        waitpid(pid_, &status, 0);
    }
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (status_ || pid_ <= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The body runs before the deadline is tested, so a timeout of 0 still polls once.
    do {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool ChildProcess::running() {
    return pid_ > 0 && !Wait(std::chrono::milliseconds(0));
}

}  // namespace clearway::e2e
