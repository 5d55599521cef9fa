#include "localsearch/IntObj.hpp"

namespace GLSLib {

std::ostream& IntObj::Print(std::ostream& os) const {
    const IntResult v = Value();
    return v ? os << *v : os << "undefined";
}

void IntObj::Update(int, std::int64_t) {
    ForwardChange();
}

void IntObj::UpdateUndefined(int) {
    ForwardChange();
}

void IntObj::ForwardChange() {
    if (m_dependents.empty()) return;
    const IntResult value = Value();
    // A node reached again from the same change (a variable it holds in several places) has
    // nothing new to tell.
    if (AlreadyForwarded(value ? static_cast<std::uint32_t>(*value) : std::uint64_t{1} << 32)) return;
    if (!value) {
        for (std::size_t i = 0; i < m_dependents.size(); ++i)
            m_dependents[i].node->UpdateUndefined(m_dependents[i].position);
        return;
    }
    // The value cannot change while the dependents above are told, so it is read once.
    ForwardValue(*value);
}

} // namespace GLSLib
