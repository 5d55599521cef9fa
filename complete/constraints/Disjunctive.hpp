#pragma once
// Operations that use one machine, one at a time: operation k starts at starts[k] and lasts
// durations[k] (> 0), and no two of them overlap (a unary resource). What the pairwise
// disjunctions (a + da <= b) or (b + db <= a) of a job or a machine say together, so that a
// window too small for the sum of its operations' durations fails at once and an operation that
// must come after a set of others starts after their completion.
// Propagation by the operations' bounds, after Vilim's Theta-Lambda tree algorithms (2004, 2007):
// overload checking and edge finding, detectable precedences, not-first and not-last, each both
// ways, until nothing changes. It is sound only (no other domain reasoning): the disjunctions
// stay what decides a solution.

#include "complete/GeneralConstraint.hpp"
#include "complete/ThetaLambdaTree.hpp"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace GFCLib {

class IntVar;

class Disjunctive : public GeneralConstraint {
public:
    // The operations over distinct integer variables; throws Platform::InternalError when the
    // sizes differ, a start is null or given twice, or a duration is not positive.
    Disjunctive(const std::vector<IntVar*>& starts, const std::vector<long long>& durations);
    const char* GetName() const override { return "Disjunctive"; }
    // "Disjunctive(s1:d1,s2:d2,...)".
    void Print(std::ostream& os) const override;
    // True when no two bound operations overlap.
    bool IsSatisfied() const override;
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Bounds;
    }
    bool Propagate() override;
    bool ReadsBoundsOnly(int i) const override {
        (void)i;
        return true;
    }
    // Its rules pass over every operation several times: it reads what the pairwise
    // constraints narrowed once they are done.
    // A labelling moves a start's bounds without a domain change: it propagates.
    ConstraintTraits Traits() const override { return {.propagatesOnLabelling = true, .runsLast = true}; }
    const std::vector<IntVar*>& GetStarts() const { return m_starts; }
    const std::vector<long long>& GetDurations() const { return m_durations; }

private:
    // The rules over the tasks read as they stand now (mirrored: in reversed time, where the
    // latest completion becomes the earliest start), each narrowing the starts; false when the
    // operations cannot fit. changed is set when a domain narrowed.
    [[nodiscard]] bool EdgeFinding(bool mirrored, bool& changed);
    [[nodiscard]] bool DetectablePrecedences(bool mirrored, bool& changed);
    [[nodiscard]] bool NotLast(bool mirrored, bool& changed);
    // Reads every task's earliest start and latest completion as they stand into m_lo, m_hi.
    void ReadBounds();
    // m_est, m_lct := the bounds read by ReadBounds, in the frame of the next rule.
    void Load(bool mirrored);
    // In the frame read by Load: task k starts at value or later (raise), or completes by value
    // (else); false when its start has no value left.
    [[nodiscard]] bool Tighten(std::size_t k, bool raise, long long value, bool mirrored, bool& changed);

    // The tasks in the orders the rules walk them, per frame (real time, reversed time), kept
    // from run to run: the bounds move little between two runs, so that sorting them again
    // costs about one comparison a task.
    struct Orders {
        std::vector<int> byEst;
        std::vector<int> byLct;
        std::vector<int> byLst;
        std::vector<int> byEct;
        // The m_version each was last sorted at.
        std::uint64_t estAt = 0;
        std::uint64_t lctAt = 0;
        std::uint64_t lstAt = 0;
        std::uint64_t ectAt = 0;
    };
    // Sorts order by key unless it was sorted since the bounds last changed.
    void Sort(std::vector<int>& order, std::uint64_t& sortedAt, const std::vector<long long>& key) const {
        if (sortedAt == m_version) return;
        ThetaLambdaTree::SortTasks(order, key);
        sortedAt = m_version;
    }

    std::vector<IntVar*> m_starts;
    std::vector<long long> m_durations;
    // The bounds of the run: earliest start and latest completion in real time, by task.
    std::vector<long long> m_lo;
    std::vector<long long> m_hi;
    // Scratch of the rules, by task.
    std::vector<long long> m_est;
    std::vector<long long> m_lct;
    std::vector<long long> m_key;
    std::vector<long long> m_bound;
    Orders m_orders[2];
    std::uint64_t m_version = 0; // moves on whenever m_lo or m_hi change
    ThetaLambdaTree m_tree;
};

} // namespace GFCLib
