#pragma once
// |x|, exact; bounds from the operand's at each call (the operand's bounds are within the
// 64-bit integers, which hold their magnitudes too).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntUnaryOp.hpp"

namespace GLSLib {

class AbsOp : public IntUnaryOp {
public:
    explicit AbsOp(IntObj* x) : IntUnaryOp(x) {}
    std::string GetName() const override { return "Abs"; }
    bool IsArithmetic() override { return true; }
    IntResult Value() const override { return ExactAbs(m_arg->Value()); }
    std::int64_t GetMin() const override {
        const std::int64_t lo = m_arg->GetMin(), hi = m_arg->GetMax();
        if (hi <= 0) return -hi;
        return lo > 0 ? lo : 0;
    }
    std::int64_t GetMax() const override {
        const std::int64_t a = m_arg->GetMin() < 0 ? -m_arg->GetMin() : m_arg->GetMin();
        const std::int64_t b = m_arg->GetMax() < 0 ? -m_arg->GetMax() : m_arg->GetMax();
        return a > b ? a : b;
    }
};

} // namespace GLSLib
