/*
 * Builds and updates the Theta-Lambda tree, which is stored in an array. Prepare sizes the tree
 * and maps each task to the leaf given by its rank in byEst. The resets then empty or fill the
 * leaves, and SetLeaf rewrites one leaf and recomputes its ancestors up to the root. In theta-only
 * mode the upward pass computes only sumP and ect, so the Lambda fields keep what Clear left.
 * EctWithout reads a what-if completion time along one path without writing. SortTasks is a stable
 * insertion sort for building byEst.
 */
#include "complete/ThetaLambdaTree.hpp"

#include <algorithm>

namespace GFCLib {

void ThetaLambdaTree::Prepare(const std::vector<long long>& earliestStart,
                              const std::vector<long long>& duration, const std::vector<int>& byEst,
                              bool thetaOnly) {
    const std::size_t n = earliestStart.size();
    m_est = &earliestStart;
    m_duration = &duration;
    m_thetaOnly = thetaOnly;
    // The node array is reallocated only on the first call or when the task count changes; the
    // leaf map is rewritten every call because byEst may differ.
    if (n != m_tasks || m_nodes.empty()) {
        m_tasks = n;
        m_leaves = 1;
        // Example: 5 tasks give 8 leaves and 16 nodes, with the root at 1, leaves at 8..15, and
        // the task of rank r at leaf 8 + r.
        while (m_leaves < n)
            m_leaves *= 2;
        m_nodes.assign(2 * m_leaves, Node{});
        m_leafOf.resize(n);
    }
    m_state.assign(n, State::Out);
    for (std::size_t r = 0; r < n; ++r)
        m_leafOf[static_cast<std::size_t>(byEst[r])] = static_cast<int>(m_leaves + r);
}

void ThetaLambdaTree::Clear() {
    // Inner nodes 1..m_leaves-1 and the task leaves follow them; with 5 tasks that is nodes 1..12.
    std::fill(m_nodes.begin() + 1, m_nodes.begin() + static_cast<std::ptrdiff_t>(m_leaves + m_tasks), Node{});
}

void ThetaLambdaTree::ResetAllTheta(const std::vector<long long>& earliestStart,
                                    const std::vector<long long>& duration, const std::vector<int>& byEst) {
    // Every leaf and inner node is written below: nothing to clear first.
    Prepare(earliestStart, duration, byEst, false);
    for (std::size_t task = 0; task < m_tasks; ++task) {
        m_state[task] = State::Theta;
        Node& leaf = m_nodes[static_cast<std::size_t>(m_leafOf[task])];
        leaf.sumP = leaf.sumPBar = duration[task];
        leaf.ect = leaf.ectBar = earliestStart[task] + duration[task];
        // With no task in Lambda, the Bar values equal the Theta ones and no task is responsible.
        leaf.responsibleP = leaf.responsibleEct = -1;
    }
    // Descending numbers visit each inner node after both its children 2k and 2k+1; with one leaf
    // the loop starts at 0 and does not run.
    for (std::size_t node = m_leaves - 1; node >= 1; --node)
        Combine(node);
}

void ThetaLambdaTree::SortTasks(std::vector<int>& order, const std::vector<long long>& key) {
    const std::size_t n = order.size();
    for (std::size_t k = 1; k < n; ++k) {
        const int task = order[k];
        const long long value = key[static_cast<std::size_t>(task)];
        std::size_t at = k;
        for (; at > 0; --at) {
            const int before = order[at - 1];
            const long long other = key[static_cast<std::size_t>(before)];
            // Stops at the first earlier entry with a smaller key, or an equal key and smaller
            // task; keys {5,3,5} for tasks 0..2 turn [0,1,2] into [1,0,2].
            if (other < value || (other == value && before < task)) break;
            order[at] = before;
        }
        order[at] = task;
    }
}

long long ThetaLambdaTree::EctWithout(int task) const {
    // The empty leaf combined with its siblings on the way up, as Combine does with the Theta
    // parts.
    auto node = static_cast<std::size_t>(m_leafOf[static_cast<std::size_t>(task)]);
    long long ect = kNone;
    long long sumP = 0;
    for (; node > 1; node /= 2) {
        const Node& sibling = m_nodes[node ^ 1];
        // An even node is a left child, so its sibling is the right part: ect = max(right ect,
        // ours + right sumP). As a right child the result is max(ours, left ect + our sumP), and
        // sumP holds the durations below the current node.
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
    // Only the Theta half of each ancestor is recomputed here; the Bar fields and responsibles
    // keep whatever Clear left.
    if (m_thetaOnly) {
        leaf.sumP = state == State::Theta ? (*m_duration)[t] : 0;
        leaf.ect = state == State::Theta ? (*m_est)[t] + (*m_duration)[t] : kNone;
        // On size_t the root 1 halves to 0, which ends the loop.
        for (node /= 2; node >= 1; node /= 2) {
            const Node& l = m_nodes[2 * node];
            const Node& r = m_nodes[2 * node + 1];
            Node& v = m_nodes[node];
            v.sumP = l.sumP + r.sumP;
            v.ect = std::max(r.ect, l.ect + r.sumP);
        }
        return;
    }
    switch (state) {
    case State::Out:
        leaf = Node{};
        break;
    case State::Theta:
        leaf.sumP = leaf.sumPBar = (*m_duration)[t];
        leaf.ect = leaf.ectBar = (*m_est)[t] + (*m_duration)[t];
        leaf.responsibleP = leaf.responsibleEct = -1;
        break;
    // A gray task counts only in the Bar values and names itself, so Combine can report which
    // Lambda task gives EctBar.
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
