#include "language/ProblemTextReader.hpp"

#include "platform/Cancelled.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TavLanguage {

namespace {

// The line and column (from 1, in bytes) of offset `at` of `text`.
ParserErr At(ParseCode code, const std::string& text, std::size_t at, std::size_t maxBytes = 0) {
    int line = 1;
    std::size_t lineStart = 0;
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + at - p))); ++p) {
        ++line;
        lineStart = static_cast<std::size_t>(p - text.data()) + 1;
    }
    // Columns are counted as the parse counts them, after the byte-order mark of a UTF-8 text.
    if (line == 1 && at >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) lineStart = 3;
    ParserErr err =
        code == ParseCode::kTextTooLong ? ParserErr(code, std::to_string(maxBytes)) : ParserErr(code);
    err.SetLineIfUnset(line);
    err.SetColumn(static_cast<int>(std::min<std::size_t>(at - lineStart + 1, INT32_MAX)));
    if (code == ParseCode::kSyntax) err.SetDetail("unexpected '\\x00'");
    return err;
}

// Code 0, or the error of the first NUL byte of text from `from` on.
ParserErr NulFrom(const std::string& text, std::size_t from) {
    const void* nul =
        from < text.size() ? std::memchr(text.data() + from, '\0', text.size() - from) : nullptr;
    if (nul == nullptr) return ParserErr();
    return At(ParseCode::kSyntax, text,
              static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
}

bool Stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

} // namespace

int ProblemTextReader::Open(const std::string& fileName) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer and hears nothing meanwhile.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

ParserErr ProblemTextReader::Read(int fd, std::string& text, const std::atomic<bool>* stop,
                                  std::size_t maxBytes) {
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A regular file's text is held once, at its size (and the scanner's two end marks).
    if (regular && info.st_size > 0)
        text.reserve(text.size() +
                     std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes + 1) + 2);
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    const std::size_t start = text.size();
    for (;;) {
        if (Stopped(stop)) throw Platform::Cancelled();
        if (!regular) {
            // A pipe, a terminal or a named pipe whose writer has not come yet: wait for data
            // while the stop request is heard. A named pipe opened without waiting reads as
            // ended until its first writer comes, so nothing is read before poll says so.
            pollfd ready{fd, POLLIN, 0};
            const int got = ::poll(&ready, 1, kWaitMilliseconds);
            if (got == 0 || (got < 0 && errno == EINTR)) continue;
        }
        const std::size_t before = text.size();
        const std::size_t left = maxBytes + 1 - (before - start);
        // Room held beyond the scanner's end marks; none left (a regular file read to its size):
        // a byte more says whether it goes on, without moving what was read.
        const std::size_t spare = text.capacity() - before > 2 ? text.capacity() - before - 2 : 0;
        ssize_t n = 0;
        if (spare == 0 && regular) {
            char probe = 0;
            n = ::read(fd, &probe, 1);
            if (n == 1) text.push_back(probe);
        } else {
            text.resize(before + std::min(spare > 0 ? spare : kBlock, left));
            n = ::read(fd, text.data() + before, text.size() - before);
            text.resize(before + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            ParserErr err(ParseCode::kCannotOpen);
            err.SetDetail(std::error_code(errno, std::generic_category()).message());
            return err;
        }
        if (n == 0) return ParserErr();
        if (ParserErr nul = NulFrom(text, before); !nul.IsOk()) return nul;
        if (text.size() - start > maxBytes)
            return At(ParseCode::kTextTooLong, text, start + maxBytes, maxBytes);
    }
}

ParserErr ProblemTextReader::Check(const std::string& text) {
    if (ParserErr nul = NulFrom(text, 0); !nul.IsOk()) return nul;
    if (text.size() > kMaxBytes) return At(ParseCode::kTextTooLong, text, kMaxBytes, kMaxBytes);
    return ParserErr();
}

} // namespace TavLanguage
