#include "complete/ThetaLambdaTree.hpp"

#include <algorithm>
#include <numeric>

namespace GFCLib {

void ThetaLambdaTree::Reset(const std::vector<long long>& earliestStart,
                            const std::vector<long long>& duration) {
    const std::size_t n = earliestStart.size();
    m_est = &earliestStart;
    m_duration = &duration;
    m_leaves = 1;
    while (m_leaves < n)
        m_leaves *= 2;
    m_nodes.assign(2 * m_leaves, Node{});
    m_state.assign(n, State::Out);
    m_sorted.resize(n);
    std::iota(m_sorted.begin(), m_sorted.end(), 0);
    std::sort(m_sorted.begin(), m_sorted.end(), [&](int a, int b) {
        const long long ea = earliestStart[static_cast<std::size_t>(a)];
        const long long eb = earliestStart[static_cast<std::size_t>(b)];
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
        leaf.sumP = leaf.sumPBar = (*m_duration)[task];
        leaf.ect = leaf.ectBar = (*m_est)[task] + (*m_duration)[task];
        leaf.responsibleP = leaf.responsibleEct = -1;
    }
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        Combine(node);
}

long long ThetaLambdaTree::EctWithout(int task) const {
    // The empty leaf combined with its siblings on the way up, as Combine does with the Theta
    // parts.
    auto node = static_cast<std::size_t>(m_leafOf[static_cast<std::size_t>(task)]);
    long long ect = kNone;
    long long sumP = 0;
    for (; node > 1; node /= 2) {
        const Node& sibling = m_nodes[node ^ 1];
        if (node % 2 == 0)
            ect = std::max(sibling.ect, ect + sibling.sumP);
        else
            ect = std::max(ect, sibling.ect + sumP);
        sumP += sibling.sumP;
    }
    return ect;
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
        leaf.sumP = leaf.sumPBar = (*m_duration)[t];
        leaf.ect = leaf.ectBar = (*m_est)[t] + (*m_duration)[t];
        leaf.responsibleP = leaf.responsibleEct = -1;
        break;
    case State::Lambda:
        leaf.sumP = 0;
        leaf.ect = kNone;
        leaf.sumPBar = (*m_duration)[t];
        leaf.ectBar = (*m_est)[t] + (*m_duration)[t];
        leaf.responsibleP = leaf.responsibleEct = task;
        break;
    }
    for (node /= 2; node >= 1; node /= 2)
        Combine(node);
}

} // namespace GFCLib
