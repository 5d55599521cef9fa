#pragma once
// The objective: minimise an integer expression. Its violation measures how far the current
// value lies above the best value seen so far in its problem (seen beside an assignment that
// breaks no hard constraint), scaled to the expression's range and weighted by the problem's
// objective weight W.

#include "localsearch/Con.hpp"

namespace GLSLib {

class Minimise : public Con {
public:
    // Throws ModelError when the objective's bounds leave the int range.
    explicit Minimise(IntObj* objective);
    // "Minimise(", the objective, ")" and a new line.
    std::ostream& Print(std::ostream& os) const override;
    // Initialises the objective, then takes its bounds (range 1 when they are equal).
    void Initialise() override;
    ExprObj* GetArg(int) const override { return m_objective; }
    unsigned NumArgs() const override { return 1; }
    bool IsConstraint() const override { return false; }
    std::int64_t GetMin() const override { return m_objective->GetMin(); }
    std::int64_t GetMax() const override { return m_objective->GetMax(); }
    // A NumericFeature on the objective with the current engine.
    Feature* CreateFeature() override;
    // 0.0 when the value is below the best value seen (which it then becomes, when the
    // problem's search stands on a feasible assignment: see ModelValues); otherwise
    // 1000 (v - best) W / range, in wide integers and saturated at 2147483647. An undefined
    // objective has the maximum violation.
    double GetViolation() const override;
    double GetMaxViolation() const override { return 2147483647.0; }
    // Tells every variable under the objective that it belongs to it.
    void Post() override;
    // The objective's current value; 2147483647 when it is undefined.
    virtual int GetObjectiveValue() const;
    // Whether the objective has a value now (an assignment where it has none is no solution).
    bool IsDefined() const { return m_objective->Value().has_value(); }

    // 1000 (value - reference) W / range as a double, 0 when value is not above reference:
    // the violation's measure against a reference other than the best value seen (after
    // Initialise, which takes the bounds).
    double ScaledAbove(int value, int reference) const;
    // The best objective value seen in the objective's problem.
    int BestValue() const;
    // The best objective value seen and the objective weight W of the current problem
    // (CurrentState).
    static int GetBestValue();
    static void SetObjectiveWeight(int weight);
    static int GetObjectiveWeight();

private:
    IntObj* m_objective;
    int m_min = -2147483647 - 1;
    int m_max = 2147483647;
    int m_range = 1;
};

} // namespace GLSLib
