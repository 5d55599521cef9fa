#pragma once
// The Theta-Lambda tree of the unary resource's filtering (Vilim, "O(n log n) filtering
// algorithms for unary resource constraint", 2004, and his thesis, 2007): tasks sit in leaves
// ordered by earliest start; a task is in Theta (white), in Lambda (gray) or in neither, and the
// root gives in O(1), after an O(log n) update per change, the earliest completion time of Theta
// and the largest one of Theta with one task of Lambda added, with that task.
// Invariant: every inner node holds the combination of its two children (only their Theta parts
// while the tree keeps Theta alone); an empty leaf holds no duration and the completion time
// kNone.

#include <algorithm>
#include <vector>

namespace GFCLib {

class ThetaLambdaTree {
public:
    // Below any completion time.
    static constexpr long long kNone = -(1LL << 62);

    // Empties the tree, its leaves in the order byEst (tasks 0 .. n-1 by earliest start, ties
    // by task: SortTasks over earliestStart); durations must not be negative. The tree reads the
    // vectors until the next reset: they must stay as they are (and alive) until then.
    void Reset(const std::vector<long long>& earliestStart, const std::vector<long long>& duration,
               const std::vector<int>& byEst) {
        Prepare(earliestStart, duration, byEst, false);
        Clear();
    }
    // As Reset, for a run that only puts tasks into Theta and reads Theta: the updates then
    // skip Lambda's half of each node (most of an update's work).
    void ResetThetaOnly(const std::vector<long long>& earliestStart, const std::vector<long long>& duration,
                        const std::vector<int>& byEst) {
        Prepare(earliestStart, duration, byEst, true);
        Clear();
    }
    // As Reset, then every task in Theta, built bottom-up in O(n).
    void ResetAllTheta(const std::vector<long long>& earliestStart, const std::vector<long long>& duration,
                       const std::vector<int>& byEst);
    // order := the tasks 0 .. size(order) - 1 by key, ties by task (order and key of one size).
    // order must hold those tasks in some order already: callers keep it from their last call,
    // when it is mostly still right, so that the insertion sort here costs about one comparison
    // a task.
    static void SortTasks(std::vector<int>& order, const std::vector<long long>& key);
    // Puts task into Theta, into Lambda, or out of both (not Lambda while the tree keeps Theta
    // alone).
    void AddTheta(int task) { SetLeaf(task, State::Theta); }
    void MoveToLambda(int task) { SetLeaf(task, State::Lambda); }
    void Remove(int task) { SetLeaf(task, State::Out); }
    bool InTheta(int task) const { return m_state[static_cast<std::size_t>(task)] == State::Theta; }
    // The earliest completion time of the tasks in Theta (kNone when Theta is empty).
    long long Ect() const { return m_nodes[1].ect; }
    // The earliest completion time of Theta without task (a task of Theta), as Remove(task)
    // would make it, read along the task's path without changing the tree.
    long long EctWithout(int task) const;
    // The largest earliest completion time of Theta with at most one task of Lambda.
    long long EctBar() const { return m_nodes[1].ectBar; }
    // The task of Lambda that EctBar takes, or -1 when it takes none.
    int Responsible() const { return m_nodes[1].responsibleEct; }

private:
    enum class State : unsigned char { Out, Theta, Lambda };
    struct Node {
        long long sumP = 0;
        long long ect = kNone;
        long long sumPBar = 0;
        long long ectBar = kNone;
        int responsibleP = -1; // the task of Lambda in sumPBar, or -1
        int responsibleEct = -1;
    };
    // The leaves' places and sizes for a reset; the nodes' values are left to the caller.
    void Prepare(const std::vector<long long>& earliestStart, const std::vector<long long>& duration,
                 const std::vector<int>& byEst, bool thetaOnly);
    // Every node of a task's path or above made empty (the padding leaves stay empty: nothing
    // writes them).
    void Clear();
    void SetLeaf(int task, State state);
    // Inline: the updates of a leaf's ancestors are most of the rules' work.
    void Combine(std::size_t node) {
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

    std::size_t m_leaves = 1;  // a power of two, at least the number of tasks
    std::size_t m_tasks = 0;   // the number of tasks
    bool m_thetaOnly = false;  // Lambda's parts of the nodes are not kept
    std::vector<Node> m_nodes; // 1 is the root, node k has children 2k and 2k + 1
    std::vector<int> m_leafOf; // by task
    std::vector<State> m_state;
    const std::vector<long long>* m_est = nullptr; // the caller's, by task
    const std::vector<long long>* m_duration = nullptr;
};

} // namespace GFCLib
