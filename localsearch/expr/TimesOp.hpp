#pragma once
// a x b, exact. Bounds fixed at construction from the operands' extreme candidates; a product
// that could pass the 64-bit integers is refused there (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntBinOp.hpp"

#include <vector>

namespace GLSLib {

class TimesOp : public IntBinOp {
public:
    TimesOp(IntObj* a, IntObj* b);
    std::string GetName() const override { return "*"; }
    bool IsArithmetic() override { return true; }
    IntResult Value() const override { return ExactMul(m_left->Value(), m_right->Value()); }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }
    // Entry 0 times entry 1 (both required).
    virtual IntResult Apply(const std::vector<std::int64_t>& values) const {
        return ExactMul(values.at(0), values.at(1));
    }

private:
    std::int64_t m_upper;
    std::int64_t m_lower;
};

} // namespace GLSLib
