#include "workbench/net/CServerObj.hpp"

#include "protocol/MessageError.hpp"

#include "platform/LargePages.hpp"

#include <algorithm>

namespace TavNet {

namespace {

void ForgetSolutions(CUser& user) {
    user.checkedSolutions = {};
    user.solutions = std::string();
    user.solutionsHeld.Release();
}

} // namespace

CServerObj::CServerObj(MessageLimits limits)
    : m_limits(limits), m_budget(limits.maxHeldBytes),
      m_solutionsBudget(limits.maxHeldBytes / kSolutionsShare, &m_budget),
      m_writeChunk(std::clamp<std::uint64_t>(limits.maxHeldBytes / 64, 4096, kWriteChunk)) {}

CServerObj::~CServerObj() {
    Shutdown();
}

bool CServerObj::Init(int port, ServerListener* listener, std::string& error) {
    Shutdown();
    if (listener == nullptr || !listener->Start(port, error)) return false;
    m_listener = listener;
    m_port = port;
    m_users = std::make_unique<CUserDatabase>(m_limits, &m_budget);
    m_budget.reclaim = [this](std::uint64_t) { return ReclaimQueue(); };
    return true;
}

void CServerObj::Shutdown() {
    RemoveAllUsers();
    m_budget.reclaim = nullptr;
    m_users.reset();
    if (m_listener != nullptr) m_listener->Stop();
    m_listener = nullptr;
    m_port = -1;
}

int CServerObj::AddUser(std::unique_ptr<ServerConnection> connection) {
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
    SettleQueues();
    std::string failure;
    bool overBudget = false;
    try {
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
        if (FindUser(number) == nullptr) return;
        m_users->SetCurrentUser(number);
        OnMessageReceived(number, message, held);
        message = CMessage();
        held.Release();
        if (m_users == nullptr || m_users->IsCurrentUserNone()) return;
        m_users->SetCurrentUser(0);
    }
    if (!failure.empty() && FindUser(number) != nullptr) {
        if (overBudget)
            OnMemoryBoundReached(number, failure);
        else
            OnInvalidStream(number, failure);
        DropUser(number);
    }
    // Peers that made room for this user's message; queues that waited for room.
    PumpAll();
    DropBrokenUsers();
}

void CServerObj::OnConnectionLost(int number) {
    if (FindUser(number) != nullptr) DropUser(number);
}

void CServerObj::OnBytesSent(int number) {
    if (FindUser(number) == nullptr) return;
    SettleQueues();
    PumpAll();
    DropBrokenUsers();
}

void CServerObj::DropUser(int number) {
    RemoveUser(number);
    OnUserDisconnected(number);
}

void CServerObj::SettleQueue(CUser& user) {
    const std::uint64_t queued = user.connection ? user.connection->QueuedBytes() : 0;
    if (queued >= user.inConnection) return;
    m_budget.Give(user.inConnection - queued);
    user.inConnection = queued;
}

void CServerObj::SettleQueues() {
    if (m_users) m_users->ForEach([this](CUser& u) { SettleQueue(u); });
}

void CServerObj::ReleaseQueue(CUser& user) {
    user.sendQueue.clear();
    user.sentOffset = 0;
    user.queuedBytes = 0;
    if (user.connection) user.connection->Abort();
    m_budget.Give(user.inConnection);
    user.inConnection = 0;
}

void CServerObj::MarkFull(CUser& user) {
    user.queueFull = true;
    ReleaseQueue(user);
}

bool CServerObj::ReclaimQueue() {
    CUser* longest = LongestQueue();
    if (longest == nullptr) return false;
    MarkFull(*longest);
    return true;
}

CUser* CServerObj::LongestQueue() {
    CUser* longest = nullptr;
    const auto pending = [](const CUser& u) { return u.queuedBytes + u.inConnection; };
    if (m_users)
        m_users->ForEach([&](CUser& u) {
            if (!u.queueFull && pending(u) > 0 && (longest == nullptr || pending(u) > pending(*longest)))
                longest = &u;
        });
    return longest;
}

void CServerObj::NotSent(std::uint64_t size) {
    OnMessageNotSent("a message of " + std::to_string(size) +
                     " bytes would take what the connections hold past " +
                     std::to_string(m_limits.maxHeldBytes >> 20) + " MB");
}

std::shared_ptr<OutgoingMessage> CServerObj::Encoded(std::uint64_t size,
                                                     const std::function<void(Bytes&)>& fill) {
    SettleQueues();
    MemoryHold held = MemoryHold::Take(m_budget, size);
    if (!held.Held()) return nullptr;
    auto message = std::make_shared<OutgoingMessage>();
    message->head.reserve(static_cast<std::size_t>(size));
    Platform::AdviseLargePages(message->head.data(), message->head.capacity());
    fill(message->head);
    message->held = std::move(held);
    return message;
}

bool CServerObj::Enqueue(CUser& user, const SharedMessage& message) {
    if (user.queueFull) return false;
    if (!user.connection || user.writeFailed) {
        user.writeFailed = true;
        return false;
    }
    SettleQueue(user);
    const std::uint64_t size = message->Size();
    if (user.queuedBytes + user.inConnection + size > m_limits.maxHeldBytes / kQueueShare) {
        MarkFull(user);
        return false;
    }
    user.sendQueue.push_back(message);
    user.queuedBytes += size;
    return true;
}

void CServerObj::Pump(CUser& user) {
    SettleQueue(user);
    while (!user.sendQueue.empty() && user.connection && !user.queueFull && !user.writeFailed &&
           user.connection->QueuedBytes() < m_writeChunk) {
        const std::size_t piece = user.sendQueue.front()->Piece(user.sentOffset, m_writeChunk).size();
        // The connection's copy counts too. Without room, the peers that read least make room
        // (this one too, when it is among them); with none to drop, the piece waits.
        if (!m_budget.Take(piece)) return;
        if (user.queueFull) {
            m_budget.Give(piece);
            return;
        }
        const OutgoingMessage& front = *user.sendQueue.front();
        const std::string_view bytes = front.Piece(user.sentOffset, piece);
        if (!user.connection->Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
            m_budget.Give(piece);
            user.writeFailed = true;
            ReleaseQueue(user);
            return;
        }
        user.inConnection += piece;
        user.queuedBytes -= piece;
        user.sentOffset += piece;
        if (user.sentOffset == front.Size()) {
            user.sendQueue.pop_front();
            user.sentOffset = 0;
        }
        SettleQueue(user);
    }
}

void CServerObj::PumpAll() {
    if (m_users)
        m_users->ForEach([this](CUser& u) {
            if (!u.sendQueue.empty()) Pump(u);
        });
}

bool CServerObj::Distribute(const std::vector<int>& numbers, SharedMessage message) {
    bool sent = true;
    for (int number : numbers) {
        CUser* user = FindUser(number);
        sent = user != nullptr && Enqueue(*user, message) && sent;
    }
    // The queues hold it now: it goes when the last has handed it over.
    message.reset();
    for (int number : numbers)
        if (CUser* user = FindUser(number)) Pump(*user);
    for (int number : numbers)
        if (const CUser* user = FindUser(number); user != nullptr && (user->queueFull || user->writeFailed))
            sent = false;
    DropBrokenUsers();
    return sent;
}

bool CServerObj::DropBrokenUsers() {
    if (!m_users) return false;
    std::vector<int> full;
    std::vector<int> gone;
    for (int number : m_users->Numbers()) {
        const CUser* u = FindUser(number);
        if (u->queueFull)
            full.push_back(number);
        else if (u->writeFailed)
            gone.push_back(number);
    }
    for (int number : full)
        OnMemoryBoundReached(number,
                             "it does not read what it was sent, and the connections' queues would hold "
                             "more than " +
                                 std::to_string(m_limits.maxHeldBytes >> 20) + " MB");
    gone.insert(gone.end(), full.begin(), full.end());
    for (int number : gone)
        RemoveUser(number);
    for (int number : gone)
        OnUserDisconnected(number);
    return !full.empty();
}

bool CServerObj::SendToUser(int number, const CMessage& message) {
    if (FindUser(number) == nullptr) return false;
    return SendToUsers({number}, message) && FindUser(number) != nullptr;
}

bool CServerObj::SendToUsers(const std::vector<int>& numbers, const CMessage& message) {
    if (numbers.empty() || GetUserCount() == 0) return false;
    std::shared_ptr<OutgoingMessage> encoded = Encoded(
        MessageEncoder::EncodedSize(message), [&](Bytes& out) { MessageEncoder::Encode(message, out); });
    if (!encoded) {
        NotSent(MessageEncoder::EncodedSize(message));
        DropBrokenUsers();
        return false;
    }
    return Distribute(numbers, std::move(encoded));
}

bool CServerObj::SendToAll(const CMessage& message) {
    if (GetUserCount() == 0) return false;
    return SendToUsers(m_users->Numbers(), message);
}

bool CServerObj::SendTextToAll(MessageType type, std::string_view prefix, std::string text,
                               MemoryHold textHeld) {
    if (GetUserCount() == 0) return false;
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
    return Distribute(m_users->Numbers(), std::move(encoded));
}

void CServerObj::RemoveUser(int number) {
    if (!m_users) return;
    std::unique_ptr<CUser> user = m_users->Remove(number);
    if (!user) return;
    // What waits for a user that leaves is of no use to anyone.
    user->sendQueue.clear();
    m_budget.Give(user->inConnection);
    user->inConnection = 0;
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
    for (int n : m_users->Numbers())
        if (const CUser* u = FindUser(n); u && u->slave) list.emplace_back(u->name, n);
}
void CServerObj::GetSolutionHolders(UserList& list) const {
    if (!m_users) return;
    for (int n : m_users->Numbers())
        if (const CUser* u = FindUser(n); u && u->hasSolutions) list.emplace_back(u->name, n);
}

} // namespace TavNet
