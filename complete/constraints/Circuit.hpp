#pragma once
// The arguments x_0..x_{n-1} are successors (0-based) forming one circuit through all n nodes.
// Forward checking keeps successors different and closes no circuit shorter than n; a successor
// left with one value by propagation counts as chosen, and wakes it.

#include "complete/GeneralConstraint.hpp"

namespace GFCLib {

class IntVar;

class Circuit : public GeneralConstraint {
public:
    Circuit() = default;
    template <typename T> explicit Circuit(const std::vector<T*>& list) { AddArgs(list); }
    const char* GetName() const override { return "Circuit"; }
    bool IsSatisfied() const override;
    void Attach() override;
    // Successors keep 0 .. n-1 without themselves.
    bool Preprocess() override;
    // Forward checks while any argument is unbound.
    ConstraintTraits Traits() const override { return {.forwardChecksUntilBound = true}; }
    bool ForwardCheck() override;
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Fixed;
    }
    bool Propagate() override { return ForwardCheck(); }

private:
    // Scratch of ForwardCheck, by node.
    std::vector<int> m_next;
    std::vector<int> m_previous;
    std::vector<int> m_taken;       // the successors chosen
    std::vector<IntVar*> m_intArgs; // the arguments as integer variables (null: not one)
};

} // namespace GFCLib
