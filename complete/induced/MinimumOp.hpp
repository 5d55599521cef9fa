#pragma once
// The induced variable min(x_1, ..., x_n) (with isMax: max). Propagation keeps the result within
// [min of minima, min of maxima], every operand at or above the result's minimum, and the one
// operand that alone can still reach down to the result's maximum at or below it (bounds
// consistency; the same mirrored for max).

#include "complete/induced/InducedIntVar.hpp"

namespace GFCLib {

class MinimumOp : public InducedIntVar {
public:
    template <typename T> explicit MinimumOp(const std::vector<T*>& list) {
        InitList(std::vector<CPObject*>(list.begin(), list.end()), false);
    }
    void PrintExpr(std::ostream& os) const override;
    bool Holds() const override;
    bool Propagate() override;
    DomainEvent WakeOn(const Variable* v) const override {
        (void)v;
        return DomainEvent::Bounds;
    }
    bool ReadsOperandBoundsOnly(const Variable* v) const override {
        (void)v;
        return true;
    }

protected:
    MinimumOp() = default;
    void InitList(const std::vector<CPObject*>& list, bool isMax);

    std::vector<CPObject*> m_operands;
    std::vector<IntVar*> m_operandVars;
    std::vector<long long> m_constants; // the value of each constant operand (0 for variables)
    bool m_isMax = false;
};

} // namespace GFCLib
