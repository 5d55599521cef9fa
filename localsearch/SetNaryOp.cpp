/*
 * Builds the operator's universe from its arguments' universes and keeps membership as one flag
 * per universe index plus a member count. AddMember and RemoveMember map a value to its index,
 * change the flag only when it really changes, and then tell each dependent, either as an element
 * update or as the new member count.
 */
#include "localsearch/SetNaryOp.hpp"

#include "platform/FatalError.hpp"

namespace GLSLib {

SetNaryOp::SetNaryOp(const std::vector<SetObj*>& args) : m_args(args) {
    for (std::size_t k = 0; k < m_args.size(); ++k) {
        const int n = m_args[k]->NumValues();
        for (int i = 0; i < n; ++i) {
            const int value = m_args[k]->ValueAt(i);
            // emplace succeeds only for a value not seen yet, so a value held by several arguments
            // gets one index; arguments {3,5} and {5,7} give universe 3,5,7 at indices 0,1,2.
            if (m_indexByValue.emplace(value, static_cast<int>(m_universe.size())).second)
                m_universe.push_back(value);
        }
    }
    // The result starts with no members; the concrete operator adds them.
    m_bits.assign(m_universe.size(), 0);
    AttachToArguments();
}

std::ostream& SetNaryOp::Print(std::ostream& os) const {
    os << GetName() << "([";
    for (std::size_t i = 0; i < m_args.size(); ++i)
        os << (i ? "," : "") << *m_args[i];
    return os << "])";
}

void SetNaryOp::Update(int, std::int64_t) {
    throw Platform::InternalError("Update reached a set operator: it takes element updates only");
}

bool SetNaryOp::ContainsValue(int value) const {
    auto it = m_indexByValue.find(value);
    // A value outside the universe is never a member.
    return it != m_indexByValue.end() && m_bits[static_cast<unsigned>(it->second)] != 0;
}

void SetNaryOp::AddMember(int value) {
    auto it = m_indexByValue.find(value);
    if (it != m_indexByValue.end()) AddMemberAt(it->second);
}

void SetNaryOp::RemoveMember(int value) {
    auto it = m_indexByValue.find(value);
    if (it != m_indexByValue.end()) RemoveMemberAt(it->second);
}

void SetNaryOp::AddMemberAt(int index) {
    unsigned char& bit = m_bits[static_cast<unsigned>(index)];
    // A flag already set returns before telling anyone, so adding a member twice sends no second
    // update.
    if (bit) return;
    bit = 1;
    ++m_memberCount;
    TellDependents(index);
}

void SetNaryOp::RemoveMemberAt(int index) {
    unsigned char& bit = m_bits[static_cast<unsigned>(index)];
    if (!bit) return;
    bit = 0;
    --m_memberCount;
    TellDependents(index);
}

void SetNaryOp::TellDependents(int index) {
    const bool isMember = m_bits[static_cast<unsigned>(index)] != 0;
    for (std::size_t j = 0; j < m_dependents.size(); ++j) {
        ExprObj* node = m_dependents[j].node;
        // Dependents that take no element updates get only the new member count at their position.
        if (node->TakesElementUpdates())
            node->UpdateElement(m_dependents[j].position, index, isMember);
        else
            node->Update(m_dependents[j].position, m_memberCount);
    }
}

} // namespace GLSLib
