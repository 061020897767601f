#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace engine::iotest {

// Makes every write to a regular file by this process fail, as a full disk does, while it lives.
// Unlike file permissions this stops root as well.
class FileWritesBlocked {
public:
    FileWritesBlocked() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction_);
        getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit blocked = oldLimit_;
        blocked.rlim_cur = 0;
        ok_ = setrlimit(RLIMIT_FSIZE, &blocked) == 0;
    }
    ~FileWritesBlocked() {
        setrlimit(RLIMIT_FSIZE, &oldLimit_);
        sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    bool ok() const { return ok_; }

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
    bool ok_ = false;
};

}  // namespace engine::iotest
