// While it lives, writes past `octets` in any file fail as on a full disk (the process's file size
// limit, its signal ignored), so that a test can fill the disk without filling a disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace movanu::test {

class LimiteTailleFichier {
public:
    explicit LimiteTailleFichier(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit petite = avant_;
        petite.rlim_cur = octets;
        active_ = setrlimit(RLIMIT_FSIZE, &petite) == 0;
    }
    ~LimiteTailleFichier()
    {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }
    LimiteTailleFichier(const LimiteTailleFichier&) = delete;
    LimiteTailleFichier& operator=(const LimiteTailleFichier&) = delete;
    bool active() const { return active_; }

private:
    rlimit avant_{};
    void (*signal_)(int) = nullptr;
    bool active_ = false;
};

} // namespace movanu::test
