#pragma once
// a + b, exact. A sum that could pass the 64-bit integers is refused at construction
// (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntBinOp.hpp"

#include <vector>

namespace GLSLib {

class PlusOp : public IntBinOp {
public:
    PlusOp(IntObj* a, IntObj* b);
    std::string GetName() const override { return "+"; }
    bool IsArithmetic() override { return true; }
    IntResult Value() const override { return ExactAdd(m_left->Value(), m_right->Value()); }
    std::int64_t GetMin() const override { return m_left->GetMin() + m_right->GetMin(); }
    std::int64_t GetMax() const override { return m_left->GetMax() + m_right->GetMax(); }
    // The sum of all entries.
    virtual IntResult Apply(const std::vector<std::int64_t>& values) const {
        IntResult sum = std::int64_t{0};
        for (std::int64_t v : values)
            sum = ExactAdd(sum, v);
        return sum;
    }
};

} // namespace GLSLib
