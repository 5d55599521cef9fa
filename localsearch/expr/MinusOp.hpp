#pragma once
// a - b, exact. A difference that could pass the 64-bit integers is refused at construction
// (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntBinOp.hpp"

#include <vector>

namespace GLSLib {

class MinusOp : public IntBinOp {
public:
    MinusOp(IntObj* a, IntObj* b);
    std::string GetName() const override { return "-"; }
    bool IsArithmetic() override { return true; }
    IntResult Value() const override { return ExactSub(m_left->Value(), m_right->Value()); }
    std::int64_t GetMin() const override { return m_left->GetMin() - m_right->GetMax(); }
    std::int64_t GetMax() const override { return m_left->GetMax() - m_right->GetMin(); }
    // Entry 0 minus entry 1 (both required).
    virtual IntResult Apply(const std::vector<std::int64_t>& values) const {
        return ExactSub(values.at(0), values.at(1));
    }
};

} // namespace GLSLib
