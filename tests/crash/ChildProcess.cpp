#include "ChildProcess.h"

#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zrcrash {

namespace {
constexpr unsigned kTerminatedCode = 137;   // what a shell shows for SIGKILL
}

#ifdef _WIN32

struct ChildProcess::Impl {
    PROCESS_INFORMATION process{};
    HANDLE output = nullptr;
    std::string pending;
    bool started = false;
};

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &arguments)
    : impl_(std::make_unique<Impl>()) {
    std::string command = "\"" + program + "\"";
    for (const std::string &a : arguments) command += " \"" + a + "\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&impl_->output, &write, &inherit, 0)) return;
    SetHandleInformation(impl_->output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    impl_->started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                    &impl_->process) != 0;
    CloseHandle(write);
}

ChildProcess::~ChildProcess() {
    kill();
    waitKilled(10.0);
    if (impl_->output) CloseHandle(impl_->output);
    if (impl_->process.hProcess) CloseHandle(impl_->process.hProcess);
    if (impl_->process.hThread) CloseHandle(impl_->process.hThread);
}

bool ChildProcess::started() const { return impl_->started; }

bool ChildProcess::readLine(std::string *line, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        size_t end = impl_->pending.find('\n');
        if (end != std::string::npos) {
            *line = impl_->pending.substr(0, end);
            if (!line->empty() && line->back() == '\r') line->pop_back();
            impl_->pending.erase(0, end + 1);
            return true;
        }
        DWORD available = 0;
        if (!PeekNamedPipe(impl_->output, nullptr, 0, nullptr, &available, nullptr)) return false;
        if (available == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        char buffer[512];
        DWORD got = 0;
        if (!ReadFile(impl_->output, buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
        impl_->pending.append(buffer, got);
    }
}

void ChildProcess::kill() {
    if (impl_->started) TerminateProcess(impl_->process.hProcess, kTerminatedCode);
}

bool ChildProcess::waitKilled(double timeoutSeconds) {
    if (!impl_->started) return false;
    if (WaitForSingleObject(impl_->process.hProcess, static_cast<DWORD>(timeoutSeconds * 1000)) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    GetExitCodeProcess(impl_->process.hProcess, &code);
    impl_->started = false;
    return code == kTerminatedCode;
}

#else

struct ChildProcess::Impl {
    pid_t pid = -1;
    int output = -1;
    std::string pending;
};

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &arguments)
    : impl_(std::make_unique<Impl>()) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return;
    }
    impl_->pid = pid;
    impl_->output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    kill();
    waitKilled(10.0);
    if (impl_->output >= 0) close(impl_->output);
}

bool ChildProcess::started() const { return impl_->pid > 0; }

bool ChildProcess::readLine(std::string *line, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        size_t end = impl_->pending.find('\n');
        if (end != std::string::npos) {
            *line = impl_->pending.substr(0, end);
            impl_->pending.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (impl_->output < 0 || left.count() <= 0) return false;
        pollfd p{impl_->output, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[512];
        ssize_t got = read(impl_->output, buffer, sizeof buffer);
        if (got <= 0) return false;
        impl_->pending.append(buffer, static_cast<size_t>(got));
    }
}

void ChildProcess::kill() {
    if (impl_->pid > 0) ::kill(impl_->pid, SIGKILL);
}

bool ChildProcess::waitKilled(double timeoutSeconds) {
    if (impl_->pid <= 0) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(impl_->pid, &status, WNOHANG);
        if (done == impl_->pid) break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    impl_->pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

#endif

}  // namespace zrcrash
