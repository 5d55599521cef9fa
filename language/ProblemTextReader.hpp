#pragma once
// Reads a problem text from a descriptor to its end: a file, a pipe, a named pipe, standard
// input or a device. The reading hears the stop request while it waits (a named pipe with no
// writer, a terminal), and it ends at a NUL byte or at kMaxBytes, with the position of either,
// so that an endless input (/dev/zero, `yes`) costs a bounded amount of memory.

#include "language/ParserErr.hpp"

#include <atomic>
#include <cstddef>
#include <string>

namespace TavLanguage {

class ProblemTextReader {
public:
    // The longest problem text read: 256 MB, far past the texts that stay within the expansion
    // bound (a million variables or bodies), while what reading it holds stays bounded.
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    // Appends the text of `fd` to `text` up to its end. Returns code 0, or: code 1 with the
    // system's reason for a read that failed; code 2 "unexpected '\x00'" at the line and column
    // of a NUL byte; code 76 at the position of the first byte past `maxBytes`. Throws
    // Platform::Cancelled once `stop` (may be null) is set; waits for data in slices of
    // kWaitMilliseconds so that it is heard.
    static ParserErr Read(int fd, std::string& text, const std::atomic<bool>* stop,
                          std::size_t maxBytes = kMaxBytes);

    // The same checks for a text in hand (a document's, one given to the parser whole): code 0, or
    // code 2 at its first NUL byte, or code 76 when it is longer than kMaxBytes.
    static ParserErr Check(const std::string& text);

    // Opens a file to read without waiting for a writer (a named pipe). Returns the descriptor,
    // or -1 with errno set.
    static int Open(const std::string& fileName);

    static constexpr int kWaitMilliseconds = 50;
};

} // namespace TavLanguage
