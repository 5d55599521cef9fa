/*
 * Keeps each user in a map keyed by its number, handed out from a counter that only grows, so the
 * map's order is connection order. AddUser creates and appends, Find looks up, Remove hands
 * ownership back to the caller, and Numbers and All copy the current order out.
 */
#include "workbench/net/CUserDatabase.hpp"

namespace TavNet {

int CUserDatabase::AddUser(std::unique_ptr<ServerConnection> connection) {
    const int number = m_nextNumber++;
    // The new number is above every key already held, so the hint at end() makes the insertion
    // amortised constant time.
    m_users.emplace_hint(m_users.end(), number,
                         std::make_unique<CUser>(number, std::move(connection), m_limits, m_budget));
    return number;
}

CUser* CUserDatabase::Find(int number) {
    const auto it = m_users.find(number);
    return it == m_users.end() ? nullptr : it->second.get();
}

const CUser* CUserDatabase::Find(int number) const {
    const auto it = m_users.find(number);
    return it == m_users.end() ? nullptr : it->second.get();
}

std::unique_ptr<CUser> CUserDatabase::Remove(int number) {
    const auto it = m_users.find(number);
    if (it == m_users.end()) return nullptr;
    // Moved out before erase so the user outlives its entry and the caller decides when it is
    // destroyed.
    std::unique_ptr<CUser> user = std::move(it->second);
    m_users.erase(it);
    if (m_current == number) m_current = 0;
    return user;
}

std::vector<int> CUserDatabase::Numbers() const {
    std::vector<int> numbers;
    numbers.reserve(m_users.size());
    for (const auto& [number, user] : m_users)
        numbers.push_back(number);
    return numbers;
}

std::vector<CUser*> CUserDatabase::All() {
    std::vector<CUser*> users;
    users.reserve(m_users.size());
    for (auto& [number, user] : m_users)
        users.push_back(user.get());
    return users;
}

} // namespace TavNet
