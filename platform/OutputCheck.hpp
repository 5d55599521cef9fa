#pragma once
// Whether what a command-line program wrote reached its destination: a full disk, a pipe closed
// while SIGPIPE is ignored or a closed descriptor make a write fail, and the program must say so
// and end with an error instead of reporting success over lost output.

#include <atomic>
#include <ostream>
#include <streambuf>
#include <string>

namespace Platform {

// A stream that passes everything to a target stream's buffer and notes the first write or
// flush that fails there, with the system's reason at that moment; later writes are dropped.
// Writes may come from one thread at a time; Failed and Reason may be asked from another once
// those writes are over.
class CheckedOutput {
public:
    explicit CheckedOutput(std::ostream& target);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // The stream to write to.
    std::ostream& Stream() { return m_stream; }
    // Flushes the target; true while everything written so far went out.
    bool Flush();
    bool Failed() const { return m_buffer.failed.load(std::memory_order_acquire); }
    // "No space left on device", "Bad file descriptor", ...; "write error" when the target
    // failed without a system error; empty while nothing failed.
    std::string Reason() const;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::streambuf* target) : m_target(target) {}
        std::atomic<bool> failed{false};
        // Written once, before `failed` is set.
        std::string reason;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        void Fail(int error);
        std::streambuf* m_target;
    };

    Buffer m_buffer;
    std::ostream m_stream;
};

// A standard descriptor (0, 1 or 2) that is closed when the program starts is taken by
// /dev/null opened the wrong way for it (read-only for output, write-only for input): writing
// to it then fails as writing to the closed descriptor did, and no file the program opens later
// takes its number and receives its output. Call it first thing in main.
void HoldClosedStandardDescriptors() noexcept;

// Writes `text` to standard output (a program's --help or --version) and returns the exit code:
// 0 once it went out, 3 when it was lost, with "PROGRAM: cannot write to standard output:" and
// the reason on standard error.
int PrintChecked(const std::string& program, const std::string& text);

} // namespace Platform
