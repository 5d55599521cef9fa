// tav-solve: solves a problem file in the modelling language from the command line.
#include "language/RawParser.hpp"
#include "platform/Cancelled.hpp"
#include "platform/LargePages.hpp"
#include "platform/OutputCheck.hpp"
#include "platform/StopSource.hpp"
#include "tools/tav-solve/SummarisedOutput.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

using namespace TavLanguage;

namespace {

// The signal that ended the run (0: none), for the exit code (128 + its number).
std::atomic<int> g_signal{0};

// Signals that arrive together belong to the first: GNU timeout signals the program and then
// its process group, a terminal's Ctrl-C may come with a kill from a script. Only a signal that
// comes this long after the first, when the clean ending has had time to act and has not,
// ends the program at once (its status line still written).
constexpr auto kGrace = std::chrono::seconds(2);

// SIGINT and SIGTERM are blocked before anything of the program runs, also before the
// constructors of its libraries, so that one that comes while the program starts is held until
// the signal thread (below) takes it, instead of ending the program with nothing written.
// Every thread started later inherits the blocking.
void BlockInterrupts(int, char**, char**) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
__attribute__((section(".preinit_array"),
               used)) void (*const kBlockInterruptsFirst)(int, char**, char**) = BlockInterrupts;

} // namespace

#if defined(__x86_64__) && defined(__linux__)
// The program's entry point where it is linked statically (tools/CMakeLists.txt): its first
// instructions block SIGINT and SIGTERM with one system call and then go on to the C library's
// own start, so that nothing of the program runs unprotected, not even the C library's start
// (some thousands of instructions before the pre-init functions above). Only the registers the
// system call takes are touched: the stack and %rdx, which the start reads, are as the
// system left them.
asm(R"(
    .text
    .globl TavSolveEntry
    .type TavSolveEntry, @function
TavSolveEntry:
    mov %rdx, %r12
    push $0x4002            # the set of SIGINT (2) and SIGTERM (15): bits 1 and 14
    mov $14, %eax           # rt_sigprocmask
    xor %edi, %edi          # SIG_BLOCK
    mov %rsp, %rsi
    xor %edx, %edx          # the old set is not wanted
    mov $8, %r10d           # the size of the set
    syscall
    pop %rax
    mov %r12, %rdx
    jmp _start
    .size TavSolveEntry, .-TavSolveEntry
)");
#endif

namespace {

// Requested by the first SIGINT or SIGTERM (or by output that could not be written): the run
// ends at once, cleanly, writing what it found, its status line and its statistics. Kept for
// the whole life of the process, as the signal thread may use it until the end.
Platform::StopSource& Interrupt() {
    static auto* interrupt = new Platform::StopSource();
    return *interrupt;
}

// The run's solution lines and summary, kept as the output below is.
TavSolve::RunSummary& Summary() {
    static auto* summary = new TavSolve::RunSummary();
    return *summary;
}

// Kept for the whole life of the process: the signal thread may use it until the end. A write
// that fails ends the run as an interrupt does (its exit code stays the lost output's): with
// SIGPIPE ignored, a closed pipe or a full disk would otherwise leave it searching on until
// its time limit for nobody.
TavSolve::SummarisedOutput& Output() {
    static auto* output = new TavSolve::SummarisedOutput(STDOUT_FILENO, &Summary(), &Interrupt());
    return *output;
}

// Takes SIGINT and SIGTERM, blocked everywhere else: the first asks the run to end cleanly;
// a later one, two seconds or more after the first, ends the program at once.
void WatchInterrupts() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    std::optional<std::chrono::steady_clock::time_point> first;
    // One that came while the program started is taken here, before anything runs: left to the
    // thread, a short run could end before the thread is first scheduled and exit as if no
    // signal had come.
    const timespec noWait{0, 0};
    if (const int number = sigtimedwait(&set, nullptr, &noWait); number > 0) {
        first = std::chrono::steady_clock::now();
        g_signal.store(number);
        Interrupt().Request(Platform::StopReason::Signal);
    }
    std::thread([set, first]() mutable {
        for (;;) {
            int number = 0;
            if (sigwait(&set, &number) != 0) continue;
            const auto now = std::chrono::steady_clock::now();
            if (!first) {
                first = now;
                g_signal.store(number);
                Interrupt().Request(Platform::StopReason::Signal);
            } else if (now - *first >= kGrace) {
                Output().EndNow(128 + number);
            }
        }
    }).detach();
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
    // A document is read and built on a thread of its own: in the heap that grows in large
    // pages for a large model, as a problem file is on this one.
    Platform::KeepEveryThreadInTheMainHeap();
    Platform::HoldClosedStandardDescriptors();
    WatchInterrupts();
    std::cout.rdbuf(&Output());
    // A run stopped while it reads or builds ends with what it built left to the system too.
    if (!kFreeBeforeExit) Platform::LeaveStoppedWorkToExit();
    std::vector<std::string> args(argv + 1, argv + argc);
    const TavSolve::StoppableReader reader = [](const std::string& file, RawCSP& problem,
                                                const std::atomic<bool>& stop) {
        // The run's stop request is set by an interrupt too.
        return ParseCSPSource(file, &problem, &stop);
    };
    return ExitCode(
        TavSolve::RunTavSolve(args, reader, std::cout, std::cerr, &Interrupt(), LeaveAtOnce, &Summary()));
}
