#pragma once
// The solution lines a run writes and the summary that ends its output ("solutions: N" and the
// status line): the lines are numbered and counted as they are written, and the summary is
// written once, from that count, by whoever ends the run: the run itself with the status it
// proved, or the program that must end at once (a second signal) with that of a run cut short.
// Thread-safe.

#include "language/raw/RawSolution.hpp"
#include "tools/tav-solve/SolveRun.hpp"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string_view>

namespace TavSolve {

class RunSummary {
public:
    // Writes `solution` as the next solution line ("solution K: ...", with its line break) to
    // `out`, flushed, and counts it.
    void WriteSolution(std::ostream& out, const TavLanguage::RawSolution& solution);
    // Writes the summary of the lines counted to `out`, flushed, with `status`, unless a summary
    // was written before.
    void WriteEnd(std::ostream& out, RunStatus status);
    // The same for a run cut short: the status says only whether anything was found.
    void WriteCutShort(std::ostream& out);
    // The solution lines written so far.
    int Count() const;
    // For a program that ends at once: waits at most `wait` for a solution line or summary being
    // written, then calls `end` with the summary of a run cut short (empty when one was written),
    // which is then written. False when the wait ran out and `end` was not called.
    bool EndNow(std::chrono::milliseconds wait, const std::function<void(std::string_view summary)>& end);

private:
    // The summary of `count` solutions with `status`, each line with its line break.
    static std::string Text(int count, RunStatus status);
    // The summary of a run cut short after the lines counted (lock held).
    std::string CutShortText() const;

    mutable std::timed_mutex m_mutex;
    int m_count = 0;
    bool m_ended = false;
};

} // namespace TavSolve
