#pragma once
// The result server's users in connection order. Numbers start at 1 and are never reused, so
// the order of numbers is the order of connection; the current user is the one whose message is
// being handled (0 for none). Finding a user takes time logarithmic in their number, so that a
// server with a thousand programs does not scan them for every event.

#include "workbench/net/CUser.hpp"

#include <map>
#include <memory>
#include <vector>

namespace TavNet {

class CUserDatabase {
public:
    // Each user's reader takes from budget (null: none), which must outlive the users.
    explicit CUserDatabase(MessageLimits limits = {}, MemoryBudget* budget = nullptr)
        : m_limits(limits), m_budget(budget) {}
    virtual ~CUserDatabase() = default;

    // Appends a user with the next number and returns the number.
    int AddUser(std::unique_ptr<ServerConnection> connection);
    CUser* Find(int number);
    const CUser* Find(int number) const;
    // Unlinks the user and returns it (null when there is none); clears the current user when
    // it was this one.
    std::unique_ptr<CUser> Remove(int number);
    // The numbers in connection order.
    std::vector<int> Numbers() const;
    // The users in connection order (valid until one is removed).
    std::vector<CUser*> All();
    int Count() const { return static_cast<int>(m_users.size()); }

    void SetCurrentUser(int number) { m_current = number; }
    int GetCurrentUser() const { return m_current; }
    bool IsCurrentUserNone() const { return m_current == 0; }

    template <class F> void ForEach(F f) {
        for (auto& [number, user] : m_users)
            f(*user);
    }

private:
    MessageLimits m_limits;
    MemoryBudget* m_budget;
    // By number, which is connection order.
    std::map<int, std::unique_ptr<CUser>> m_users;
    int m_nextNumber = 1;
    int m_current = 0;
};

} // namespace TavNet
