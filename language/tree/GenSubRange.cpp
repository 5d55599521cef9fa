/*
 * Enumerates parts of a list as a range's values. Reset generates the list, builds every value
 * into m_values and rewinds m_position. The mode picks contiguous sublists, nonempty subsets as
 * sets, or nonempty subsequences as arrays. Check gives a set value for subsets and an array
 * otherwise, carrying the list's element type.
 */
#include "language/tree/GenSubRange.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawArr.hpp"
#include "language/tree/GenArgList.hpp"

#include <climits>
#include <ostream>

namespace TavLanguage {

bool GenSubRange::Check(ParseContext& ctx) {
    if (!CheckNode(*m_list, ctx)) return false;
    const GenType& t = m_list->GetThisType();
    if (t.GetKind() != GenKind::Array && t.GetKind() != GenKind::Set && t.GetKind() != GenKind::SetVal) {
        throw ParserErr(*this, ParseCode::kExpectedList);
    }
    m_type = GenType(m_mode == Mode::Subsets ? GenKind::SetVal : GenKind::Array);
    if (t.HasSubTypes()) m_type.SetSubType(t.GetSubType());
    return true;
}

void GenSubRange::Reset(ParseContext& ctx) {
    RPtr<RawExpr> value = GenNode(*m_list, ctx);
    RPtr<RawCol> col = value;
    if (!col) throw ParserErr(*this, ParseCode::kExpectedList);
    const int n = col->GetSize();
    std::vector<RPtr<RawExpr>> elements;
    for (int i = 0; i < n; ++i)
        elements.push_back(col->GetElement(i));
    m_values.clear();
    m_position = 0;
    if (m_mode == Mode::Sublists) {
        // n(n+1)/2 sublists holding n(n+1)(n+2)/6 elements in all: counted before any is
        // made, so a long list is refused at once rather than after gigabytes.
        const long long count = n;
        // For n = 3 the count is 3*4/2 = 6, times 5 is 30, over 3 is 10 elements in 6 sublists;
        // above a million elements the maximum is passed instead.
        ctx.CountWalked(*this, n > 1'000'000 ? LLONG_MAX : count * (count + 1) / 2 * (count + 2) / 3);
        // Sublists are ordered by start, then by length: for [a, b, c] they are [a], [a, b], [a,
        // b, c], [b], [b, c], [c].
        for (int start = 0; start < n; ++start) {
            for (int length = 1; start + length <= n; ++length) {
                RPtr<RawArr> sub(new RawArr);
                for (int k = start; k < start + length; ++k)
                    sub->AddElement(elements[static_cast<std::size_t>(k)]);
                m_values.push_back(sub);
            }
        }
        return;
    }
    if (n > kMaxElements) throw ParserErr(*this, ParseCode::kInvalidRange, GetName());
    // Each mask from 1 to 2^n - 1 picks the elements whose bit is set, so the empty part is
    // skipped: n = 3 gives 7 values, and mask 5 picks elements 0 and 2 in list order.
    for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
        std::vector<RPtr<RawExpr>> chosen;
        for (int k = 0; k < n; ++k) {
            if (mask & (1u << k)) chosen.push_back(elements[static_cast<std::size_t>(k)]);
        }
        if (m_mode == Mode::Subsets) {
            m_values.push_back(GenArgList::MakeSet(chosen, *this));
        } else {
            RPtr<RawArr> sub(new RawArr);
            for (auto& e : chosen)
                sub->AddElement(e);
            m_values.push_back(sub);
        }
    }
}

void GenSubRange::Print(std::ostream& out) const {
    out << (m_mode == Mode::Sublists  ? "sublists "
            : m_mode == Mode::Subsets ? "subsets "
                                      : "subseqs ")
        << GetName() << " of " << *m_list;
}

} // namespace TavLanguage
