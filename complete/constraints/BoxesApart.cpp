#include "complete/constraints/BoxesApart.hpp"

#include "complete/IntVar.hpp"
#include "complete/constraints/NoOverlap.hpp"
#include "complete/constraints/Operations.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <utility>
#include <ostream>

namespace GFCLib {

namespace {

std::vector<IntVar*> Joined(const std::vector<IntVar*>& a, const std::vector<IntVar*>& b) {
    std::vector<IntVar*> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

std::vector<long long> Joined(const std::vector<long long>& a, const std::vector<long long>& b) {
    std::vector<long long> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

} // namespace

BoxesApart::BoxesApart(const std::vector<IntVar*>& xs, const std::vector<IntVar*>& ys,
                       const std::vector<long long>& widths, const std::vector<long long>& heights)
    : m_x(xs), m_y(ys) {
    if (xs.size() != ys.size() || widths.size() != heights.size())
        throw Platform::InternalError("BoxesApart: lists of different sizes");
    Operations::CheckDistinct("BoxesApart", Joined(xs, ys), Joined(widths, heights));
    for (const std::vector<long long>* sizes : {&widths, &heights})
        for (const long long s : *sizes)
            if (s <= 0) throw Platform::InternalError("BoxesApart: a size that is not positive");
    AddArgs(xs);
    AddArgs(ys);
    m_axes[0] = Axis{xs, widths, heights, std::vector<long long>(xs.size()), std::vector<long long>(xs.size())};
    m_axes[1] = Axis{ys, heights, widths, std::vector<long long>(xs.size()), std::vector<long long>(xs.size())};
    m_moved.assign(xs.size(), 1);
    for (int a = 0; a < 2; ++a) {
        m_seenLo[a].assign(xs.size(), IntVar::kMaxInt + 1);
        m_seenHi[a].assign(xs.size(), IntVar::kMinInt - 1);
    }
}

void BoxesApart::Print(std::ostream& os) const {
    os << GetName() << "(";
    for (std::size_t k = 0; k < m_x.size(); ++k) {
        if (k > 0) os << ",";
        m_x[k]->PrintName(os);
        os << ",";
        m_y[k]->PrintName(os);
        os << ":" << m_axes[0].lengths[k] << "x" << m_axes[1].lengths[k];
    }
    os << ")";
}

bool BoxesApart::IsSatisfied() const {
    const Axis& x = m_axes[0];
    const Axis& y = m_axes[1];
    for (std::size_t i = 0; i < m_x.size(); ++i)
        for (std::size_t j = i + 1; j < m_x.size(); ++j) {
            const long long xi = m_x[i]->GetInt();
            const long long xj = m_x[j]->GetInt();
            const long long yi = m_y[i]->GetInt();
            const long long yj = m_y[j]->GetInt();
            if (xi + x.lengths[i] > xj && xj + x.lengths[j] > xi && yi + y.lengths[i] > yj &&
                yj + y.lengths[j] > yi)
                return false;
        }
    return true;
}

void BoxesApart::ReadBounds() {
    for (Axis& a : m_axes)
        for (std::size_t k = 0; k < a.starts.size(); ++k) {
            a.lo[k] = a.starts[k]->MinInt();
            a.hi[k] = a.starts[k]->MaxInt();
        }
}

bool BoxesApart::Narrow(Axis& a, std::size_t k, long long lo, long long hi, bool& changed) {
    if (lo <= a.lo[k] && hi >= a.hi[k]) return true;
    if (!a.starts[k]->Restrict(lo, hi)) return false;
    const long long newLo = a.starts[k]->MinInt();
    const long long newHi = a.starts[k]->MaxInt();
    if (newLo != a.lo[k] || newHi != a.hi[k]) changed = true;
    a.lo[k] = newLo;
    a.hi[k] = newHi;
    return true;
}

bool BoxesApart::Propagate() {
    ReadBounds();
    // Each rule reads what the others narrowed, and a pair narrowed moves the profiles: round
    // and round until a whole round narrows nothing (each narrowing shrinks a finite domain).
    // A pair's rule reads the two boxes' bounds only: a pair neither of whose boxes moved since
    // the last fixpoint (or the last round) has nothing new to say. Undone levels leave the
    // bounds seen behind, which only costs a look too many.
    const std::size_t n = m_x.size();
    for (std::size_t k = 0; k < n; ++k)
        m_moved[k] = Moved(k, m_seenLo, m_seenHi);
    for (;;) {
        for (int a = 0; a < 2; ++a) {
            m_roundLo[a] = m_axes[a].lo;
            m_roundHi[a] = m_axes[a].hi;
        }
        bool changed = false;
        bool entailed = false;
        if (!Pairs(changed, entailed)) return false;
        if (entailed) {
            SetEntailed(m_x.front()->GetFiniteDomain()->GetTrail());
            return true;
        }
        if (!TimeTable(m_axes[0], m_axes[1], changed) || !TimeTable(m_axes[1], m_axes[0], changed)) return false;
        if (!changed) break;
        for (std::size_t k = 0; k < n; ++k)
            m_moved[k] = Moved(k, m_roundLo, m_roundHi);
    }
    if (!Energy(m_axes[0], m_axes[1]) || !Energy(m_axes[1], m_axes[0])) return false;
    for (int a = 0; a < 2; ++a) {
        m_seenLo[a] = m_axes[a].lo;
        m_seenHi[a] = m_axes[a].hi;
    }
    return true;
}

bool BoxesApart::Moved(std::size_t k, const std::vector<long long> (&lo)[2], const std::vector<long long> (&hi)[2]) const {
    for (int a = 0; a < 2; ++a)
        if (m_axes[a].lo[k] != lo[a][k] || m_axes[a].hi[k] != hi[a][k]) return true;
    return false;
}

bool BoxesApart::Pairs(bool& changed, bool& entailed) {
    const std::size_t n = m_x.size();
    // Entailment is read only in a round that looks at every pair.
    entailed = std::all_of(m_moved.begin(), m_moved.end(), [](char moved) { return moved != 0; });
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!m_moved[i] && !m_moved[j]) continue;
            bool apart[2];    // the pair can still be apart on the axis
            bool surely[2];   // the pair is apart on the axis wherever the boxes go
            for (int a = 0; a < 2; ++a) {
                const Axis& axis = m_axes[a];
                apart[a] = axis.lo[i] + axis.lengths[i] <= axis.hi[j] || axis.lo[j] + axis.lengths[j] <= axis.hi[i];
                surely[a] = axis.hi[i] + axis.lengths[i] <= axis.lo[j] || axis.hi[j] + axis.lengths[j] <= axis.lo[i];
            }
            if (!apart[0] && !apart[1]) return false;
            entailed = entailed && (surely[0] || surely[1]);
            for (int a = 0; a < 2; ++a) {
                if (apart[1 - a]) continue;
                // Apart on axis a: each keeps what the other's bounds leave room for (as
                // NoOverlap::Support), which only a side reaching into the other's stretch loses.
                Axis& axis = m_axes[a];
                for (const auto& [to, from] : {std::pair{i, j}, std::pair{j, i}}) {
                    const long long gapLo = axis.hi[from] - axis.lengths[to] + 1;
                    const long long gapHi = axis.lo[from] + axis.lengths[from] - 1;
                    if (gapLo > gapHi || axis.hi[to] < gapLo || axis.lo[to] > gapHi) continue;
                    IntVar* v = axis.starts[to];
                    if (v->IsInstantiated() || !v->RemoveRange(gapLo, gapHi)) return false;
                    const long long lo = v->MinInt();
                    const long long hi = v->MaxInt();
                    if (lo != axis.lo[to] || hi != axis.hi[to]) changed = true;
                    axis.lo[to] = lo;
                    axis.hi[to] = hi;
                }
            }
        }
    return true;
}

long long BoxesApart::Span(const Axis& a) {
    long long first = IntVar::kMaxInt;
    long long last = IntVar::kMinInt;
    for (std::size_t k = 0; k < a.starts.size(); ++k) {
        first = std::min(first, a.lo[k]);
        last = std::max(last, a.hi[k] + a.lengths[k]);
    }
    return last - first;
}

bool BoxesApart::TimeTable(Axis& along, const Axis& across, bool& changed) {
    const std::size_t n = along.starts.size();
    // The compulsory part of box k is [hi[k], lo[k] + length[k]) when not empty.
    m_points.clear();
    for (std::size_t k = 0; k < n; ++k)
        if (along.hi[k] < along.lo[k] + along.lengths[k]) {
            m_points.push_back(along.hi[k]);
            m_points.push_back(along.lo[k] + along.lengths[k]);
        }
    if (m_points.empty()) return true;
    std::sort(m_points.begin(), m_points.end());
    m_points.erase(std::unique(m_points.begin(), m_points.end()), m_points.end());
    const std::size_t segments = m_points.size() - 1;
    m_heights.assign(segments, 0);
    // The parts were read from the bounds as they stand below; each box's own part is taken out
    // of the profile where it lies before the box is checked against it.
    std::vector<long long>& partLo = m_partLo;
    std::vector<long long>& partHi = m_partHi;
    partLo.assign(n, 0);
    partHi.assign(n, 0);
    const long long capacity = Span(across);
    for (std::size_t k = 0; k < n; ++k) {
        partLo[k] = along.hi[k];
        partHi[k] = along.lo[k] + along.lengths[k];
        if (partLo[k] >= partHi[k]) continue;
        const std::size_t from =
            static_cast<std::size_t>(std::lower_bound(m_points.begin(), m_points.end(), partLo[k]) - m_points.begin());
        for (std::size_t s = from; s < segments && m_points[s] < partHi[k]; ++s) {
            m_heights[s] += across.lengths[k];
            if (m_heights[s] > capacity) return false;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        const long long length = along.lengths[k];
        const long long width = across.lengths[k];
        const auto other = [&](std::size_t s) {
            const bool own = partLo[k] <= m_points[s] && m_points[s + 1] <= partHi[k];
            return m_heights[s] - (own ? width : 0);
        };
        // Earliest start: past every stretch the box cannot share with the others' parts.
        long long start = along.lo[k];
        for (std::size_t s = 0; s < segments && m_points[s] < start + length; ++s)
            if (m_points[s + 1] > start && other(s) + width > capacity) start = m_points[s + 1];
        // Latest completion, the same way down.
        long long end = along.hi[k] + length;
        for (std::size_t s = segments; s-- > 0 && m_points[s + 1] > end - length;)
            if (m_points[s] < end && other(s) + width > capacity) end = m_points[s];
        if (!Narrow(along, k, start, end - length, changed)) return false;
    }
    return true;
}

bool BoxesApart::Energy(const Axis& along, const Axis& across) {
    // Window [a, b) with a an earliest start and b a latest completion: each box lies in it by
    // at least its overlap at one end of its range (the overlap is concave in the start). A
    // window that could hold every box whole needs no look.
    const std::size_t n = along.starts.size();
    const __int128 capacity = Span(across);
    __int128 area = 0;
    for (std::size_t k = 0; k < n; ++k)
        area += static_cast<__int128>(along.lengths[k]) * across.lengths[k];
    for (std::size_t i = 0; i < n; ++i) {
        const long long a = along.lo[i];
        for (std::size_t j = 0; j < n; ++j) {
            const long long b = along.hi[j] + along.lengths[j];
            if (b <= a || area <= capacity * (b - a)) continue;
            __int128 inside = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const long long length = along.lengths[k];
                const long long atLo = std::min(b, along.lo[k] + length) - std::max(a, along.lo[k]);
                const long long atHi = std::min(b, along.hi[k] + length) - std::max(a, along.hi[k]);
                const long long least = std::min(atLo, atHi);
                if (least > 0) inside += static_cast<__int128>(least) * across.lengths[k];
            }
            if (inside > capacity * (b - a)) return false;
        }
    }
    return true;
}

bool BoxesApart::FilterArg(int i) {
    const std::size_t n = m_x.size();
    const auto index = static_cast<std::size_t>(i);
    const int a = index < n ? 0 : 1;
    const std::size_t k = index % n;
    const Axis& along = m_axes[a];
    const Axis& across = m_axes[1 - a];
    bool changed = false;
    for (std::size_t j = 0; j < n; ++j) {
        if (j == k) continue;
        // Where the two may be apart across, nothing is asked of this axis.
        const IntVar* ck = across.starts[k];
        const IntVar* cj = across.starts[j];
        if (ck->MinInt() + across.lengths[k] <= cj->MaxInt() || cj->MinInt() + across.lengths[j] <= ck->MaxInt())
            continue;
        if (!NoOverlap::Support(along.starts[k], along.starts[j], along.lengths[k], along.lengths[j], changed))
            return false;
    }
    return true;
}

} // namespace GFCLib
