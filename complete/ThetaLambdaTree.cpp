#include "complete/ThetaLambdaTree.hpp"

#include <algorithm>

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
    SortTasks(m_sorted, earliestStart);
    m_leafOf.resize(n);
    for (std::size_t r = 0; r < n; ++r)
        m_leafOf[static_cast<std::size_t>(m_sorted[r])] = static_cast<int>(m_leaves + r);
}

void ThetaLambdaTree::SortTasks(std::vector<int>& order, const std::vector<long long>& key) {
    // The rules sort a machine's few operations several times a run: by insertion, which keeps
    // the tasks of equal keys in task order.
    const std::size_t n = order.size();
    for (std::size_t k = 0; k < n; ++k) {
        const long long value = key[k];
        std::size_t at = k;
        for (; at > 0 && key[static_cast<std::size_t>(order[at - 1])] > value; --at)
            order[at] = order[at - 1];
        order[at] = static_cast<int>(k);
    }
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
