#include "complete/ThetaLambdaTree.hpp"

#include <algorithm>
#include <numeric>

namespace GFCLib {

void ThetaLambdaTree::Reset(const std::vector<long long>& earliestStart,
                            const std::vector<long long>& duration) {
    const std::size_t n = earliestStart.size();
    m_est = earliestStart;
    m_duration = duration;
    m_leaves = 1;
    while (m_leaves < n)
        m_leaves *= 2;
    m_nodes.assign(2 * m_leaves, Node{});
    m_state.assign(n, State::Out);
    m_sorted.resize(n);
    std::iota(m_sorted.begin(), m_sorted.end(), 0);
    std::sort(m_sorted.begin(), m_sorted.end(), [&](int a, int b) {
        const long long ea = m_est[static_cast<std::size_t>(a)];
        const long long eb = m_est[static_cast<std::size_t>(b)];
        return ea != eb ? ea < eb : a < b;
    });
    m_leafOf.resize(n);
    for (std::size_t r = 0; r < n; ++r)
        m_leafOf[static_cast<std::size_t>(m_sorted[r])] = static_cast<int>(m_leaves + r);
}

void ThetaLambdaTree::FillTheta() {
    for (std::size_t task = 0; task < m_state.size(); ++task) {
        m_state[task] = State::Theta;
        Node& leaf = m_nodes[static_cast<std::size_t>(m_leafOf[task])];
        leaf.sumP = leaf.sumPBar = m_duration[task];
        leaf.ect = leaf.ectBar = m_est[task] + m_duration[task];
        leaf.responsibleP = leaf.responsibleEct = -1;
    }
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        Combine(node);
}

void ThetaLambdaTree::SetLeaf(int task, State state) {
    const auto t = static_cast<std::size_t>(task);
    m_state[t] = state;
    auto node = static_cast<std::size_t>(m_leafOf[t]);
    Node& leaf = m_nodes[node];
    switch (state) {
    case State::Out:
        leaf = Node{};
        break;
    case State::Theta:
        leaf.sumP = leaf.sumPBar = m_duration[t];
        leaf.ect = leaf.ectBar = m_est[t] + m_duration[t];
        leaf.responsibleP = leaf.responsibleEct = -1;
        break;
    case State::Lambda:
        leaf.sumP = 0;
        leaf.ect = kNone;
        leaf.sumPBar = m_duration[t];
        leaf.ectBar = m_est[t] + m_duration[t];
        leaf.responsibleP = leaf.responsibleEct = task;
        break;
    }
    for (node /= 2; node >= 1; node /= 2)
        Combine(node);
}

void ThetaLambdaTree::Combine(std::size_t node) {
    const Node& l = m_nodes[2 * node];
    const Node& r = m_nodes[2 * node + 1];
    Node& v = m_nodes[node];
    v.sumP = l.sumP + r.sumP;
    v.ect = std::max(r.ect, l.ect + r.sumP);
    // One gray task at most: in the left part (with the right one white) or in the right part.
    if (l.sumPBar + r.sumP >= l.sumP + r.sumPBar) {
        v.sumPBar = l.sumPBar + r.sumP;
        v.responsibleP = l.responsibleP;
    } else {
        v.sumPBar = l.sumP + r.sumPBar;
        v.responsibleP = r.responsibleP;
    }
    v.ectBar = r.ectBar;
    v.responsibleEct = r.responsibleEct;
    if (l.ect + r.sumPBar > v.ectBar) {
        v.ectBar = l.ect + r.sumPBar;
        v.responsibleEct = r.responsibleP;
    }
    if (l.ectBar + r.sumP > v.ectBar) {
        v.ectBar = l.ectBar + r.sumP;
        v.responsibleEct = l.responsibleEct;
    }
}

} // namespace GFCLib
