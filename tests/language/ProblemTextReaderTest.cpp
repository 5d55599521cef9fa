/*
 * Checks how ProblemTextReader bounds what it reads. A NUL byte stops the reading with a syntax
 * error at that byte's line and column. A text longer than the byte limit stops with a too-long
 * error at the first byte past the limit. A device or pipe that never ends, or never opens, must
 * not keep the parse waiting. Texts are fed through a pipe written by another thread, so the
 * reader sees a stream and not a file of known size.
 */
#include "language/ProblemTextReader.hpp"
#include "language/RawParser.hpp"
#include "platform/Cancelled.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TavLanguage;
using namespace std::string_literals;

namespace {

// What Read makes of `text` written into a pipe by another thread, read with `maxBytes`.
ParserErr ReadThroughPipe(const std::string& text, std::size_t maxBytes, std::string* read = nullptr) {
    // The writer captures the text by reference and is joined before the function returns.
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    std::thread writer([&text, out = ends[1]] {
        (void)!write(out, text.data(), text.size());
        close(out);
    });
    std::string got;
    const ParserErr err = ProblemTextReader::Read(ends[0], got, nullptr, maxBytes);
    close(ends[0]); // a writer stopped at the bound is let go
    writer.join();
    if (read != nullptr) *read = got;
    return err;
}

} // namespace

TEST(ProblemTextReader, ANulByteOrATextPastTheBoundEndsTheReadingAtItsPosition) {
    struct Row {
        std::string text;
        std::size_t maxBytes;
        int code;
        int line;
        int column;
    };
    const Row rows[] = {
        {"problem: p {\n  x", 100, 0, 0, 0}, {"ab\ncd\nef\0gh"s, 100, 2, 3, 3}, {"\0"s, 100, 2, 1, 1},
        {"\xEF\xBB\xBFok\0"s, 100, 2, 1, 3}, // columns after the byte-order mark, as the parse counts
        {"0123456789", 10, 0, 0, 0},         {"0123\n56789a", 10, 76, 2, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string read;
        const ParserErr err = ReadThroughPipe(row.text, row.maxBytes, &read);
        EXPECT_EQ(err.GetCode(), row.code) << err.Message();
        EXPECT_EQ(err.GetLine(), row.line);
        EXPECT_EQ(err.GetColumn(), row.column);
        const std::string at = "f.csp:" + std::to_string(row.line) + ":" + std::to_string(row.column) + ": ";
        if (row.code == 0) {
            EXPECT_EQ(read, row.text);
        } else if (row.code == 2) {
            EXPECT_EQ(err.PositionedMessage("f.csp"), at + "Syntax error: unexpected '\\x00'");
        } else {
            EXPECT_EQ(err.PositionedMessage("f.csp"), at + "Problem text too long: more than 10 bytes");
        }
    }
}

TEST(ProblemTextReader, AnEndlessDeviceIsRefusedAtItsFirstByteAndATextInHandAtTheBound) {
    // /dev/zero never ends, so it must be refused at its first NUL byte, 1:1, and not read up to
    // the limit.
    const ParserErr zero = ParseCSPFile("/dev/zero", nullptr, nullptr);
    EXPECT_EQ(zero.PositionedMessage("/dev/zero"), "/dev/zero:1:1: Syntax error: unexpected '\\x00'");
    std::string longText(ProblemTextReader::kMaxBytes + 1, ' ');
    const ParserErr tooLong = ParseCSPText(longText, nullptr, nullptr);
    EXPECT_EQ(tooLong.GetCode(), 76);
    EXPECT_EQ(tooLong.GetColumn(), static_cast<int>(ProblemTextReader::kMaxBytes) + 1);
}

TEST(ProblemTextReader, ANamedPipeWithNoWriterHearsTheStopRequest) {
    const std::string fifo = ::testing::TempDir() + "nowriter-" + std::to_string(getpid()) + ".csp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> stop{false};
    // Opening a FIFO with no writer blocks. The stop flag should make the parse throw
    // Platform::Cancelled, which the lambda turns into code 99 so it can be told apart from any
    // parse result.
    auto parse = std::async(std::launch::async, [&] {
        try {
            return ParseCSPFile(fifo, nullptr, nullptr, &stop);
        } catch (const Platform::Cancelled&) {
            return ParserErr(static_cast<ParseCode>(99));
        }
    });
    stop = true;
    const bool ended = parse.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the open waits for a writer";
    if (!ended) {
        // A writer that comes and goes lets the waiting open return.
        const int out = open(fifo.c_str(), O_WRONLY);
        if (out >= 0) close(out);
    }
    const ParserErr err = parse.get();
    std::remove(fifo.c_str());
    EXPECT_EQ(err.GetCode(), 99) << err.Message();
}
