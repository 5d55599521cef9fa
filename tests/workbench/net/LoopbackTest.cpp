// The headless workbench host on 127.0.0.1 when its port is taken, and the socket layer's
// holding back of a program. The road end to end over the workbench itself is
// WorkbenchLoopbackTest.

#include "tests/workbench/net/LoopbackHelpers.hpp"

#include "protocol/MessageEncoder.hpp"

#include <QTcpSocket>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TavNet;
using TavTest::WaitFor;

namespace {

// A core that keeps the text of every message and, at the text "hold", stops reading its
// sender; it counts its ticks.
class HoldingCore : public CServerObj {
public:
    std::vector<std::string> texts;
    int holder = 0;
    int ticks = 0;
    void Resume() { FindUser(holder)->connection->SetReading(true); }
    void OnTick() override {
        ++ticks;
        CServerObj::OnTick();
    }

protected:
    bool CanAcceptUser() override { return true; }
    void OnUserConnected(int) override {}
    void OnMessageReceived(int number, CMessage& message, MemoryHold&) override {
        texts.push_back(message.Text());
        if (message.Text() != "hold") return;
        holder = number;
        FindUser(number)->connection->SetReading(false);
    }
    void OnUserDisconnected(int) override {}
};

TEST(Loopback, APortInUseLeavesTheHostRunningAndSaysSoOnce) {
    ExternalSolverHost first;
    ASSERT_TRUE(TavTest::StartOnFieldPort(first));
    ExternalSolverHost second;
    EXPECT_FALSE(second.Start(first.Port()));
    ASSERT_EQ(second.Server().Notices().Entries().size(), 1u);
    EXPECT_NE(second.Server().Notices().Entries()[0].find("cannot listen on port"), std::string::npos);
    EXPECT_FALSE(second.Server().IsUp());
    EXPECT_EQ(second.Server().GetUserCount(), 0);
}

TEST(Loopback, AHeldProgramsBytesWaitAndAllArriveInOrderOnceItIsReadAgain) {
    HoldingCore core;
    QtResultServer sockets(core);
    std::string error;
    const int first = 2000 + static_cast<int>((::getpid() * 7919u + 17u) % 8000);
    int port = first;
    while (!core.Init(port, &sockets, error))
        ASSERT_NE(port = 2000 + (port - 1999) % 8000, first) << error;
    QTcpSocket program;
    program.connectToHost("127.0.0.1", sockets.ListeningPort());
    ASSERT_TRUE(WaitFor([&] { return program.state() == QAbstractSocket::ConnectedState; }));
    // More than the socket's read-ahead comes after the word, and nothing after that: what
    // waits must be read on resuming, with no new bytes to announce it.
    const auto send = [&](const std::string& text) {
        CMessage m(MessageType::TextLine);
        m.SetString(0, text);
        const Bytes bytes = MessageEncoder::Encode(m);
        program.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    send("hold");
    const int lines = 300;
    for (int k = 0; k < lines; ++k)
        send(std::to_string(k) + std::string(5000, '.'));
    ASSERT_TRUE(WaitFor([&] { return program.bytesToWrite() == 0 && !core.texts.empty(); }));
    // What came in the piece that held the word is taken; then nothing more, while the ticks
    // come as asked for.
    const std::size_t taken = core.texts.size();
    sockets.SetTicking(true);
    ASSERT_TRUE(WaitFor([&] { return core.ticks >= 2; }));
    sockets.SetTicking(false);
    EXPECT_EQ(core.texts.size(), taken);
    EXPECT_LT(taken, lines / 2u);
    core.Resume();
    ASSERT_TRUE(WaitFor([&] { return core.texts.size() == lines + 1u; })) << core.texts.size();
    for (int k = 0; k < lines; ++k)
        EXPECT_EQ(core.texts[static_cast<std::size_t>(k + 1)].rfind(std::to_string(k) + ".", 0), 0u) << k;
    core.Shutdown();
}

} // namespace
