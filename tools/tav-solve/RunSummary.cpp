/*
 * Thread-safe solution counter and end summary: every member takes the one timed mutex, so
 * solution lines, the end summary and an abrupt end never interleave, and `m_ended` lets only the
 * first of WriteEnd, WriteCutShort or EndNow produce a summary.
 */
#include "tools/tav-solve/RunSummary.hpp"

#include "tools/tav-solve/SolutionWriter.hpp"

#include <ostream>

namespace TavSolve {

void RunSummary::WriteSolution(std::ostream& out, const TavLanguage::RawSolution& solution) {
    // The line is counted and written under the lock, so that a program ending at once sums up
    // exactly the lines it has.
    std::lock_guard lock(m_mutex);
    out << FormatSolution(solution, ++m_count) << "\n" << std::flush;
}

void RunSummary::WriteEnd(std::ostream& out, RunStatus status) {
    std::lock_guard lock(m_mutex);
    if (m_ended) return;
    m_ended = true;
    out << Text(m_count, status) << std::flush;
}

void RunSummary::WriteCutShort(std::ostream& out) {
    std::lock_guard lock(m_mutex);
    if (m_ended) return;
    m_ended = true;
    out << CutShortText() << std::flush;
}

int RunSummary::Count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

bool RunSummary::EndNow(std::chrono::milliseconds wait,
                        const std::function<void(std::string_view summary)>& end) {
    std::unique_lock lock(m_mutex, std::defer_lock);
    // The wait is bounded because a writer may hold the lock while its output stream is slow; on
    // timeout nothing is marked ended and `end` is not called.
    if (!lock.try_lock_for(wait)) return false;
    // Empty text when a summary already went out, so the caller never writes a second one.
    const std::string text = m_ended ? std::string() : CutShortText();
    m_ended = true;
    end(text);
    return true;
}

std::string RunSummary::Text(int count, RunStatus status) {
    return "solutions: " + std::to_string(count) + "\n" + StatusLine(status) + "\n";
}

std::string RunSummary::CutShortText() const {
    return Text(m_count, StatusOf(TavLanguage::SolveEnd::Stopped, m_count, false, true));
}

} // namespace TavSolve
