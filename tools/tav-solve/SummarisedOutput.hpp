#pragma once
// tav-solve's standard output: written a line at a time under a lock, counting the solution
// lines and noting the summary ("solutions: N"), so that a signal that ends the program at once
// still writes the summary of what was written (the count, and the status of a run cut short)
// after the last whole line, never inside one.

#include "platform/StopSource.hpp"

#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>

namespace TavSolve {

class SummarisedOutput : public std::streambuf {
public:
    // Writes to the file descriptor `fd`; requests `lost` (when given) at the first write that
    // fails, so that the run can end instead of searching on for output nobody will see.
    explicit SummarisedOutput(int fd, Platform::StopSource* lost = nullptr) : m_fd(fd), m_lost(lost) {}

    // Writes the whole lines pending, then the summary unless the run wrote its own, and ends
    // the program with `code`. Waits at most a second for a write in progress (to a reader that
    // does not read).
    [[noreturn]] void EndNow(int code);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    // Writes everything pending, a last line without its line break too.
    int sync() override;

private:
    void Note(std::string_view text);
    void WriteWholeLines();
    // False, noting the first failure's reason, when the text could not be written whole.
    bool WriteAll(std::string_view text);

    int m_fd;
    Platform::StopSource* m_lost;
    std::timed_mutex m_mutex;
    std::string m_pending;
    int m_solutions = 0;
    bool m_summaryWritten = false;
    bool m_failed = false;
    int m_error = 0;
};

} // namespace TavSolve
