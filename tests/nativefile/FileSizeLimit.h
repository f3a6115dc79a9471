#pragma once
// A full disk without root: the soft file size limit of this process
// (ulimit -f) lowered to some bytes while the object lives. The signal a
// write past it raises is left as a process gets it: what writes must turn
// it into a failed write.
#include <sys/resource.h>

// A child process forked to run under such a limit takes well under a second
// on a quiet machine; past this it is ended (alarm), so the parent's wait
// for it ends too and the test fails on the child's signal.
inline constexpr unsigned kLimitedChildSeconds = 60;

class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit before_{};
};
