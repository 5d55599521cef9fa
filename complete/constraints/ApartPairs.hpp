#pragma once
// Operations kept apart two by two: starts[k] lasting durations[k], and for every two of them
// a + da <= b or b + db <= a, filtered exactly as NoOverlap filters one pair. What the NoOverlap
// constraints of a unary resource's pairs say, in one constraint: a run re-checks the pairs of
// the starts whose bounds (or value) differ from when their pairs were last checked, and one
// change wakes one constraint instead of one per pair.

#include "complete/GeneralConstraint.hpp"

#include <iosfwd>
#include <vector>

namespace GFCLib {

class IntVar;

class ApartPairs : public GeneralConstraint {
public:
    // Over distinct integer variables; throws Platform::InternalError when the sizes differ or
    // a start is null or given twice.
    ApartPairs(const std::vector<IntVar*>& starts, const std::vector<long long>& durations);
    const char* GetName() const override { return "ApartPairs"; }
    // "ApartPairs(s1:d1,s2:d2,...)".
    void Print(std::ostream& os) const override;
    // True when no two bound operations overlap.
    bool IsSatisfied() const override;
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Bounds;
    }
    ConstraintTraits Traits() const override { return {.propagatesOnLabelling = true}; }
    bool Propagate() override;
    bool ForwardCheck() override { return Propagate(); }
    // Start i keeps the values every other start leaves room for.
    bool FilterArg(int i) override;
    bool ReadsBoundsOnly(int i) const override {
        (void)i;
        return true;
    }

private:
    // Notes start k as moved (once until its pairs are checked).
    void Note(std::size_t k);

    std::vector<IntVar*> m_starts;
    std::vector<long long> m_durations;
    long long m_longest = 0; // the longest duration
    // The starts whose pairs wait to be checked in this run, and a flag for each.
    std::vector<std::size_t> m_moved;
    std::vector<char> m_isMoved;
    // Each start's bounds in the run.
    std::vector<long long> m_min;
    std::vector<long long> m_max;
    // Each start's bounds when its pairs were last checked (none at first). Undone levels
    // leave them behind, which only costs a check too many.
    std::vector<long long> m_seenMin;
    std::vector<long long> m_seenMax;
    // Scratch of the test for entailment: each start's latest completion, and the starts by
    // earliest start (kept from run to run).
    std::vector<long long> m_seenEnd;
    std::vector<int> m_byMin;
};

} // namespace GFCLib
