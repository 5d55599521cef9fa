// tav-solve: solves a problem file in the modelling language from the command line.
#include "language/RawParser.hpp"
#include "platform/Cancelled.hpp"
#include "platform/OutputCheck.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

using namespace TavLanguage;

namespace {

// Set by the first SIGINT or SIGTERM; the run looks at it and ends cleanly, writing what it
// found, its status line and its statistics. The handler only does lock-free atomic stores and
// async-signal-safe calls.
std::atomic<bool> g_interrupted{false};
// The signal that ended the run (0: none), for the exit code (128 + its number).
std::atomic<int> g_signal{0};
// When the first signal came (CLOCK_MONOTONIC, nanoseconds; 0: none yet).
std::atomic<long long> g_firstSignalAt{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<long long>::is_always_lock_free);

// Signals that arrive together belong to the first: GNU timeout signals the program and then
// its process group, a terminal's Ctrl-C may come with a kill from a script. Only a signal that
// comes this long after the first, when the clean ending has had time to act and has not,
// ends the program at once.
constexpr long long kGraceNanoseconds = 2'000'000'000;

long long MonotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

extern "C" void OnInterrupt(int number) {
    const int savedErrno = errno;
    // Never 0, so that "no signal yet" stays told apart.
    const long long now = MonotonicNow() | 1;
    long long first = 0;
    if (g_firstSignalAt.compare_exchange_strong(first, now)) {
        g_signal.store(number);
        g_interrupted.store(true);
    } else if (now - first >= kGraceNanoseconds) {
        // The signal is blocked while its handler runs: it ends the program once this returns.
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    errno = savedErrno;
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Writes to standard output go on after a signal instead of failing (a failed write would
    // lose the summary); the reading of standard input watches the flag itself.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Standard input to its end; an interrupt or the run's stop request cuts the reading short
// (what was read is then not the problem).
std::string ReadStandardInput(const std::atomic<bool>& stop) {
    std::string text;
    char buffer[65536];
    for (;;) {
        if (g_interrupted.load() || stop.load()) throw Platform::Cancelled();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, 50);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // An error reading is the end of what there is to read, as for a stream.
        if (n <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

int ExitCode(int code) {
    const int signal = g_signal.load();
    return code == TavSolve::kExitInterrupted && signal != 0 ? 128 + signal : code;
}

// Once everything is written, a large problem's freeing is left to the operating system: it can
// take longer than the search's time limit. Sanitizer builds free everything, so that what leaks
// is still found.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kFreeBeforeExit = true;
#else
constexpr bool kFreeBeforeExit = false;
#endif

void LeaveAtOnce(int code) {
    if (kFreeBeforeExit) return;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(ExitCode(code));
}

} // namespace

int main(int argc, char** argv) {
    Platform::HoldClosedStandardDescriptors();
    CatchInterrupts();
    // A run stopped while it reads or builds ends with what it built left to the system too.
    if (!kFreeBeforeExit) Platform::LeaveStoppedWorkToExit();
    std::vector<std::string> args(argv + 1, argv + argc);
    const TavSolve::StoppableReader reader = [](const std::string& file, RawCSP& problem,
                                                const std::atomic<bool>& stop) {
        if (file != "-") return ParseCSPFile(file, nullptr, &problem, &stop);
        const std::string text = ReadStandardInput(stop);
        RawParser parser;
        parser.SetStopRequest(&stop);
        (void)parser.ParseText(text, &problem); // its error, or code 0, is returned below
        return parser.GetError();
    };
    return ExitCode(TavSolve::RunTavSolve(args, reader, std::cout, std::cerr, &g_interrupted, LeaveAtOnce));
}
