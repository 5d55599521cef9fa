#include "complete/constraints/Disjunctive.hpp"

#include "complete/IntVar.hpp"
#include "complete/constraints/Operations.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <numeric>
#include <ostream>

namespace GFCLib {

Disjunctive::Disjunctive(const std::vector<IntVar*>& starts, const std::vector<long long>& durations)
    : m_starts(starts), m_durations(durations) {
    Operations::CheckDistinct("Disjunctive", starts, durations);
    for (const long long d : durations)
        if (d <= 0) throw Platform::InternalError("Disjunctive: a duration that is not positive");
    AddArgs(starts);
    const std::size_t n = starts.size();
    m_lo.resize(n);
    m_hi.resize(n);
    m_est.resize(n);
    m_lct.resize(n);
    m_key.resize(n);
    m_bound.resize(n);
    for (Orders& orders : m_orders)
        for (std::vector<int>* order : {&orders.byEst, &orders.byLct, &orders.byLst, &orders.byEct}) {
            order->resize(n);
            std::iota(order->begin(), order->end(), 0);
        }
}

void Disjunctive::Print(std::ostream& os) const {
    Operations::Print(os, GetName(), m_starts, m_durations);
}

bool Disjunctive::IsSatisfied() const {
    return Operations::BoundApart(m_starts, m_durations);
}

bool Disjunctive::Propagate() {
    // Each rule reads what the others left; the queue does not wake a constraint for its own
    // changes, so it runs them in turn, round and round, until every rule has run over the
    // bounds as they stand without narrowing them (each narrowing shrinks a finite domain). A
    // rule reads nothing but those bounds, so the rules that ran since the last narrowing need
    // not run again before the one that narrowed.
    constexpr int kRules = 6;
    ReadBounds();
    int quiet = 0; // rules run in a row without narrowing
    for (int rule = 0; quiet < kRules; rule = (rule + 1) % kRules) {
        bool changed = false;
        const bool mirrored = rule % 2 == 1;
        const bool holds = rule < 2   ? EdgeFinding(mirrored, changed)
                           : rule < 4 ? DetectablePrecedences(mirrored, changed)
                                      : NotLast(mirrored, changed);
        if (!holds) return false;
        quiet = changed ? 0 : quiet + 1;
    }
    Sort(m_orders[0].byEst, m_orders[0].estAt, m_lo); // m_lo: the earliest starts in real time
    if (!m_starts.empty() && Operations::WindowsApart(m_lo, m_hi, m_orders[0].byEst))
        SetEntailed(m_starts.front()->GetFiniteDomain()->GetTrail());
    return true;
}

void Disjunctive::ReadBounds() {
    ++m_version;
    for (std::size_t k = 0; k < m_starts.size(); ++k) {
        m_lo[k] = m_starts[k]->MinInt();
        m_hi[k] = static_cast<long long>(m_starts[k]->MaxInt()) + m_durations[k];
    }
}

void Disjunctive::Load(bool mirrored) {
    const std::size_t n = m_starts.size();
    if (mirrored)
        for (std::size_t k = 0; k < n; ++k) {
            m_est[k] = -m_hi[k];
            m_lct[k] = -m_lo[k];
        }
    else
        for (std::size_t k = 0; k < n; ++k) {
            m_est[k] = m_lo[k];
            m_lct[k] = m_hi[k];
        }
}

bool Disjunctive::Tighten(std::size_t k, bool raise, long long value, bool mirrored, bool& changed) {
    // In reversed time a raised earliest start is a lowered latest completion, and the other way.
    IntVar* s = m_starts[k];
    const long long real = mirrored ? -value : value;
    long long lo = IntVar::kMinInt;
    long long hi = IntVar::kMaxInt;
    if (raise != mirrored)
        lo = real;
    else
        hi = real - m_durations[k];
    if (m_lo[k] >= lo && m_hi[k] - m_durations[k] <= hi) return true;
    changed = true;
    if (!s->Restrict(lo, hi)) return false;
    ++m_version;
    m_lo[k] = s->MinInt();
    m_hi[k] = static_cast<long long>(s->MaxInt()) + m_durations[k];
    return true;
}

bool Disjunctive::EdgeFinding(bool mirrored, bool& changed) {
    // Theta holds the tasks of latest completion up to lct(j), Lambda those taken out after; a
    // task of Lambda that cannot complete with Theta by lct(Theta) comes after all of Theta
    // (and Theta alone overloaded means failure).
    Load(mirrored);
    const std::size_t n = m_starts.size();
    Orders& orders = m_orders[mirrored ? 1 : 0];
    Sort(orders.byEst, orders.estAt, m_est);
    m_tree.ResetAllTheta(m_est, m_durations, orders.byEst);
    m_bound = m_est;
    const std::vector<int>& byLct = orders.byLct;
    Sort(orders.byLct, orders.lctAt, m_lct);
    for (std::size_t k = n; k-- > 0;) {
        const auto j = static_cast<std::size_t>(byLct[k]);
        if (m_tree.Ect() > m_lct[j]) return false;
        m_tree.MoveToLambda(static_cast<int>(j));
        if (k == 0) break;
        const long long lctTheta = m_lct[static_cast<std::size_t>(byLct[k - 1])];
        while (m_tree.EctBar() > lctTheta) {
            // None responsible: Theta itself is overloaded, which the next round finds.
            const int i = m_tree.Responsible();
            if (i < 0) break;
            m_bound[static_cast<std::size_t>(i)] =
                std::max(m_bound[static_cast<std::size_t>(i)], m_tree.Ect());
            m_tree.Remove(i);
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        if (m_bound[k] > m_est[k] && !Tighten(k, true, m_bound[k], mirrored, changed)) return false;
    return true;
}

bool Disjunctive::DetectablePrecedences(bool mirrored, bool& changed) {
    // j precedes i when i cannot complete before j's latest start: i starts after every such j.
    Load(mirrored);
    const std::size_t n = m_starts.size();
    Orders& orders = m_orders[mirrored ? 1 : 0];
    Sort(orders.byEst, orders.estAt, m_est);
    m_tree.ResetThetaOnly(m_est, m_durations, orders.byEst);
    for (std::size_t k = 0; k < n; ++k) {
        m_key[k] = m_lct[k] - m_durations[k];
        m_bound[k] = m_est[k] + m_durations[k];
    }
    const std::vector<int>& byLst = orders.byLst;
    Sort(orders.byLst, orders.lstAt, m_key);
    Sort(orders.byEct, orders.ectAt, m_bound);
    std::size_t q = 0;
    for (const int task : orders.byEct) {
        const auto i = static_cast<std::size_t>(task);
        const long long ect = m_est[i] + m_durations[i];
        while (q < n && ect > m_key[static_cast<std::size_t>(byLst[q])]) {
            m_tree.AddTheta(byLst[q]);
            ++q;
        }
        m_bound[i] = m_tree.InTheta(task) ? m_tree.EctWithout(task) : m_tree.Ect();
    }
    for (std::size_t k = 0; k < n; ++k)
        if (m_bound[k] > m_est[k] && !Tighten(k, true, m_bound[k], mirrored, changed)) return false;
    return true;
}

bool Disjunctive::NotLast(bool mirrored, bool& changed) {
    // When the tasks that start before lct(i) complete after i's latest start, i is not the last
    // of them: it completes by the latest start of one of them.
    Load(mirrored);
    const std::size_t n = m_starts.size();
    Orders& orders = m_orders[mirrored ? 1 : 0];
    Sort(orders.byEst, orders.estAt, m_est);
    m_tree.ResetThetaOnly(m_est, m_durations, orders.byEst);
    for (std::size_t k = 0; k < n; ++k)
        m_key[k] = m_lct[k] - m_durations[k];
    const std::vector<int>& byLst = orders.byLst;
    Sort(orders.byLst, orders.lstAt, m_key);
    Sort(orders.byLct, orders.lctAt, m_lct);
    m_bound = m_lct;
    std::size_t q = 0;
    int last = -1;
    for (const int task : orders.byLct) {
        const auto i = static_cast<std::size_t>(task);
        while (q < n && m_lct[i] > m_key[static_cast<std::size_t>(byLst[q])]) {
            last = byLst[q];
            m_tree.AddTheta(last);
            ++q;
        }
        const long long others = m_tree.InTheta(task) ? m_tree.EctWithout(task) : m_tree.Ect();
        if (last >= 0 && others > m_key[i])
            m_bound[i] = std::min(m_bound[i], m_key[static_cast<std::size_t>(last)]);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (m_bound[k] < m_lct[k] && !Tighten(k, false, m_bound[k], mirrored, changed)) return false;
    return true;
}

} // namespace GFCLib
