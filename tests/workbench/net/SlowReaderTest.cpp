// A program that reads slowly but steadily, over real sockets, while another floods the server
// with lines that go round to it. The server's clock is the test's: each step the reader takes
// 64 KB and 50 ms pass (about 1.3 MB a second), so nothing here depends on the machine's speed.
// Bytes leave a real socket's queue in bursts, as the system's own send queue frees a third of
// itself; a reader this slow takes seconds to free that much, though it reads all along.

#include "tests/workbench/net/LoopbackHelpers.hpp"

#include "protocol/MessageDecoder.hpp"
#include "protocol/MessageEncoder.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace TavNet;
using TavTest::ConnectRaw;
using TavTest::WaitFor;

namespace {

bool SendAll(int fd, const Bytes& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        at += static_cast<std::size_t>(sent);
    }
    return true;
}

Bytes Encoded(MessageType type, const std::string& text) {
    CMessage m(type);
    m.SetString(0, text);
    return MessageEncoder::Encode(m);
}

// A registered program that sends one line over and over as fast as the server takes it, and
// reads everything it is sent (its own lines come back to it) on a thread of its own.
class Flooder {
public:
    Flooder(quint16 port, std::size_t lineLength) : m_fd(ConnectRaw(port)) {
        if (m_fd < 0 || !SendAll(m_fd, Encoded(MessageType::Register, "flooder"))) return;
        m_drain = std::thread([this] {
            std::vector<char> sink(1 << 16);
            while (::recv(m_fd, sink.data(), sink.size(), 0) > 0) {
            }
        });
        m_send = std::thread([this, line = Encoded(MessageType::TextLine, std::string(lineLength, 'f'))] {
            while (!m_stop && SendAll(m_fd, line)) {
            }
        });
    }
    ~Flooder() {
        m_stop = true;
        if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
        if (m_send.joinable()) m_send.join();
        if (m_drain.joinable()) m_drain.join();
        if (m_fd >= 0) ::close(m_fd);
    }

private:
    int m_fd;
    std::atomic<bool> m_stop{false};
    std::thread m_drain;
    std::thread m_send;
};

// Whether the socket has `bytes` to read, or has ended (then `ended`).
bool Readable(int fd, std::size_t bytes, bool& ended) {
    int available = 0;
    if (::ioctl(fd, FIONREAD, &available) == 0 && static_cast<std::size_t>(available) >= bytes) return true;
    char c = 0;
    const ssize_t peek = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    ended = peek == 0 || (peek < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    return ended;
}

TEST(SlowReader, IsNeverCutOffAndHoldsBackTheSenderInstead) {
    constexpr std::size_t kPiece = 64 << 10;
    constexpr int kSteps = 600; // 30 s of the server's clock
    MessageLimits limits;
    limits.maxHeldBytes = 16 << 20;
    for (const std::size_t lineLength : {std::size_t{4} << 10, std::size_t{64} << 10, std::size_t{1} << 20}) {
        SCOPED_TRACE("lines of " + std::to_string(lineLength) + " bytes");
        ExternalSolverHost host(limits);
        ASSERT_TRUE(TavTest::StartOnFieldPort(host));
        ExternalSolverServer& server = host.Server();
        auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        server.SetClock([&now] { return now; });

        const int reader = ConnectRaw(host.Port());
        ASSERT_GE(reader, 0);
        ASSERT_TRUE(SendAll(reader, Encoded(MessageType::Register, "reader")));
        ASSERT_TRUE(WaitFor([&] { return server.GetUserName(1) == "reader"; }));
        Flooder flooder(host.Port(), lineLength);
        ASSERT_TRUE(WaitFor([&] { return server.GetUserName(2) == "flooder"; }));

        MessageDecoder decoder(MessageLimits{});
        std::vector<std::uint8_t> in(kPiece);
        std::uint64_t read = 0;
        int lines = 0;
        bool ended = false;
        bool senderHeld = false;
        for (int step = 0; step < kSteps && !ended; ++step) {
            // The server takes in what the last read let through (bytes gone, room made) and
            // what the flooder sent meanwhile.
            for (int pass = 0; pass < 4; ++pass)
                QCoreApplication::processEvents();
            ASSERT_TRUE(WaitFor([&] {
                senderHeld = senderHeld || !server.IsReading(2);
                return Readable(reader, 1, ended);
            })) << step;
            if (ended) break;
            // What has come, up to the piece.
            const ssize_t got = ::recv(reader, in.data(), kPiece, MSG_DONTWAIT);
            ASSERT_GT(got, 0);
            read += static_cast<std::uint64_t>(got);
            decoder.Feed(in.data(), static_cast<std::size_t>(got));
            for (CMessage m; decoder.Next(m);)
                lines += m.GetType() == MessageType::Broadcast && m.Text().size() > lineLength;
            now += std::chrono::milliseconds(50);
            if (step % 5 == 4) server.OnTick();
        }
        EXPECT_FALSE(ended);
        EXPECT_GT(read, kSteps * kPiece / 2);
        // Whole lines, as many as the bytes hold.
        EXPECT_GE(lines, static_cast<int>(read / (lineLength + 64)) - 1);
        EXPECT_EQ(server.GetUserNumbers(), (std::vector<int>{1, 2}));
        // More than a quarter of the bound waited for the reader: the flooder was not read then.
        EXPECT_TRUE(senderHeld);
        EXPECT_LE(server.PeakHeldBytes(), limits.maxHeldBytes);

        // Once it stops reading it holds up no one: it is cut off, and the flooder goes on.
        ASSERT_TRUE(WaitFor([&] {
            now += std::chrono::milliseconds(50);
            server.OnTick();
            return server.GetUserNumbers() == std::vector<int>{2};
        }));
        EXPECT_NE(server.Notices().Entries().back().find("does not read what it was sent"),
                  std::string::npos);
        EXPECT_TRUE(WaitFor([&] { return server.IsReading(2); }));
        ::close(reader);
    }
}

} // namespace
