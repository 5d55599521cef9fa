// The result server under load from one program, measured from outside:
//   stall  - one program sends 10,000 valid 100-queens solutions (about 9 MB) while another
//            program sends a line of text every 10 ms: the longest and the median
//            time until each line comes back, and the time until the solutions are taken;
//   memory - 20 programs each send all but the last byte of a 50 MB message and hold it: the
//            process's peak resident memory, and how many programs stay connected;
//   senders - 20 programs each send 10,000 valid 100-queens solutions (9 MB) at once: the
//            peak resident memory, a reading program's longest wait over 20 s, and the resident
//            memory once they have gone;
//   accepted [programs] [solutions] - as senders (10 programs, 10,000 solutions by default),
//            for a problem whose checks end within the measure (one all-different constraint
//            over 100 variables), so that accepted solutions are held;
//   broadcast [idle] [lines] [MB] [MB/s] - 10 programs connect and never read, and one sends
//            six lines of text of 50 MB each, which the server sends round to everyone: the peak
//            resident memory, and the longest time a program that reads (as fast as it can, or
//            at the speed given) waits for its own line to come back;
//   slow [seconds] [MB] - a registered program reads 64 KB at a time at 0.5, 1 and 10 MB a second
//            while 1, 3 and 10 registered programs send lines of 1 MB as fast as the server
//            takes them (reading everything they are sent) for 20 s: whether the reader is cut
//            off, what it read, the lines sent, and the host's peak memory and bytes held;
//   crowd [programs] [silent] [seconds] - 1,000 programs connect one after another, each
//            registers a name (none when silent), and none reads: the time until the server
//            has taken them all, the host's processor time, and a reading program's longest
//            wait for its line and for the problem meanwhile and once all are in.
// A reading program reads everything on a thread of its own, as a well-behaved program does.
// With no argument all run, each in a process of its own (peak memory is per process).
// The programs of the memory measure write from a small buffer on plain threads, so what the
// process holds is the server's.

#include "tests/extsolver/EventLoopWait.hpp"
#include "tests/workbench/net/LoopbackHelpers.hpp"

#include "protocol/MessageDecoder.hpp"
#include "protocol/MessageEncoder.hpp"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TavNet;
using Clock = std::chrono::steady_clock;
using TavTest::ConnectRaw;
using TavTest::WaitFor;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs the event loop for ms milliseconds, asleep while nothing happens.
void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A program on a QTcpSocket of this thread: sends messages, gathers what comes back.
class Program {
public:
    explicit Program(quint16 port) {
        m_socket.connectToHost("127.0.0.1", port);
        WaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }
    void Send(MessageType type, const std::string& text) {
        CMessage m(type);
        m.SetString(0, text);
        const Bytes bytes = MessageEncoder::Encode(m);
        m_socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    // Waits for a message of the type whose text is `text` (any text when empty), running the
    // event loop asleep while nothing arrives, so that the waiting takes no processor time from
    // the server's threads.
    bool Await(MessageType type, const std::string& text = "", int timeoutMs = 600000) {
        bool found = false;
        QEventLoop loop;
        const auto take = [&] {
            const QByteArray in = m_socket.readAll();
            m_decoder.Feed(reinterpret_cast<const std::uint8_t*>(in.data()),
                           static_cast<std::size_t>(in.size()));
            for (CMessage m; m_decoder.Next(m);)
                found = found || (m.GetType() == type && (text.empty() || m.Text() == text));
            if (found) loop.quit();
        };
        const auto connection = QObject::connect(&m_socket, &QTcpSocket::readyRead, &loop, take);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        take();
        if (!found) loop.exec();
        QObject::disconnect(connection);
        return found;
    }

private:
    QTcpSocket m_socket;
    MessageDecoder m_decoder;
};

// One placement of n queens (n mod 6 is not 2 or 3): the even rows, then the odd ones.
std::vector<int> Queens(int n) {
    std::vector<int> columns;
    for (int r = 1; r < n; r += 2)
        columns.push_back(r);
    for (int r = 0; r < n; r += 2)
        columns.push_back(r);
    return columns;
}

std::string SolutionsText(int n, int count) {
    const std::vector<int> q = Queens(n);
    std::string one = "Solution " + std::to_string(n);
    for (int i = 0; i < n; ++i)
        one += " q[" + std::to_string(i) + "] " + std::to_string(q[static_cast<std::size_t>(i)]);
    one += " Cost 0 Soft 0\n";
    std::string text = std::to_string(count) + "\n";
    for (int s = 0; s < count; ++s)
        text += one;
    return text;
}

int Stall() {
    const int n = 100;
    const int count = 10000;
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    host.SetProblem(TavTest::QueensText(n));
    Program sender(host.Port());
    Program other(host.Port());
    sender.Send(MessageType::Register, "sender");
    other.Send(MessageType::Register, "other");
    sender.Send(MessageType::RequestProblem, "");
    if (!sender.Await(MessageType::Problem)) return 1;
    const std::string text = SolutionsText(n, count);

    std::vector<double> waits;
    const auto t0 = Clock::now();
    sender.Send(MessageType::Solutions, text);
    Clock::time_point taken{};
    for (int k = 0; Ms(Clock::now() - t0) < 600000; ++k) {
        const std::string line = "ping " + std::to_string(k);
        const auto s = Clock::now();
        other.Send(MessageType::TextLine, line);
        if (!other.Await(MessageType::Broadcast, "[User#2] " + line)) return 1;
        waits.push_back(Ms(Clock::now() - s));
        if (taken == Clock::time_point{} && host.Server().HasSolutions(1)) taken = Clock::now();
        // A few more lines after the solutions are taken, so the end of the check is measured.
        if (taken != Clock::time_point{} && Ms(Clock::now() - taken) > 200) break;
        Idle(10);
    }
    std::vector<double> sorted = waits;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "stall: %d %d-queens solutions (%.1f MB): taken after %.0f ms; another program's %zu lines came back "
        "in at most %.1f ms (median %.2f ms)\n",
        count, n, static_cast<double>(text.size()) / 1e6,
        taken == Clock::time_point{} ? -1.0 : Ms(taken - t0), waits.size(), sorted.back(),
        sorted[sorted.size() / 2]);
    return 0;
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A program on a plain socket that sends all but the last byte of one message with a string of
// `length` characters, from a 64 KB buffer. Ends when it has sent them or the server closed.
void HoldPartialMessage(quint16 port, std::uint32_t length, std::atomic<int>& done,
                        std::atomic<int>& refused) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Type 9, one item: a string with the 32-bit length prefix (FF FF FF then the length).
    std::vector<std::uint8_t> head = {9, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i)
        head.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    ok = ok && ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
    const std::vector<char> chunk(64 * 1024, '7');
    std::uint64_t left = length - 1;
    while (ok && left > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
        const ssize_t sent = ::send(fd, chunk.data(), piece, MSG_NOSIGNAL);
        if (sent <= 0)
            ok = false;
        else
            left -= static_cast<std::uint64_t>(sent);
    }
    if (!ok) ++refused;
    ++done;
    // Holds the connection (and the unfinished message) until the process ends.
    (void)fd;
}

int Memory() {
    const int clients = 20;
    const std::uint32_t length = 50u << 20;
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    const long before = PeakKb();
    std::atomic<int> done{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(HoldPartialMessage, host.Port(), length, std::ref(done), std::ref(refused));
    WaitFor([&] { return done.load() == clients; }, 600000);
    // Whatever is still on its way in is read.
    Idle(1000);
    std::printf("memory: %d programs each hold %u MB of one message: peak resident %ld MB (%ld MB before "
                "they connected); %d still connected, %d cut off\n",
                clients, length >> 20, PeakKb() / 1024, before / 1024, host.Server().GetUserCount(),
                refused.load());
    const auto notices = host.Server().Notices().Entries();
    if (!notices.empty()) std::printf("  last notice: %s\n", notices.back().c_str());
    std::fflush(stdout);
    // The client threads block in nothing now; their sockets close with the process.
    for (auto& t : threads)
        t.join();
    std::_Exit(0);
}

// Sends `lines` text lines of `length` characters on a plain socket, throwing away what comes
// back on a thread of its own, so that what the process holds is the server's.
void SendLines(quint16 port, int lines, std::uint32_t length, std::atomic<bool>& finished,
               Clock::time_point* sentAt = nullptr) {
    const int fd = ConnectRaw(port);
    if (fd < 0) {
        finished = true;
        return;
    }
    std::thread drain([fd] {
        std::vector<char> sink(1 << 16);
        while (::recv(fd, sink.data(), sink.size(), 0) > 0) {
        }
    });
    // Type 3, one item: a string with the 32-bit length prefix (FF FF FF then the length).
    std::vector<std::uint8_t> head = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i)
        head.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    const std::vector<char> chunk(64 * 1024, 'b');
    bool ok = true;
    for (int l = 0; ok && l < lines; ++l) {
        ok = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
        std::uint64_t left = length;
        while (ok && left > 0) {
            const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
            const ssize_t sent = ::send(fd, chunk.data(), piece, MSG_NOSIGNAL);
            ok = sent > 0;
            if (ok) left -= static_cast<std::uint64_t>(sent);
        }
    }
    if (sentAt != nullptr) *sentAt = Clock::now();
    finished = true;
    ::shutdown(fd, SHUT_WR);
    drain.join();
    ::close(fd);
}

// A program that reads everything it is sent, on a thread of its own, as a well-behaved
// program does, and times its own lines: each is sent and waited for until it comes back.
class Probe {
public:
    // Reads at most `rate` bytes a second (0: as fast as they come).
    explicit Probe(quint16 port, double rate = 0) : m_fd(ConnectRaw(port)), m_rate(rate) {
        if (m_fd >= 0) m_reader = std::thread([this] { Read(); });
    }
    ~Probe() {
        if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
        if (m_reader.joinable()) m_reader.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    bool Connected() const { return m_fd >= 0; }
    // Programs it has heard connect (their numbers) and register, and problems it was sent.
    int Heard(int& registered, int& problems) {
        std::lock_guard lock(m_mutex);
        registered = m_registered;
        problems = m_problems;
        return m_connected;
    }
    // Asks for the problem and waits for it; the wait in ms, or a negative number when the
    // connection ended first.
    double AskProblem() {
        CMessage m(MessageType::RequestProblem);
        const Bytes bytes = MessageEncoder::Encode(m);
        const auto s = Clock::now();
        std::unique_lock lock(m_mutex);
        const int before = m_problems;
        if (!SendAll(bytes)) return -1;
        m_arrived.wait(lock, [&] { return m_closed || m_problems > before; });
        if (m_problems == before) return -1;
        return Ms(Clock::now() - s);
    }
    // Sends line k and waits for it to come back; the wait in ms, or a negative number when the
    // connection ended first.
    double Ping(int k) {
        CMessage m(MessageType::TextLine);
        m.SetString(0, "ping " + std::to_string(k));
        const Bytes bytes = MessageEncoder::Encode(m);
        const auto s = Clock::now();
        std::unique_lock lock(m_mutex);
        if (!SendAll(bytes)) return -1;
        m_arrived.wait(lock, [&] { return m_closed || m_back.count(k) > 0; });
        if (m_back.count(k) == 0) return -1;
        return Ms(Clock::now() - s);
    }

private:
    bool SendAll(const Bytes& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t sent = ::send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            at += static_cast<std::size_t>(sent);
        }
        return true;
    }
    void Read() {
        MessageDecoder decoder(MessageLimits{});
        std::vector<char> in(1 << 16);
        const auto start = Clock::now();
        double total = 0;
        for (;;) {
            const ssize_t got = ::recv(m_fd, in.data(), in.size(), 0);
            if (got <= 0) break;
            total += static_cast<double>(got);
            if (m_rate > 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(total / m_rate)));
            try {
                decoder.Feed(reinterpret_cast<const std::uint8_t*>(in.data()), static_cast<std::size_t>(got));
            } catch (const std::exception&) {
                break;
            }
            for (CMessage r; decoder.Next(r);) {
                if (r.GetType() == MessageType::UserConnected || r.GetType() == MessageType::Problem) {
                    std::lock_guard lock(m_mutex);
                    ++(r.GetType() == MessageType::Problem ? m_problems : m_connected);
                    m_arrived.notify_all();
                }
                if (r.Items().empty()) continue;
                if (r.GetType() == MessageType::Broadcast &&
                    r.Items()[0].string.find(" registered with server!") != std::string::npos) {
                    std::lock_guard lock(m_mutex);
                    ++m_registered;
                }
                const std::string& text = r.Items()[0].string;
                const std::size_t ping = text.size() < 64 ? text.rfind("] ping ") : std::string::npos;
                if (r.GetType() != MessageType::Broadcast || ping == std::string::npos) continue;
                std::lock_guard lock(m_mutex);
                m_back.insert(std::stoi(text.substr(ping + 7)));
                m_arrived.notify_all();
            }
        }
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_arrived.notify_all();
    }

    int m_fd;
    double m_rate;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::set<int> m_back;
    int m_connected = 0;
    int m_registered = 0;
    int m_problems = 0;
    bool m_closed = false;
};

// Sorts the waits and prints their number, longest and median.
void PrintWaits(std::vector<double> waits) {
    std::sort(waits.begin(), waits.end());
    std::printf("a reading program's %zu lines came back in at most %.1f ms (median %.2f ms)\n", waits.size(),
                waits.empty() ? 0.0 : waits.back(), waits.empty() ? 0.0 : waits[waits.size() / 2]);
}

// The programs of the broadcast measure, in a process of their own (plain sockets, no Qt), so
// that the host's process holds only the server's memory. Prints the reading program's waits.
int BroadcastPrograms(quint16 port, int idle, int lines, std::uint32_t length, double rate) {
    std::vector<int> idleFds;
    for (int i = 0; i < idle; ++i)
        idleFds.push_back(ConnectRaw(port));
    Probe probe(port, rate);
    if (!probe.Connected()) return 1;
    std::atomic<bool> finished{false};
    const auto start = Clock::now();
    Clock::time_point sentAt = start;
    std::thread sender(SendLines, port, lines, length, std::ref(finished), &sentAt);
    std::vector<double> waits;
    Clock::time_point end{};
    for (int k = 0;; ++k) {
        const double wait = probe.Ping(k);
        if (wait < 0) {
            std::printf("broadcast: the reading program was cut off\n");
            break;
        }
        waits.push_back(wait);
        if (finished && end == Clock::time_point{}) end = Clock::now();
        if (end != Clock::time_point{} && Ms(Clock::now() - end) > 2000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sender.join();
    std::printf("broadcast: %d idle programs, %d lines of %u MB sent round in %.1f s; ", idle, lines,
                length >> 20, Ms(sentAt - start) / 1000);
    PrintWaits(waits);
    std::fflush(stdout);
    for (int fd : idleFds)
        if (fd >= 0) ::close(fd);
    return 0;
}

// Arguments: idle programs (10), lines (6), MB a line (50), the reading program's speed in MB
// a second (0: as fast as it can).
int Broadcast(int argc, char** argv) {
    const int idle = argc > 2 ? std::atoi(argv[2]) : 10;
    const int lines = argc > 3 ? std::atoi(argv[3]) : 6;
    const std::uint32_t length = (argc > 4 ? static_cast<std::uint32_t>(std::atoi(argv[4])) : 50u) << 20;
    const double rate = argc > 5 ? std::atof(argv[5]) * (1 << 20) : 0;
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    const long before = PeakKb();
    const quint16 port = host.Port();
    const pid_t programs = ::fork();
    if (programs == 0) std::_Exit(BroadcastPrograms(port, idle, lines, length, rate));
    int status = 0;
    while (::waitpid(programs, &status, WNOHANG) == 0)
        Idle(20);
    std::printf("  the host's peak resident memory %ld MB (%ld MB before the programs connected); %d still "
                "connected\n",
                PeakKb() / 1024, before / 1024, host.Server().GetUserCount());
    const auto notices = host.Server().Notices().Entries();
    if (!notices.empty()) std::printf("  last notice: %s\n", notices.back().c_str());
    std::fflush(stdout);
    return status == 0 ? 0 : 1;
}

long ResidentKb() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Sends one message on a plain socket; false when the server closed.
bool SendRaw(int fd, MessageType type, const std::string& text) {
    CMessage m(type);
    m.SetString(0, text);
    const Bytes bytes = MessageEncoder::Encode(m);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        at += static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads messages from a plain socket until one satisfies `wanted`; false when it closed.
template <class Wanted> bool AwaitRaw(int fd, MessageDecoder& decoder, Wanted wanted) {
    std::vector<char> in(1 << 16);
    for (;;) {
        for (CMessage m; decoder.Next(m);)
            if (wanted(m)) return true;
        const ssize_t got = ::recv(fd, in.data(), in.size(), 0);
        if (got <= 0) return false;
        decoder.Feed(reinterpret_cast<const std::uint8_t*>(in.data()), static_cast<std::size_t>(got));
    }
}

// Sends lines of `length` characters as fast as the server takes them until `stop`, registered
// under `name`, reading everything it is sent on a thread of its own; counts the lines sent.
void FloodLines(quint16 port, const std::string& name, std::uint32_t length, const std::atomic<bool>& stop,
                std::atomic<long>& sent) {
    const int fd = ConnectRaw(port);
    if (fd < 0) return;
    std::thread drain([fd] {
        std::vector<char> sink(1 << 16);
        while (::recv(fd, sink.data(), sink.size(), 0) > 0) {
        }
    });
    CMessage reg(MessageType::Register);
    reg.SetString(0, name);
    Bytes bytes = MessageEncoder::Encode(reg);
    CMessage line(MessageType::TextLine);
    line.SetString(0, std::string(length, 'b'));
    const Bytes lineBytes = MessageEncoder::Encode(line);
    for (bool first = true; !stop; first = false) {
        if (!first) bytes = lineBytes;
        std::size_t at = 0;
        while (!stop && at < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        if (at < bytes.size()) break;
        if (!first) ++sent;
    }
    ::shutdown(fd, SHUT_RDWR);
    drain.join();
    ::close(fd);
}

// The programs of one row of the slow measure, in a process of their own: prints whether the
// reader was cut off, what it read and the lines sent.
int SlowReaderPrograms(quint16 port, double rate, int senders, int seconds, std::uint32_t length) {
    const int fd = ConnectRaw(port);
    if (fd < 0) return 1;
    if (!SendRaw(fd, MessageType::Register, "reader")) return 1;
    std::atomic<bool> stop{false};
    std::atomic<long> sent{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < senders; ++i)
        threads.emplace_back(FloodLines, port, "sender " + std::to_string(i + 1), length, std::cref(stop),
                             std::ref(sent));
    std::vector<char> in(64 << 10);
    const auto start = Clock::now();
    double total = 0;
    bool cut = false;
    while (Ms(Clock::now() - start) < seconds * 1000.0) {
        const ssize_t got = ::recv(fd, in.data(), in.size(), 0);
        if (got <= 0) {
            cut = true;
            break;
        }
        total += static_cast<double>(got);
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(total / rate)));
    }
    const double elapsed = Ms(Clock::now() - start) / 1000;
    stop = true;
    for (auto& t : threads)
        t.join();
    ::close(fd);
    std::printf("| %.1f | %d | %s | %.1f MB in %.1f s (%.2f MB/s) | %ld |", rate / (1 << 20), senders,
                cut ? "**cut off**" : "no", total / (1 << 20), elapsed, total / (1 << 20) / elapsed,
                sent.load());
    std::fflush(stdout);
    return 0;
}

// One row of the slow measure: the host here, its programs in a process of their own.
int SlowReaderRow(double rate, int senders, int seconds, std::uint32_t length) {
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    const quint16 port = host.Port();
    const pid_t programs = ::fork();
    if (programs == 0) std::_Exit(SlowReaderPrograms(port, rate * (1 << 20), senders, seconds, length));
    int status = 0;
    std::uint64_t held = 0;
    while (::waitpid(programs, &status, WNOHANG) == 0) {
        Idle(20);
        held = std::max(held, host.Server().HeldBytes());
    }
    int cut = 0;
    for (const std::string& notice : host.Server().Notices().Entries())
        cut += notice.find("does not read") != std::string::npos;
    std::printf(" %ld MB | %llu MB | %d |\n", PeakKb() / 1024, static_cast<unsigned long long>(held >> 20),
                cut);
    std::fflush(stdout);
    return status == 0 ? 0 : 1;
}

// Arguments: seconds a row (20), MB a line (1). Each row runs in a process of its own, so that
// the peak is the row's.
int SlowReaders(int argc, char** argv) {
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const std::uint32_t length = (argc > 3 ? static_cast<std::uint32_t>(std::atoi(argv[3])) : 1u) << 20;
    std::printf("slow: lines of %u MB, %d s a row\n\n", length >> 20, seconds);
    std::printf(
        "| reader MB/s | senders | reader cut off | read | lines sent | host's peak resident | held at "
        "most | notices of programs cut off |\n|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int status = 0;
    for (const double rate : {0.5, 1.0, 10.0})
        for (const int senders : {1, 3, 10}) {
            const pid_t row = ::fork();
            if (row == 0) {
                QCoreApplication application(argc, argv);
                std::_Exit(SlowReaderRow(rate, senders, seconds, length));
            }
            int rowStatus = 0;
            ::waitpid(row, &rowStatus, 0);
            status |= rowStatus;
        }
    return status == 0 ? 0 : 1;
}

// The programs of the senders and accepted measures, in a process of their own: each asks for
// the problem, then all send their solutions at once, and a reading program times its lines
// for `seconds`; then they all leave.
int SendingPrograms(quint16 port, int senders, int solutions, int seconds, const char* what) {
    const std::string text = SolutionsText(100, solutions);
    std::vector<int> fds;
    std::vector<std::unique_ptr<MessageDecoder>> decoders;
    for (int i = 0; i < senders; ++i) {
        const int fd = ConnectRaw(port);
        if (fd < 0) return 1;
        fds.push_back(fd);
        decoders.push_back(std::make_unique<MessageDecoder>(MessageLimits{}));
        if (!SendRaw(fd, MessageType::RequestProblem, "") ||
            !AwaitRaw(fd, *decoders.back(),
                      [](const CMessage& m) { return m.GetType() == MessageType::Problem; }))
            return 1;
    }
    // Everything that comes back is read and thrown away.
    std::vector<std::thread> drains;
    for (int fd : fds)
        drains.emplace_back([fd] {
            std::vector<char> sink(1 << 16);
            while (::recv(fd, sink.data(), sink.size(), 0) > 0) {
            }
        });
    Probe probe(port);
    if (!probe.Connected()) return 1;
    const auto t0 = Clock::now();
    std::vector<std::thread> sends;
    for (int fd : fds)
        sends.emplace_back([fd, &text] { SendRaw(fd, MessageType::Solutions, text); });
    std::vector<double> waits;
    for (int k = 0; Ms(Clock::now() - t0) < seconds * 1000.0; ++k) {
        const double wait = probe.Ping(k);
        if (wait < 0) {
            std::printf("%s: the reading program was cut off\n", what);
            break;
        }
        waits.push_back(wait);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (auto& t : sends)
        t.join();
    std::printf("%s: %d programs each sent %.1f MB of valid solutions; over %d s ", what, senders,
                static_cast<double>(text.size()) / 1e6, seconds);
    PrintWaits(waits);
    std::fflush(stdout);
    for (int fd : fds)
        ::shutdown(fd, SHUT_RDWR);
    for (auto& t : drains)
        t.join();
    for (int fd : fds)
        ::close(fd);
    return 0;
}

// The host's side of the senders and accepted measures: the peak, how many programs held
// accepted solutions at once and how many texts were not taken, and what stays resident once
// the programs have gone and their checks have ended.
int SendersOn(const std::string& problem, int senders, int solutions, int seconds, const char* what) {
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    host.SetProblem(problem);
    const long before = PeakKb();
    const quint16 port = host.Port();
    const pid_t programs = ::fork();
    // The texts are made in the programs' process, so that the host holds only the server's.
    if (programs == 0) std::_Exit(SendingPrograms(port, senders, solutions, seconds, what));
    int status = 0;
    std::size_t holders = 0;
    while (::waitpid(programs, &status, WNOHANG) == 0) {
        Idle(20);
        CServerObj::UserList list;
        host.Server().GetSolutionHolders(list);
        holders = std::max(holders, list.size());
    }
    const long peak = PeakKb();
    // The checks of the programs that left end; what they held goes back.
    WaitFor([&] { return host.Server().CheckingCount() == 0 && host.Server().GetUserCount() == 0; }, 60000);
    Idle(500);
    int refused = 0;
    int cut = 0;
    for (const std::string& notice : host.Server().Notices().Entries()) {
        refused += notice.find("solutions not taken") != std::string::npos;
        cut += notice.find(" disconnected: ") != std::string::npos;
    }
    std::printf(
        "  the host's peak resident memory %ld MB (%ld MB before the programs connected); %zu programs "
        "held accepted solutions at once, %d texts not taken, %d programs cut off; %ld MB resident once "
        "they have gone\n",
        peak / 1024, before / 1024, holders, refused, cut, ResidentKb() / 1024);
    std::fflush(stdout);
    return status == 0 ? 0 : 1;
}

// 20 programs, 10,000 solutions of 100 queens each, checked against the pairwise problem
// (about 25 s a check).
int Senders() {
    return SendersOn(TavTest::QueensText(100), 20, 10000, 20, "senders");
}

// Programs whose solutions are checked within the measure: a problem of 100 variables with one
// all-different constraint, which every queens placement keeps. Arguments: programs, solutions
// each.
int Accepted(int argc, char** argv) {
    const int programs = argc > 2 ? std::atoi(argv[2]) : 10;
    const int solutions = argc > 3 ? std::atoi(argv[3]) : 10000;
    const std::string problem =
        "problem: c { domains { intdom rows = [0, 99]; } variables { intvar q[100] :: "
        "rows; } constraints { alldifferent(q); } }";
    return SendersOn(problem, programs, solutions, 20, "accepted");
}

// Waits (ms) of one kind, the longest and the median, as "at most X ms (median Y ms)".
std::string Waits(std::vector<double> waits) {
    if (waits.empty()) return "none";
    std::sort(waits.begin(), waits.end());
    char text[96];
    std::snprintf(text, sizeof text, "%zu, at most %.1f ms (median %.2f ms)", waits.size(), waits.back(),
                  waits[waits.size() / 2]);
    return text;
}

// The programs of the crowd measure, in a process of their own: a reading program, then
// `count` programs that connect one after another, each registering a name unless `silent`,
// and never read. The reading program sends a line every 20 ms and asks for the problem with
// every fifth, while the others connect and for 2 s once all are in.
int CrowdPrograms(quint16 port, int count, bool silent, int limitSeconds) {
    Probe probe(port);
    if (!probe.Connected()) return 1;
    std::mutex phaseLock;
    bool allIn = false;
    std::atomic<bool> done{false};
    std::vector<double> pings[2];
    std::vector<double> problems[2];
    std::thread pinger([&] {
        for (int k = 0; !done; ++k) {
            const bool ask = k % 5 == 0;
            // A wait counts for the phase in which it began.
            bool in;
            {
                std::lock_guard lock(phaseLock);
                in = allIn;
            }
            const double wait = ask ? probe.AskProblem() : probe.Ping(k);
            if (wait < 0) {
                std::printf("crowd: the reading program was cut off\n");
                return;
            }
            std::lock_guard lock(phaseLock);
            (ask ? problems : pings)[in ? 1 : 0].push_back(wait);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto t0 = Clock::now();
    const auto late = [&] { return Ms(Clock::now() - t0) > limitSeconds * 1000.0; };
    std::vector<int> fds;
    for (int i = 0; i < count && !late(); ++i) {
        const int fd = ConnectRaw(port);
        if (fd < 0) {
            std::printf("crowd: connection %d refused (%s)\n", i + 1, std::strerror(errno));
            break;
        }
        fds.push_back(fd);
        if (!silent && !SendRaw(fd, MessageType::Register, "idle " + std::to_string(i + 1))) break;
    }
    const double connected = Ms(Clock::now() - t0);
    // The reading program hears of every program the server takes (itself first), and of every
    // name registered.
    int heard = 0;
    int registered = 0;
    int answered = 0;
    for (;;) {
        heard = probe.Heard(registered, answered) - 1;
        if ((heard >= static_cast<int>(fds.size()) && (silent || registered >= heard)) || late()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double accepted = Ms(Clock::now() - t0);
    {
        std::lock_guard lock(phaseLock);
        allIn = true;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    done = true;
    pinger.join();
    std::printf(
        "crowd: %zu programs connected%s and never read: connected in %.2f s, all accepted%s after %.2f "
        "s (%d accepted, %d names heard)\n",
        fds.size(), silent ? "" : ", each registered a name", connected / 1000,
        silent ? "" : " and registered", accepted / 1000, heard, registered);
    std::printf("  the reading program meanwhile: lines %s; problem %s\n", Waits(pings[0]).c_str(),
                Waits(problems[0]).c_str());
    std::printf("  and for 2 s with all of them in: lines %s; problem %s\n", Waits(pings[1]).c_str(),
                Waits(problems[1]).c_str());
    std::fflush(stdout);
    for (int fd : fds)
        ::close(fd);
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Arguments: programs (1,000), "silent" for programs that do not register, a limit in seconds
// (600) after which the programs stop connecting and the measure ends.
int Crowd(int argc, char** argv) {
    int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const bool silent = argc > 3 && std::string(argv[3]) == "silent";
    const int limitSeconds = argc > 4 ? std::atoi(argv[4]) : 600;
    // Each process holds a descriptor a connection, and the host some for itself (Qt, the
    // listening socket, the descriptions' threads): the soft limit is raised to the hard one,
    // and the count lowered to fit beneath it.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t spare = 64;
    if (files.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(count) + spare > files.rlim_cur) {
        const int fits = files.rlim_cur > spare ? static_cast<int>(files.rlim_cur - spare) : 0;
        std::printf("crowd: %d programs lowered to %d: each process may open %llu descriptors\n", count, fits,
                    static_cast<unsigned long long>(files.rlim_cur));
        count = fits;
    }
    ExternalSolverHost host;
    if (!TavTest::StartOnFieldPort(host)) return 1;
    host.SetProblem(TavTest::QueensText(8));
    const quint16 port = host.Port();
    const double cpu = CpuSeconds();
    const auto t0 = Clock::now();
    const pid_t programs = ::fork();
    if (programs == 0) std::_Exit(CrowdPrograms(port, count, silent, limitSeconds));
    int status = 0;
    int most = 0;
    while (::waitpid(programs, &status, WNOHANG) == 0) {
        Idle(20);
        most = std::max(most, host.Server().GetUserCount());
    }
    std::printf(
        "  the host: %.1f s of processor time over %.1f s; at most %d programs connected; peak resident "
        "%ld MB\n",
        CpuSeconds() - cpu, Ms(Clock::now() - t0) / 1000, most, PeakKb() / 1024);
    std::fflush(stdout);
    return status == 0 ? 0 : 1;
}

int Run(const std::string& what, int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (what == "broadcast") return Broadcast(argc, argv);
    if (what == "senders") return Senders();
    if (what == "accepted") return Accepted(argc, argv);
    if (what == "crowd") return Crowd(argc, argv);
    return what == "stall" ? Stall() : Memory();
}

} // namespace

int main(int argc, char** argv) {
    // Its rows make their own applications.
    if (argc > 1 && std::string(argv[1]) == "slow") return SlowReaders(argc, argv);
    if (argc > 1) return Run(argv[1], argc, argv);
    int status = 0;
    for (const char* what : {"stall", "memory", "senders", "accepted", "broadcast", "crowd", "slow"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int result = std::string(what) == "slow" ? SlowReaders(argc, argv) : Run(what, argc, argv);
            std::fflush(stdout);
            std::_Exit(result);
        }
        int childStatus = 0;
        ::waitpid(child, &childStatus, 0);
        status |= childStatus;
    }
    return status == 0 ? 0 : 1;
}
