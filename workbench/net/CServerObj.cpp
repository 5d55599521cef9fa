#include "workbench/net/CServerObj.hpp"

#include "protocol/MessageError.hpp"

namespace TavNet {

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
    // Take every complete message first: a handler may remove this user (and its decoder).
    std::vector<CMessage> messages;
    for (CMessage m; user->decoder.Next(m);)
        messages.push_back(std::move(m));
    for (const CMessage& message : messages) {
        if (FindUser(number) == nullptr) return;
        m_users->SetCurrentUser(number);
        OnMessageReceived(number, message);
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
    // Peers that made room for this user's message.
    DropFullQueues();
}

void CServerObj::OnConnectionLost(int number) {
    if (FindUser(number) != nullptr) DropUser(number);
}

void CServerObj::DropUser(int number) {
    RemoveUser(number);
    OnUserDisconnected(number);
}

void CServerObj::SettleQueue(CUser& user) {
    if (!user.connection) return;
    const std::uint64_t queued = user.connection->QueuedBytes();
    if (queued >= user.queuedCounted) return;
    m_budget.Give(user.queuedCounted - queued);
    user.queuedCounted = queued;
}

void CServerObj::SettleQueues() {
    if (m_users) m_users->ForEach([this](CUser& u) { SettleQueue(u); });
}

bool CServerObj::ReclaimQueue() {
    CUser* longest = LongestQueue();
    if (longest == nullptr) return false;
    longest->queueFull = true;
    m_budget.Give(longest->queuedCounted);
    longest->queuedCounted = 0;
    return true;
}

CUser* CServerObj::LongestQueue() {
    CUser* longest = nullptr;
    if (m_users)
        m_users->ForEach([&](CUser& u) {
            if (!u.queueFull && u.queuedCounted > 0 &&
                (longest == nullptr || u.queuedCounted > longest->queuedCounted))
                longest = &u;
        });
    return longest;
}

bool CServerObj::Deliver(CUser& user, const Bytes& bytes) {
    if (!user.connection || user.queueFull) return false;
    SettleQueue(user);
    const std::uint64_t size = bytes.size();
    if (user.queuedCounted + size > m_limits.maxHeldBytes / kQueueShare) {
        user.queueFull = true;
        return false;
    }
    // Without room, the peers that read least make room (ReclaimQueue) and are dropped after
    // this send; this one too, when it was among them.
    if (!m_budget.Take(size)) {
        user.queueFull = true;
        return false;
    }
    if (user.queueFull) {
        m_budget.Give(size);
        return false;
    }
    // Writing may end the connection at once and remove this user (and others) under us.
    const int number = user.number;
    const bool written = user.connection->Write(bytes);
    CUser* still = FindUser(number);
    if (still != &user) {
        m_budget.Give(size);
        return written;
    }
    if (!written) {
        m_budget.Give(size);
        return false;
    }
    user.queuedCounted += size;
    SettleQueue(user);
    return true;
}

bool CServerObj::DropFullQueues(std::vector<int>* failed) {
    std::vector<int> full;
    if (m_users)
        for (int number : m_users->Numbers())
            if (const CUser* u = FindUser(number); u != nullptr && u->queueFull) full.push_back(number);
    std::vector<int> gone = failed != nullptr ? *failed : std::vector<int>{};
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
    CUser* user = FindUser(number);
    if (user == nullptr) return false;
    const bool sent = Deliver(*user, MessageEncoder::Encode(message));
    std::vector<int> failed;
    if (!sent && !user->queueFull) failed.push_back(number);
    DropFullQueues(&failed);
    return sent;
}

bool CServerObj::SendToAll(const CMessage& message) {
    if (GetUserCount() == 0) return false;
    const Bytes bytes = MessageEncoder::Encode(message);
    SettleQueues();
    std::vector<int> failed;
    for (int number : m_users->Numbers()) {
        CUser* user = FindUser(number);
        if (user != nullptr && !Deliver(*user, bytes) && !user->queueFull) failed.push_back(number);
    }
    const bool full = DropFullQueues(&failed);
    return failed.empty() && !full;
}

void CServerObj::RemoveUser(int number) {
    if (!m_users) return;
    std::unique_ptr<CUser> user = m_users->Remove(number);
    if (!user) return;
    m_budget.Give(user->queuedCounted);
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
    if (CUser* u = FindUser(number)) u->name = name;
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
        if (!flag) u->checkedSolutions = {};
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
            if (!flag) u.checkedSolutions = {};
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
