#pragma once
// The workbench's result server without its sockets: the user table, the reading of each
// connection's stream into messages, sending to one user or to all, and the four decisions an
// owner makes (accept a user, a user connected, a message arrived, a user left).
//
// The socket layer calls AddUser for each accepted connection, OnBytes with what arrived and
// OnConnectionLost when a connection ends (end of stream, reset, error). A user that leaves
// in any way (its goodbye message, the end of its stream, a stream that is no message, a
// failed send) is removed once and OnUserDisconnected is called once, after the removal. One
// thread (the event loop's) calls everything here.
//
// Memory: each message read is bounded by MessageLimits, and everything held for the users
// together by MessageLimits::maxHeldBytes: their unfinished messages, the messages being
// handled, the messages waiting to be written to them, the bytes written and not yet gone,
// their names, and their solutions (at most half of it, kSolutionsShare, so that messages
// always have room). A message sent to several users is encoded once and shared by their send
// queues, which hand it to each connection a bounded piece at a time (kWriteChunk) as the
// connection drains, so no send waits for a peer.
//
// Peers that read and peers that do not: a peer with bytes waiting that has taken none of them
// for kStallLimit (none has left its connection, nor the system's queue behind it) does not
// read. Its queue alone holds at most half of the bound (kQueueShare); a message that would pass
// that, or a lack of room that only dropping it can mend, drops it (OnMemoryBoundReached) and
// what was queued for it goes at once. A peer that reads is never dropped for being slow: while
// more than a quarter of the bound (kLagShare) waits for it, the program whose message went
// round to it is not read (its sends wait) until it has caught up or stopped reading. The user
// whose own message would pass the bound is dropped. So a program that does not read holds up no one for
// longer than kStallLimit, and one that reads slowly slows down the programs that send to it, not the others.
//
// Cost: finding a user takes time logarithmic in their number, and an event (bytes in, bytes
// gone, a tick) touches only its own user and the users that wait for something (room, a
// connection that drains, a peer that catches up), so that a thousand idle programs cost
// nothing per event. A message sent to all costs a queue entry for each; the writes wait for
// the socket layer's flush when it offers one (ServerListener::ScheduleFlush), so that what
// one turn of its event loop queued leaves in one write a connection: a thousand programs
// that connect and register at once cost a few writes each, not one for every other program.

#include "protocol/CMessage.hpp"
#include "protocol/MemoryHold.hpp"
#include "protocol/MessageLimits.hpp"
#include "workbench/net/CUserDatabase.hpp"
#include "workbench/net/ServerConnection.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TavNet {

class CServerObj {
public:
    using UserList = std::vector<std::pair<std::string, int>>;
    // A user's send queue may hold at most maxHeldBytes / kQueueShare bytes, and the users'
    // solutions together at most maxHeldBytes / kSolutionsShare.
    static constexpr std::uint64_t kQueueShare = 2;
    static constexpr std::uint64_t kSolutionsShare = 2;
    // Most bytes handed to one connection at a time (less under a small bound: 1/64 of it).
    static constexpr std::uint64_t kWriteChunk = 256 << 10;
    // A peer that reads, with more than maxHeldBytes / kLagShare waiting for it, holds back the
    // programs whose messages go round to it.
    static constexpr std::uint64_t kLagShare = 4;
    // A peer with bytes waiting and none gone for this long does not read.
    static constexpr std::chrono::milliseconds kStallLimit{1000};
    // How often the socket layer calls OnTick while a program is held back.
    static constexpr std::chrono::milliseconds kTick{250};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit CServerObj(MessageLimits limits = {});
    CServerObj(const CServerObj&) = delete;
    CServerObj& operator=(const CServerObj&) = delete;
    virtual ~CServerObj();

    // Listens on port through listener (kept, not owned). False with the reason in error; the
    // server then stays down.
    bool Init(int port, ServerListener* listener, std::string& error);
    // Removes every user (closing its connection) and stops listening.
    void Shutdown();
    int GetPort() const { return m_port; }
    bool IsUp() const { return m_port != -1; }

    // Socket layer: a new connection. Returns its user number, or 0 when CanAcceptUser refused
    // it (the connection is then closed).
    int AddUser(std::unique_ptr<ServerConnection> connection);
    // Socket layer: bytes arrived for user number.
    void OnBytes(int number, const std::uint8_t* data, std::size_t size);
    // Socket layer: the connection of user number ended.
    void OnConnectionLost(int number);
    // Socket layer: bytes left the connection of user number; it can take more.
    void OnBytesSent(int number);
    // Socket layer, once asked (ServerListener::ScheduleFlush): hands the connections what
    // was queued for them since.
    void Flush();
    // Socket layer, while ticking (ServerListener::SetTicking): lets the programs held back for
    // a peer that has stopped reading go on.
    virtual void OnTick();
    // The clock that tells whether a peer reads (tests set their own).
    void SetClock(Clock clock) { m_now = std::move(clock); }
    // Whether the user's bytes are being read now (false: held back, or no such user).
    bool IsReading(int number) const;

    // False when the user is gone or the send failed (the user is then removed and
    // OnUserDisconnected called), or when the budget had no room for the message
    // (OnMessageNotSent). A write that fails at a later flush removes the user the same way.
    bool SendToUser(int number, const CMessage& message);
    // False when there is no user or a send failed (each failed user as above). The message is
    // encoded once for all of them.
    bool SendToAll(const CMessage& message);
    // As SendToAll, for a message of the type with one string item, prefix then text. The text
    // goes out as it is, moved in rather than copied, with textHeld, the budget's share of it
    // (when empty, its share is taken here).
    bool SendTextToAll(MessageType type, std::string_view prefix, std::string text, MemoryHold textHeld = {});

    // Closes and removes a user; no message, no decision.
    void RemoveUser(int number);
    void RemoveAllUsers();
    int GetUserCount() const { return m_users ? m_users->Count() : 0; }
    // Bytes held for the users together (see Memory above), and of them their solutions'.
    std::uint64_t HeldBytes() const { return m_budget.Used(); }
    std::uint64_t SolutionsHeldBytes() const { return m_solutionsBudget.Used(); }
    // The most held at once since the last ResetHeldPeak.
    std::uint64_t PeakHeldBytes() const { return m_budget.Peak(); }
    void ResetHeldPeak() { m_budget.ResetPeak(); }
    std::vector<int> GetUserNumbers() const { return m_users ? m_users->Numbers() : std::vector<int>{}; }

    void SetUserName(int number, const std::string& name);
    // Keeps the name with the budget's share of it.
    void SetUserName(int number, std::string name, MemoryHold held);
    std::string GetUserName(int number) const;
    void SetProblemSent(bool flag, int number);
    bool HasProblem(int number) const;
    void SetHasSolutions(bool flag, int number);
    bool HasSolutions(int number) const;
    void SetUserSolutions(const std::string& text, int number);
    void GetUserSolutions(int number, std::string& text) const;
    void SetSlave(int number, bool flag);
    bool IsSlave(int number) const;
    void SetProblemSentAll(bool flag);
    void SetHasSolutionsAll(bool flag);
    // (name, number) of every slave, of every holder of solutions, in connection order.
    void GetSlaveList(UserList& list) const;
    void GetSolutionHolders(UserList& list) const;

protected:
    virtual bool CanAcceptUser() = 0;
    virtual void OnUserConnected(int number) = 0;
    // held is the budget's share of the message: a handler that keeps what the message holds
    // keeps it too (by moving it); it is given back when the handler returns.
    virtual void OnMessageReceived(int number, CMessage& message, MemoryHold& held) = 0;
    virtual void OnUserDisconnected(int number) = 0;
    // A connection's stream that is no message (or past our limits): the reason, for a log.
    virtual void OnInvalidStream(int number, const std::string& reason) { (void)number, (void)reason; }
    // A connection whose unfinished message would take the users' messages together past
    // MessageLimits::maxHeldBytes; it is dropped after this. By default as an invalid stream.
    virtual void OnMemoryBoundReached(int number, const std::string& reason) {
        OnInvalidStream(number, reason);
    }

    // A message the budget had no room for, even after dropping the peers that read least:
    // nobody was sent it.
    virtual void OnMessageNotSent(const std::string& reason) { (void)reason; }

    // The part of the budget for the users' solutions (waiting, being checked, accepted).
    MemoryBudget& SolutionsBudget() { return m_solutionsBudget; }
    CUser* FindUser(int number) { return m_users ? m_users->Find(number) : nullptr; }
    const CUser* FindUser(int number) const { return m_users ? m_users->Find(number) : nullptr; }

private:
    // Removes the user and tells the owner once.
    void DropUser(int number);
    // The message encoded (`size` bytes, written by fill) in a buffer the budget holds; null
    // when there is no room.
    std::shared_ptr<OutgoingMessage> Encoded(std::uint64_t size, const std::function<void(Bytes&)>& fill);
    // Says that a message of `size` bytes found no room.
    void NotSent(std::uint64_t size);
    // As SendToAll, to the users listed (no user is removed before the message is queued).
    bool SendToUsers(const std::vector<CUser*>& users, const CMessage& message);
    // Queues the message for each user listed and hands each what its connection can take, at
    // once or at the socket layer's flush.
    bool Distribute(const std::vector<CUser*>& users, SharedMessage message);
    // Queues the message for the user; false when it does not read and its queue would pass
    // its share (it is then full) or it cannot be written to.
    bool Enqueue(CUser& user, const SharedMessage& message);
    // Hands the user's connection the next pieces of its queue while it holds less than a
    // piece, small messages together; without room, the user waits for room (m_starved).
    void Pump(CUser& user);
    void PumpStarved();
    // Marks the user as not reading and lets its queue and its connection's bytes go now.
    void MarkFull(CUser& user);
    // Lets the user's queue go, ends its connection at once and gives back what they held.
    void ReleaseQueue(CUser& user);
    // Gives back to the budget what left the user's connection (of every user with bytes in
    // its connection: all), and notes that it reads.
    void SettleQueue(CUser& user);
    void SettleQueues();
    // Bytes waiting for the user: queued and in its connection.
    static std::uint64_t Pending(const CUser& user) { return user.queuedBytes + user.inConnection; }
    // False when bytes wait for the user and it has taken none for kStallLimit.
    bool Reads(CUser& user);
    // What dropping the user would give back: its connection's bytes and the messages only its
    // queue holds.
    static std::uint64_t OwnBytes(const CUser& user);
    // Budget reclaim: gives back what has left the connections, else drops the peer that does
    // not read and whose drop gives back most; false, dropping no one, when that gives nothing.
    bool ReclaimQueue();
    // Holds back the user whose message is being handled (it is not read until the peers that
    // lag have caught up), and lets the held go on once none lags.
    void HoldSender();
    void ReleaseHeld();
    // Stops waiting for a user that lags (it caught up, stopped reading or left).
    void ForgetLag(int number);
    // Removes every user whose queue was full (telling the owner why) or whose write failed,
    // then tells the owner each left. True when a queue was full.
    bool DropBrokenUsers();

    MessageLimits m_limits;
    // What everything held for the users takes together; outlives the users.
    MemoryBudget m_budget;
    MemoryBudget m_solutionsBudget;
    std::uint64_t m_writeChunk;
    int m_port = -1;
    std::unique_ptr<CUserDatabase> m_users;
    ServerListener* m_listener = nullptr;
    Clock m_now = [] { return std::chrono::steady_clock::now(); };
    // Users by number: with bytes in their connections; waiting for room to hand over a piece;
    // that read and have more than their lag share waiting; held back for those; to be dropped
    // (queue full or write failed). Each holds only users that exist.
    std::set<int> m_inFlight;
    std::set<int> m_starved;
    std::set<int> m_lagging;
    std::set<int> m_held;
    std::set<int> m_broken;
    // Users with messages queued since the last flush, and whether a flush is asked for.
    std::vector<int> m_dirty;
    bool m_flushScheduled = false;
    // Small messages gathered into one write.
    std::string m_gather;
};

} // namespace TavNet
