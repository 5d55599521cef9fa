/*
 * Forwards every character and block to the target stream's buffer and turns the first short write
 * or failed sync into a recorded failure. Fail stores the system's reason before setting the flag
 * with release order, so a reader that sees the flag through Failed's acquire load also sees the
 * reason. After that, each write and sync returns failure without reaching the target. Flush
 * drives sync through the wrapping ostream.
 */
#include "platform/OutputCheck.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

CheckedOutput::CheckedOutput(std::ostream& target) : m_buffer(target.rdbuf()), m_stream(&m_buffer) {}

bool CheckedOutput::Flush() {
    m_stream.flush();
    return !Failed();
}

std::string CheckedOutput::Reason() const {
    return Failed() ? m_buffer.reason : std::string();
}

void CheckedOutput::Buffer::Fail(int error) {
    // Only the first failure's reason is kept; a later one would rewrite text another thread may
    // be reading.
    if (failed.load(std::memory_order_relaxed)) return;
    reason = error != 0 ? std::strerror(error) : "write error";
    failed.store(true, std::memory_order_release);
}

CheckedOutput::Buffer::int_type CheckedOutput::Buffer::overflow(int_type c) {
    if (failed.load(std::memory_order_relaxed) || m_target == nullptr) return traits_type::eof();
    // An end-of-file character is a flush request, answered as a success without writing anything.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    // Cleared so that a failure that sets no system error gives 0 and then "write error".
    errno = 0;
    if (traits_type::eq_int_type(m_target->sputc(traits_type::to_char_type(c)), traits_type::eof())) {
        Fail(errno);
        return traits_type::eof();
    }
    return c;
}

std::streamsize CheckedOutput::Buffer::xsputn(const char* text, std::streamsize count) {
    if (failed.load(std::memory_order_relaxed) || m_target == nullptr) return 0;
    errno = 0;
    const std::streamsize written = m_target->sputn(text, count);
    if (written != count) Fail(errno);
    return written;
}

int CheckedOutput::Buffer::sync() {
    if (failed.load(std::memory_order_relaxed) || m_target == nullptr) return -1;
    errno = 0;
    if (m_target->pubsync() != 0) {
        Fail(errno);
        return -1;
    }
    return 0;
}

void HoldClosedStandardDescriptors() noexcept {
    for (int fd = 0; fd <= 2; ++fd) {
        // Skips a descriptor that is open, or whose check failed for another reason than being
        // closed.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number: this one, since those below it are open by now.
        const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            (void)dup2(held, fd);
            (void)close(held);
        }
    }
}

int PrintChecked(const std::string& program, const std::string& text) {
    CheckedOutput out(std::cout);
    out.Stream() << text;
    if (out.Flush()) return 0;
    std::cerr << program << ": cannot write to standard output: " << out.Reason() << "\n";
    return 3;
}

} // namespace Platform
