/*
 * Counts the set arguments that hold at least one counted value. The constructor marks which of
 * the mirror's value indexes are counted. Rebuild recounts everything from the arguments'
 * membership. UpdateElement adjusts one argument's held count per element change and forwards a
 * change only when that argument crosses between zero and one held values.
 */
#include "localsearch/sets/SetCountOp.hpp"

#include "localsearch/IntSet.hpp"

namespace GLSLib {

SetCountOp::SetCountOp(const std::vector<SetObj*>& args, const std::vector<int>& values)
    : m_args(args), m_values(IntSet(values).Sorted()), m_mirror(args), m_held(args.size(), 0) {
    const IntSet counted(m_values);
    // m_counted is indexed by the mirror's value index rather than by the value itself, so
    // UpdateElement tests whether a value is counted with one lookup.
    m_counted.resize(static_cast<unsigned>(m_mirror.NumValues()));
    for (int v = 0; v < m_mirror.NumValues(); ++v)
        m_counted[static_cast<unsigned>(v)] = counted.Contains(m_mirror.ValueAt(v)) ? 1 : 0;
    AttachToArguments();
    Rebuild();
}

std::ostream& SetCountOp::Print(std::ostream& os) const {
    os << "Count([";
    for (std::size_t i = 0; i < m_args.size(); ++i)
        os << (i ? "," : "") << *m_args[i];
    os << "],[";
    for (std::size_t i = 0; i < m_values.size(); ++i)
        os << (i ? "," : "") << m_values[i];
    return os << "])";
}

void SetCountOp::Initialise() {
    IntObj::Initialise();
    Rebuild();
}

void SetCountOp::Rebuild() {
    m_mirror.Clear();
    std::fill(m_held.begin(), m_held.end(), 0);
    m_count = 0;
    for (std::size_t k = 0; k < m_args.size(); ++k) {
        const int position = static_cast<int>(k);
        for (int i = 0; i < m_mirror.NumElements(position); ++i) {
            // Only members are mirrored and counted; the mirror was cleared first, so a former
            // member left out here is dropped.
            if (!m_args[k]->IsMember(i)) continue;
            m_mirror.SetBit(position, i, true);
            if (m_counted[static_cast<unsigned>(m_mirror.ValueIndex(position, i))]) ++m_held[k];
        }
        if (m_held[k] > 0) ++m_count;
    }
}

void SetCountOp::UpdateElement(int position, int index, bool isMember) {
    if (!m_mirror.Apply(position, index, isMember)) return;
    if (!m_counted[static_cast<unsigned>(m_mirror.ValueIndex(position, index))]) return;
    int& held = m_held[static_cast<unsigned>(position)];
    if (isMember) {
        // Going from 1 held value to 2, or from 2 down to 1, leaves the set counted, so no change
        // is forwarded.
        if (++held > 1) return;
        ++m_count;
    } else {
        if (--held > 0) return;
        --m_count;
    }
    ForwardChange();
}

} // namespace GLSLib
