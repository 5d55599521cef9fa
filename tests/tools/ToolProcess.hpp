#pragma once
// Runs a command-line program as a user runs it (its own process, standard input, output and
// error, its exit code) and, optionally, sends it a signal (or two together) once a line starting
// with a given text has appeared on its standard output or error, or before it starts (held until
// the program takes it). Nothing here waits a time: a signal goes when the program has said it
// reached the point meant.

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ToolProcess {

struct Result {
    std::string out;
    std::string err;
    // The exit code; 128 + the signal when a signal ended it.
    int code = -1;
};

struct Signal {
    // Sent once a line of standard output starts with `after` (never when empty).
    std::string after;
    int number = SIGINT;
    // Also sent to the program's process group at once, as GNU timeout does: two signals that
    // arrive together.
    bool toGroupToo = false;
    // Sent before the program starts: it is held (blocked, pending) until the program takes it.
    bool beforeStart = false;
    // Sent once a line of standard error starts with this (instead of `after`; never when empty).
    std::string afterError = {};
    // When not negative: the program is traced from its exec and stepped this many instructions
    // of its own, then sent the signal and let go. The run's `code` is -2 when it cannot be
    // traced here (a container without ptrace).
    int afterInstructions = -1;
};

inline Result Run(const std::vector<std::string>& command, const std::string& input = {},
                  const Signal& signal = {}) {
    int in[2], out[2], err[2];
    Result result;
    // Closed on exec, so that programs started at the same time from other threads do not hold
    // this one's pipes open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
    // Made before the fork: a child of a process with other threads makes nothing.
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own: a signal to the group reaches the program (and what it
        // starts), never the test.
        setpgid(0, 0);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (signal.beforeStart) {
            // A blocked signal stays pending through exec, as one that comes while the program
            // loads would.
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal.number);
            sigprocmask(SIG_BLOCK, &held, nullptr);
            kill(getpid(), signal.number);
        }
        if (signal.afterInstructions >= 0 && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (signal.afterInstructions >= 0) {
        // Stopped at its exec, before its first instruction.
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
            result.code = -2;
            waitpid(pid, &status, 0);
            return result;
        }
        for (int i = 0; i < signal.afterInstructions; ++i) {
            if (ptrace(PTRACE_SINGLESTEP, pid, nullptr, nullptr) != 0 || waitpid(pid, &status, 0) != pid) break;
        }
        kill(pid, signal.number);
        ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (!input.empty()) (void)!write(in[1], input.data(), input.size());
    close(in[1]);
    bool signalled = signal.after.empty() && signal.afterError.empty();
    const auto startsALine = [](const std::string& text, const std::string& start) {
        return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
    };
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const int ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            into[i]->append(buffer, static_cast<std::size_t>(n));
        }
        if (!signalled && ((!signal.after.empty() && startsALine(result.out, signal.after)) ||
                           (!signal.afterError.empty() && startsALine(result.err, signal.afterError)))) {
            kill(pid, signal.number);
            if (signal.toGroupToo) kill(-pid, signal.number);
            signalled = true;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace ToolProcess
