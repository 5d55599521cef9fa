#include "tools/tav-solve/SummarisedOutput.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <unistd.h>

namespace TavSolve {

namespace {

// How long a program that ends at once waits for a write in progress.
constexpr std::chrono::seconds kEndWait(1);

} // namespace

void SummarisedOutput::EndNow(int code) {
    // The run's summary first, then this output: the order in which the run takes them.
    if (m_summary == nullptr ||
        !m_summary->EndNow(kEndWait, [this](std::string_view text) { WriteNow(text); }))
        WriteNow({});
    std::_Exit(code);
}

void SummarisedOutput::WriteNow(std::string_view summary) {
    std::unique_lock lock(m_mutex, std::defer_lock);
    if (!lock.try_lock_for(kEndWait)) return;
    WriteWholeLines();
    (void)WriteAll(summary);
}

SummarisedOutput::int_type SummarisedOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    std::lock_guard lock(m_mutex);
    m_pending.push_back(traits_type::to_char_type(c));
    return c;
}

std::streamsize SummarisedOutput::xsputn(const char* text, std::streamsize n) {
    std::lock_guard lock(m_mutex);
    m_pending.append(text, static_cast<std::size_t>(n));
    return n;
}

int SummarisedOutput::sync() {
    std::lock_guard lock(m_mutex);
    WriteWholeLines();
    if (!m_failed && WriteAll(m_pending)) {
        m_pending.clear();
        return 0;
    }
    // A write that failed fails every flush after it, with its reason, so that the program
    // learns of lost output whichever flush it checks.
    m_pending.clear();
    errno = m_error;
    return -1;
}

void SummarisedOutput::WriteWholeLines() {
    const std::size_t last = m_pending.rfind('\n');
    if (last == std::string::npos) return;
    (void)WriteAll(std::string_view(m_pending.data(), last + 1));
    m_pending.erase(0, last + 1);
}

bool SummarisedOutput::WriteAll(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(m_fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!m_failed) m_error = n < 0 ? errno : EIO;
            m_failed = true;
            if (m_lost != nullptr) m_lost->Request(Platform::StopReason::Stop);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace TavSolve
