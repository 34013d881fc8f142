// A disk that takes only so many bytes of any file this process writes, for as long as the
// object lives: the POSIX file-size limit, with SIGXFSZ ignored so a write beyond it fails
// (EFBIG) the way a full disk makes it fail. Not on Windows, where tests that need it skip.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

namespace zrtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit limited = saved_;
        limited.rlim_cur = bytes;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit saved_ {};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace zrtest
#endif
