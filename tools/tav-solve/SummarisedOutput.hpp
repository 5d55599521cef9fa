#pragma once
// tav-solve's standard output: written a line at a time under a lock, so that a signal that
// ends the program at once still writes the run's summary of what was written (RunSummary: the
// count, and the status of a run cut short) after the last whole line, never inside one.

#include "platform/StopSource.hpp"
#include "tools/tav-solve/RunSummary.hpp"

#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>

namespace TavSolve {

class SummarisedOutput : public std::streambuf {
public:
    // Writes to the file descriptor `fd` what the run sums up in `summary` (may be null: no
    // summary); requests `lost` (when given) at the first write that fails, so that the run can
    // end instead of searching on for output nobody will see.
    SummarisedOutput(int fd, RunSummary* summary, Platform::StopSource* lost = nullptr)
        : m_fd(fd), m_summary(summary), m_lost(lost) {}

    // Writes the whole lines pending, then the summary unless the run wrote its own, and ends
    // the program with `code`. Waits at most a second for each write in progress (to a reader
    // that does not read).
    [[noreturn]] void EndNow(int code);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    // Writes everything pending, a last line without its line break too.
    int sync() override;

private:
    // Writes the whole lines pending, then `summary`, within a second.
    void WriteNow(std::string_view summary);
    void WriteWholeLines();
    // False, noting the first failure's reason, when the text could not be written whole.
    bool WriteAll(std::string_view text);

    int m_fd;
    RunSummary* m_summary;
    Platform::StopSource* m_lost;
    std::timed_mutex m_mutex;
    std::string m_pending;
    bool m_failed = false;
    int m_error = 0;
};

} // namespace TavSolve
