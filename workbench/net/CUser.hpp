#pragma once
// One connected external solver program as the result server keeps it: its number (never
// reused), its connection and the reader of its stream, what waits to be written to it, its
// announced solver name, whether it holds the current problem, its last accepted solutions and
// its role.

#include "protocol/MemoryHold.hpp"
#include "protocol/MessageDecoder.hpp"
#include "workbench/net/ExternalSolutions.hpp"
#include "workbench/net/OutgoingMessage.hpp"
#include "workbench/net/ServerConnection.hpp"

#include <chrono>
#include <deque>
#include <memory>
#include <string>

namespace TavNet {

class CUser {
public:
    CUser(int userNumber, std::unique_ptr<ServerConnection> userConnection, const MessageLimits& limits,
          MemoryBudget* budget = nullptr)
        : number(userNumber), connection(std::move(userConnection)), decoder(limits, budget) {}
    virtual ~CUser() = default;
    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    int number;
    std::unique_ptr<ServerConnection> connection;
    MessageDecoder decoder;
    std::string name;
    // The budget's share of the name (it came from the network).
    MemoryHold nameHeld;
    bool problemSent = false;
    bool hasSolutions = false;
    std::string solutions;
    // The accepted solutions, read and checked against the problem they were sent for.
    ExternalSolutions checkedSolutions;
    // The budget's share of the solutions text and the accepted solutions.
    MemoryHold solutionsHeld;
    bool slave = false;

    // Messages not yet handed to the connection, oldest first; of the first, its bytes from
    // sentOffset on. queuedBytes counts the bytes still to hand over, and inConnection the
    // bytes handed over that the budget holds until they have left the connection.
    std::deque<SharedMessage> sendQueue;
    std::size_t sentOffset = 0;
    std::uint64_t queuedBytes = 0;
    std::uint64_t inConnection = 0;
    // When bytes last left the connection, or the queue last began to fill: a peer with bytes
    // waiting and none gone for CServerObj::kStallLimit does not read.
    std::chrono::steady_clock::time_point lastRead{};
    // The bytes the peer had not taken when last asked, with what was written since.
    std::uint64_t unread = 0;
    // Its bytes are not read now: a message of its went round to a peer that reads but is far
    // behind, and it waits until that peer catches up.
    bool held = false;
    // Messages were queued for it since the last flush.
    bool dirty = false;
    // A send was refused because the peer does not read (its queue would pass its share, or
    // the budget made room by dropping it); and a write that failed. Either way the user is
    // dropped at the end of the send, and its queue is let go at once.
    bool queueFull = false;
    bool writeFailed = false;
};

} // namespace TavNet
