/*
 * Accepts peer connections through a listener, decodes each peer's bytes into messages for the
 * handlers, and sends encoded messages back, all under one shared memory budget. An outgoing
 * message is encoded once into a shared OutgoingMessage charged to the budget and queued on each
 * recipient. Pump then writes it in chunks, charging the budget again for bytes held by the
 * connection until SettleQueue sees them leave. When room runs short, ReclaimQueue first settles
 * written bytes, then drops the non-reading peer whose own bytes are largest. A peer past the lag
 * mark holds the current sender from reading. Failed or full users collect in m_broken until
 * DropBrokenUsers removes them.
 */
#include "workbench/net/CServerObj.hpp"

#include "protocol/MessageError.hpp"

#include "platform/LargePages.hpp"

#include <algorithm>

namespace TavNet {

namespace {

void ForgetSolutions(CUser& user) {
    // The stored solutions are cleared, and the budget hold charged for them is given back.
    user.checkedSolutions = {};
    user.solutions = std::string();
    user.solutionsHeld.Release();
}

} // namespace

// The solutions budget takes a 1/kSolutionsShare share of the total, with m_budget as its parent.
// The write chunk is 1/64 of the total, kept within 4096 and kWriteChunk: 128 KiB held gives 2048,
// which is raised to 4096.
CServerObj::CServerObj(MessageLimits limits)
    : m_limits(limits), m_budget(limits.maxHeldBytes),
      m_solutionsBudget(limits.maxHeldBytes / kSolutionsShare, &m_budget),
      m_writeChunk(std::clamp<std::uint64_t>(limits.maxHeldBytes / 64, 4096, kWriteChunk)) {}

CServerObj::~CServerObj() {
    Shutdown();
}

bool CServerObj::Init(int port, ServerListener* listener, std::string& error) {
    // Any earlier session is shut down first. On a listener failure the listener fills `error`,
    // and the server is left without users.
    Shutdown();
    if (listener == nullptr || !listener->Start(port, error)) return false;
    m_listener = listener;
    m_port = port;
    m_users = std::make_unique<CUserDatabase>(m_limits, &m_budget);
    // The requested size is ignored. A Take that falls short calls ReclaimQueue, which reports
    // whether anything was freed.
    m_budget.reclaim = [this](std::uint64_t) { return ReclaimQueue(); };
    return true;
}

void CServerObj::Shutdown() {
    // What waits for its flush (a goodbye) is handed over before the connections close.
    if (m_users) Flush();
    RemoveAllUsers();
    // Clearing reclaim stops any later Take on the budget from calling back into this object.
    m_budget.reclaim = nullptr;
    m_users.reset();
    if (m_listener != nullptr) m_listener->Stop();
    m_listener = nullptr;
    m_port = -1;
}

int CServerObj::AddUser(std::unique_ptr<ServerConnection> connection) {
    // A refused connection is closed here, and 0 is returned in place of a user number.
    if (!m_users || !CanAcceptUser()) {
        connection->Close();
        return 0;
    }
    const int number = m_users->AddUser(std::move(connection));
    OnUserConnected(number);
    return number;
}

void CServerObj::OnBytes(int number, const std::uint8_t* data, std::size_t size) {
    CUser* user = FindUser(number);
    if (user == nullptr) return;
    // Bytes that have left the connections free room before decoding charges more.
    SettleQueues();
    std::string failure;
    bool overBudget = false;
    try {
        // Feed may throw after decoding some complete messages. The failure is kept and acted on
        // only after those messages are handled.
        user->decoder.Feed(data, size);
    } catch (const MessageError& e) {
        failure = e.what();
        overBudget = user->decoder.OverBudget();
    }
    // Take every complete message first: a handler may remove this user (and its decoder). The
    // budget holds each until its handler is done with it.
    std::vector<std::pair<CMessage, MemoryHold>> messages;
    for (;;) {
        CMessage message;
        MemoryHold held;
        if (!user->decoder.Next(message, held)) break;
        messages.emplace_back(std::move(message), std::move(held));
    }
    for (auto& [message, held] : messages) {
        // An earlier handler in this batch may have removed the user.
        if (FindUser(number) == nullptr) return;
        // Marking the sender as current lets HoldSender find it when a handler's send makes a peer
        // lag.
        m_users->SetCurrentUser(number);
        OnMessageReceived(number, message, held);
        // The message and its hold are released as soon as its handler returns, so the budget
        // recovers before the next one.
        message = CMessage();
        held.Release();
        // Processing stops if a handler shut the server down or left no current user.
        if (m_users == nullptr || m_users->IsCurrentUserNone()) return;
        m_users->SetCurrentUser(0);
    }
    if (!failure.empty() && FindUser(number) != nullptr) {
        // A decoder that went over budget reports the memory bound; any other failure reports an
        // invalid stream. Either way the user is dropped.
        if (overBudget)
            OnMemoryBoundReached(number, failure);
        else
            OnInvalidStream(number, failure);
        DropUser(number);
    }
    // Queues that waited for the room these messages held.
    PumpStarved();
    DropBrokenUsers();
}

void CServerObj::OnConnectionLost(int number) {
    if (FindUser(number) != nullptr) DropUser(number);
}

void CServerObj::OnBytesSent(int number) {
    CUser* user = FindUser(number);
    if (user == nullptr) return;
    Pump(*user);
    PumpStarved();
    DropBrokenUsers();
}

void CServerObj::OnTick() {
    if (!m_users) return;
    SettleQueues();
    // A peer that has stopped reading holds up no one: the queue share or a lack of room
    // drops it.
    for (int number : std::vector<int>(m_lagging.begin(), m_lagging.end()))
        if (CUser* user = FindUser(number); user == nullptr || !Reads(*user)) ForgetLag(number);
    PumpStarved();
    DropBrokenUsers();
}

bool CServerObj::IsReading(int number) const {
    const CUser* user = FindUser(number);
    // A held user has its reading switched off until the lag clears.
    return user != nullptr && !user->held;
}

void CServerObj::DropUser(int number) {
    // The user is removed before the callback runs, so the callback no longer finds it.
    RemoveUser(number);
    OnUserDisconnected(number);
}

bool CServerObj::Reads(CUser& user) {
    // A peer counts as reading when nothing waits for it, or when it last made progress less than
    // kStallLimit ago.
    if (Pending(user) == 0 || m_now() - user.lastRead < kStallLimit) return true;
    // Nothing has left the connection for a while; the system's queue behind it may have moved
    // all along. Asked only now: it costs a system call.
    if (!user.connection) return false;
    const std::uint64_t unread = user.connection->UnreadBytes();
    // A shrinking unread count means the peer consumed bytes. For example, going from 5000 to 3000
    // resets lastRead, while an equal or larger count means it has not read.
    const bool took = unread < user.unread;
    user.unread = unread;
    if (took) user.lastRead = m_now();
    return took;
}

void CServerObj::SettleQueue(CUser& user) {
    const std::uint64_t queued = user.connection ? user.connection->QueuedBytes() : 0;
    // The drop in queued bytes has left the connection, so it goes back to the budget. For
    // example, inConnection 10000 with 4000 still queued gives back 6000 and leaves 4000.
    if (queued < user.inConnection) {
        m_budget.Give(user.inConnection - queued);
        user.inConnection = queued;
        user.lastRead = m_now();
        user.unread = user.connection ? user.connection->UnreadBytes() : 0;
        // The lag is forgotten once what waits falls to the lag mark or below.
        if (m_lagging.count(user.number) != 0 && Pending(user) <= m_limits.maxHeldBytes / kLagShare)
            ForgetLag(user.number);
    }
    // The user stays in m_inFlight while any written byte is still counted against it.
    if (user.inConnection == 0) m_inFlight.erase(user.number);
}

void CServerObj::SettleQueues() {
    for (int number : std::vector<int>(m_inFlight.begin(), m_inFlight.end()))
        if (CUser* user = FindUser(number)) SettleQueue(*user);
}

// The connection is aborted, and everything it held is given back. Messages this queue shared stay
// alive in the other queues that still hold them.
void CServerObj::ReleaseQueue(CUser& user) {
    user.sendQueue.clear();
    user.sentOffset = 0;
    user.queuedBytes = 0;
    if (user.connection) user.connection->Abort();
    m_budget.Give(user.inConnection);
    user.inConnection = 0;
    m_inFlight.erase(user.number);
    m_starved.erase(user.number);
    ForgetLag(user.number);
}

void CServerObj::MarkFull(CUser& user) {
    // The user is marked now and removed later by DropBrokenUsers, while its queue is released at
    // once so the memory returns immediately.
    user.queueFull = true;
    m_broken.insert(user.number);
    ReleaseQueue(user);
}

std::uint64_t CServerObj::OwnBytes(const CUser& user) {
    std::uint64_t own = user.inConnection;
    for (const SharedMessage& message : user.sendQueue)
        if (message.use_count() == 1) own += message->held.Bytes() + message->bodyHeld.Bytes();
    return own;
}

bool CServerObj::ReclaimQueue() {
    if (!m_users) return false;
    // What has left the connections and not been counted yet comes first: it costs no one.
    const std::uint64_t before = m_budget.Used();
    SettleQueues();
    // If settling alone freed something, no peer needs to be dropped.
    if (m_budget.Used() < before) return true;
    // Only a peer that does not read is dropped, and only when that gives something back: the
    // messages it shares with others stay for them. A room search is rare; it looks at all.
    CUser* chosen = nullptr;
    std::uint64_t most = 0;
    m_users->ForEach([&](CUser& u) {
        // Users already full, with nothing waiting, or still reading are never chosen.
        if (u.queueFull || Pending(u) == 0 || Reads(u)) return;
        if (const std::uint64_t own = OwnBytes(u); own > most) {
            most = own;
            chosen = &u;
        }
    });
    if (chosen == nullptr) return false;
    MarkFull(*chosen);
    return true;
}

void CServerObj::HoldSender() {
    // A sender is held only while some peer lags.
    if (!m_users || m_lagging.empty()) return;
    CUser* sender = FindUser(m_users->GetCurrentUser());
    if (sender == nullptr || sender->held) return;
    sender->held = true;
    if (sender->connection) sender->connection->SetReading(false);
    // Ticking is switched on with the first held sender, so OnTick can notice lagging peers that
    // stop reading; it is switched off again when the held set empties.
    if (m_held.empty() && m_listener != nullptr) m_listener->SetTicking(true);
    m_held.insert(sender->number);
}

void CServerObj::ReleaseHeld() {
    for (int number : m_held)
        if (CUser* user = FindUser(number)) {
            user->held = false;
            if (user->connection) user->connection->SetReading(true);
        }
    if (!m_held.empty() && m_listener != nullptr) m_listener->SetTicking(false);
    m_held.clear();
}

void CServerObj::ForgetLag(int number) {
    // When the last lagging peer is forgotten, every held sender may read again.
    if (m_lagging.erase(number) != 0 && m_lagging.empty()) ReleaseHeld();
}

void CServerObj::NotSent(std::uint64_t size) {
    // The shift by 20 gives whole megabytes, rounded down: 100663296 bytes shows as 96 MB.
    OnMessageNotSent("a message of " + std::to_string(size) +
                     " bytes would take what the connections hold past " +
                     std::to_string(m_limits.maxHeldBytes >> 20) + " MB");
}

std::shared_ptr<OutgoingMessage> CServerObj::Encoded(std::uint64_t size,
                                                     const std::function<void(Bytes&)>& fill) {
    SettleQueues();
    // The full encoded size is charged before anything is allocated; this may call ReclaimQueue. A
    // null result means no room could be found.
    MemoryHold held = MemoryHold::Take(m_budget, size);
    if (!held.Held()) return nullptr;
    auto message = std::make_shared<OutgoingMessage>();
    // Reserving exactly `size` keeps `fill` from reallocating, so the large-page advice covers the
    // final buffer.
    message->head.reserve(static_cast<std::size_t>(size));
    Platform::AdviseLargePages(message->head.data(), message->head.capacity());
    fill(message->head);
    message->held = std::move(held);
    return message;
}

bool CServerObj::Enqueue(CUser& user, const SharedMessage& message) {
    // A full user takes nothing; its removal is already pending in m_broken.
    if (user.queueFull) return false;
    // A missing connection is treated as a failed write, and the user is put up for removal.
    if (!user.connection || user.writeFailed) {
        user.writeFailed = true;
        m_broken.insert(user.number);
        return false;
    }
    const std::uint64_t size = message->Size();
    const std::uint64_t lagMark = m_limits.maxHeldBytes / kLagShare;
    // Below the lag mark (and so below the share) nothing needs to be looked at: a message
    // sent to a thousand programs costs a queue entry each.
    bool reads = true;
    if (Pending(user) + size > lagMark) {
        SettleQueue(user);
        reads = Reads(user);
        // Only a peer that does not read is marked full when it passes its queue share; a reading
        // peer may go beyond it.
        if (!reads && Pending(user) + size > m_limits.maxHeldBytes / kQueueShare) {
            MarkFull(user);
            return false;
        }
    }
    // Waiting begins now: the peer has had no chance to read yet.
    if (Pending(user) == 0) user.lastRead = m_now();
    user.sendQueue.push_back(message);
    user.queuedBytes += size;
    // A reading peer past the lag mark counts as lagging, and the sender of the current message is
    // held from reading.
    if (reads && Pending(user) > lagMark) {
        m_lagging.insert(user.number);
        HoldSender();
    }
    return true;
}

void CServerObj::Pump(CUser& user) {
    SettleQueue(user);
    // Writing continues only while the connection holds less than one chunk, so that no connection
    // takes much more than a chunk at a time.
    while (!user.sendQueue.empty() && user.connection && !user.queueFull && !user.writeFailed &&
           user.connection->QueuedBytes() < m_writeChunk) {
        // The next piece: what lies together in memory from where the queue stands, or, when
        // that ends short of a piece, what follows it too (the rest of the message, the small
        // messages after it), gathered into one write.
        const OutgoingMessage& front = *user.sendQueue.front();
        std::string_view bytes = front.Piece(user.sentOffset, m_writeChunk);
        if (bytes.size() < m_writeChunk &&
            (user.sentOffset + bytes.size() < front.Size() || user.sendQueue.size() > 1)) {
            m_gather.assign(bytes.begin(), bytes.end());
            auto it = user.sendQueue.begin();
            std::uint64_t offset = user.sentOffset + bytes.size();
            while (m_gather.size() < m_writeChunk) {
                // When the current message is used up, gathering moves to the next queued message
                // at its start, and stops after the last one.
                if (offset == (*it)->Size()) {
                    if (++it == user.sendQueue.end()) break;
                    offset = 0;
                }
                const std::string_view more = (*it)->Piece(offset, m_writeChunk - m_gather.size());
                if (more.empty()) break;
                m_gather.append(more.begin(), more.end());
                offset += more.size();
            }
            // The view points into m_gather, which is reused between calls and stays valid until
            // the next gather.
            bytes = m_gather;
        }
        const std::size_t piece = bytes.size();
        // The connection's copy counts too. Without room, the peers that do not read make room
        // (this one too, when it is among them); with none to drop, the piece waits for room.
        if (!m_budget.Take(piece)) {
            if (!user.queueFull) m_starved.insert(user.number);
            return;
        }
        // ReclaimQueue may have marked this very user full while making room, so the piece it took
        // is given back.
        if (user.queueFull) {
            m_budget.Give(piece);
            return;
        }
        if (!user.connection->Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
            m_budget.Give(piece);
            user.writeFailed = true;
            m_broken.insert(user.number);
            ReleaseQueue(user);
            return;
        }
        // The written piece moves from the queue's count to the connection's count, and the unread
        // count grows with it.
        user.inConnection += piece;
        user.unread += piece;
        m_inFlight.insert(user.number);
        user.queuedBytes -= piece;
        // Past the bytes written: the messages sent whole go.
        for (std::uint64_t left = piece; left > 0;) {
            const std::uint64_t rest = user.sendQueue.front()->Size() - user.sentOffset;
            if (left < rest) {
                user.sentOffset += left;
                break;
            }
            left -= rest;
            user.sendQueue.pop_front();
            user.sentOffset = 0;
        }
        // The connection may already have passed the piece on, and settling that can free room for
        // the next round.
        SettleQueue(user);
    }
    // Reaching here means the queue emptied or the connection filled, not that room ran out, so
    // the user is no longer starved.
    m_starved.erase(user.number);
}

void CServerObj::PumpStarved() {
    for (int number : std::vector<int>(m_starved.begin(), m_starved.end()))
        if (CUser* user = FindUser(number)) Pump(*user);
}

void CServerObj::Flush() {
    // The flag is cleared first so the next Distribute schedules a new flush.
    m_flushScheduled = false;
    std::vector<int> dirty;
    // Swapping takes this turn's list whole, so users marked dirty meanwhile go into a fresh list.
    dirty.swap(m_dirty);
    for (int number : dirty)
        if (CUser* user = FindUser(number)) {
            user->dirty = false;
            Pump(*user);
        }
    DropBrokenUsers();
}

bool CServerObj::Distribute(const std::vector<CUser*>& users, SharedMessage message) {
    // The writes wait for the socket layer's flush when it offers one, so that the messages of
    // one turn of its event loop leave together, one write for each connection.
    if (!m_flushScheduled && m_listener != nullptr && m_listener->ScheduleFlush()) m_flushScheduled = true;
    bool sent = true;
    for (CUser* user : users) {
        // Enqueue comes first in the && so every user gets the message even after one has failed.
        sent = Enqueue(*user, message) && sent;
        if (m_flushScheduled && !user->dirty) {
            user->dirty = true;
            m_dirty.push_back(user->number);
        }
    }
    // The queues hold it now: it goes when the last has handed it over.
    message.reset();
    if (!m_flushScheduled)
        for (CUser* user : users) {
            Pump(*user);
            // A user that turned full or failed while writing makes the send count as not
            // delivered.
            sent = sent && !user->queueFull && !user->writeFailed;
        }
    DropBrokenUsers();
    return sent;
}

bool CServerObj::DropBrokenUsers() {
    if (!m_users || m_broken.empty()) return false;
    std::vector<int> full;
    std::vector<int> gone;
    for (int number : m_broken) {
        const CUser* u = FindUser(number);
        if (u == nullptr) continue;
        if (u->queueFull)
            full.push_back(number);
        else if (u->writeFailed)
            gone.push_back(number);
    }
    // The set is cleared before the callbacks and removals, which may mark new users as broken.
    m_broken.clear();
    for (int number : full)
        OnMemoryBoundReached(number,
                             "it does not read what it was sent, and the connections' queues would hold "
                             "more than " +
                                 std::to_string(m_limits.maxHeldBytes >> 20) + " MB");
    // Full users are removed too. Every memory-bound callback runs before the removals, and every
    // disconnect callback after them.
    gone.insert(gone.end(), full.begin(), full.end());
    for (int number : gone)
        RemoveUser(number);
    for (int number : gone)
        OnUserDisconnected(number);
    return !full.empty();
}

bool CServerObj::SendToUser(int number, const CMessage& message) {
    CUser* user = FindUser(number);
    if (user == nullptr) return false;
    // The send itself may drop this user; that counts as not sent.
    return SendToUsers({user}, message) && FindUser(number) != nullptr;
}

bool CServerObj::SendToUsers(const std::vector<CUser*>& users, const CMessage& message) {
    if (users.empty()) return false;
    std::shared_ptr<OutgoingMessage> encoded = Encoded(
        MessageEncoder::EncodedSize(message), [&](Bytes& out) { MessageEncoder::Encode(message, out); });
    if (!encoded) {
        NotSent(MessageEncoder::EncodedSize(message));
        DropBrokenUsers();
        return false;
    }
    return Distribute(users, std::move(encoded));
}

bool CServerObj::SendToAll(const CMessage& message) {
    if (GetUserCount() == 0) return false;
    return SendToUsers(m_users->All(), message);
}

bool CServerObj::SendTextToAll(MessageType type, std::string_view prefix, std::string text,
                               MemoryHold textHeld) {
    if (GetUserCount() == 0) return false;
    // A caller may bring its own hold for the text. Otherwise the text's capacity is charged here.
    if (!textHeld.Held()) {
        textHeld = MemoryHold::Take(m_budget, text.capacity());
        if (!textHeld.Held()) {
            NotSent(MessageEncoder::TextHeadSize(prefix.size() + text.size()) + prefix.size() + text.size());
            DropBrokenUsers();
            return false;
        }
    }
    const std::uint64_t length = prefix.size() + text.size();
    const std::uint64_t size = MessageEncoder::TextHeadSize(length) + length;
    std::shared_ptr<OutgoingMessage> encoded =
        Encoded(MessageEncoder::TextHeadSize(length) + prefix.size(), [&](Bytes& out) {
            MessageEncoder::EncodeTextHead(type, length, out);
            out.insert(out.end(), prefix.begin(), prefix.end());
        });
    if (!encoded) {
        NotSent(size);
        DropBrokenUsers();
        return false;
    }
    encoded->body = std::move(text);
    encoded->bodyHeld = std::move(textHeld);
    return Distribute(m_users->All(), std::move(encoded));
}

void CServerObj::RemoveUser(int number) {
    if (!m_users) return;
    std::unique_ptr<CUser> user = m_users->Remove(number);
    if (!user) return;
    // What waits for a user that leaves is of no use to anyone.
    user->sendQueue.clear();
    m_budget.Give(user->inConnection);
    user->inConnection = 0;
    m_inFlight.erase(number);
    m_starved.erase(number);
    m_broken.erase(number);
    // Ticking stops once the last held sender leaves.
    if (m_held.erase(number) != 0 && m_held.empty() && m_listener != nullptr) m_listener->SetTicking(false);
    ForgetLag(number);
    if (user->connection) {
        // A peer that did not read loses what waits for it: it would hold the memory on.
        if (user->queueFull)
            user->connection->Abort();
        else
            user->connection->Close();
    }
}

void CServerObj::RemoveAllUsers() {
    if (!m_users) return;
    for (int number : m_users->Numbers())
        RemoveUser(number);
}

void CServerObj::SetUserName(int number, const std::string& name) {
    if (CUser* u = FindUser(number)) {
        u->name = name;
        // A name passed by reference is not charged to the budget, so the hold for the previous
        // name is given back.
        u->nameHeld.Release();
    }
}
void CServerObj::SetUserName(int number, std::string name, MemoryHold held) {
    if (CUser* u = FindUser(number)) {
        u->name = std::move(name);
        u->nameHeld = std::move(held);
    }
}
std::string CServerObj::GetUserName(int number) const {
    const CUser* u = FindUser(number);
    return u ? u->name : std::string();
}
void CServerObj::SetProblemSent(bool flag, int number) {
    if (CUser* u = FindUser(number)) u->problemSent = flag;
}
bool CServerObj::HasProblem(int number) const {
    const CUser* u = FindUser(number);
    return u && u->problemSent;
}
void CServerObj::SetHasSolutions(bool flag, int number) {
    if (CUser* u = FindUser(number)) {
        u->hasSolutions = flag;
        // Clearing the flag also forgets the user's stored solutions and their hold.
        if (!flag) ForgetSolutions(*u);
    }
}
bool CServerObj::HasSolutions(int number) const {
    const CUser* u = FindUser(number);
    return u && u->hasSolutions;
}
void CServerObj::SetUserSolutions(const std::string& text, int number) {
    if (CUser* u = FindUser(number)) u->solutions = text;
}
void CServerObj::GetUserSolutions(int number, std::string& text) const {
    if (const CUser* u = FindUser(number)) text = u->solutions;
}
void CServerObj::SetSlave(int number, bool flag) {
    if (CUser* u = FindUser(number)) u->slave = flag;
}
bool CServerObj::IsSlave(int number) const {
    const CUser* u = FindUser(number);
    return u && u->slave;
}
void CServerObj::SetProblemSentAll(bool flag) {
    if (m_users) m_users->ForEach([flag](CUser& u) { u.problemSent = flag; });
}
void CServerObj::SetHasSolutionsAll(bool flag) {
    if (m_users)
        m_users->ForEach([flag](CUser& u) {
            u.hasSolutions = flag;
            if (!flag) ForgetSolutions(u);
        });
}
void CServerObj::GetSlaveList(UserList& list) const {
    if (!m_users) return;
    // Users are listed in the order Numbers() gives, with their names and numbers.
    for (int n : m_users->Numbers())
        if (const CUser* u = FindUser(n); u && u->slave) list.emplace_back(u->name, n);
}
void CServerObj::GetSolutionHolders(UserList& list) const {
    if (!m_users) return;
    for (int n : m_users->Numbers())
        if (const CUser* u = FindUser(n); u && u->hasSolutions) list.emplace_back(u->name, n);
}

} // namespace TavNet
