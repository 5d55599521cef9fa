#pragma once
// a / b, quotient truncated toward zero; b = 0 is undefined. Bounds fixed at construction
// from the operands' extreme candidates (divisor candidates 0 skipped; 2147483647 and
// -2147483648 when the divisor can only be 0).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntBinOp.hpp"

namespace GLSLib {

class DivOp : public IntBinOp {
public:
    DivOp(IntObj* a, IntObj* b);
    std::string GetName() const override { return "/"; }
    bool IsArithmetic() override { return true; }
    // Undefined when b is 0.
    IntResult Value() const override {
        const IntResult b = m_right->Value();
        const IntResult a = m_left->Value();
        if (!a || !b) return std::nullopt;
        return Checked(Platform::CheckedDiv(*a, *b));
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }

private:
    std::int64_t m_upper;
    std::int64_t m_lower;
};

} // namespace GLSLib
