// A program started as a child process, with its standard output read line by line, that can
// be killed the way a crash kills: SIGKILL on POSIX, TerminateProcess on Windows. Nothing of
// the child runs after the kill - no destructor, no atexit, no stdio flush.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zrcrash {

class ChildProcess {
public:
    ChildProcess(const std::string &program, const std::vector<std::string> &arguments);
    ~ChildProcess();   // kills a child still running
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const;
    // The next line the child printed, without its line end; false at its end or after the
    // timeout.
    bool readLine(std::string *line, double timeoutSeconds = 60.0);
    void kill();
    // Waits for the end; true when the child was killed (by kill() or a signal of its own).
    bool waitKilled(double timeoutSeconds = 60.0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zrcrash
