#pragma once
// a % b, remainder with the sign of a; b = 0 is undefined. Bounds fixed at construction: the
// exact smallest and largest remainder over the operands' ranges.

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntBinOp.hpp"

#include <cstdint>
#include <utility>

namespace GLSLib {

class ModOp : public IntBinOp {
public:
    ModOp(IntObj* a, IntObj* b);
    std::string GetName() const override { return "%"; }
    bool IsArithmetic() override { return true; }
    // Undefined when b is 0.
    IntResult Value() const override {
        const IntResult b = m_right->Value();
        const IntResult a = m_left->Value();
        if (!a || !b) return std::nullopt;
        return Checked(Platform::CheckedMod(*a, *b));
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }

    // Smallest and largest p % q over p in aMin..aMax and q != 0 in bMin..bMax; both
    // 2147483647 when b's range is 0..0; (2147483647, -2147483648) when there is no pair.
    // Works per block of equal quotients, so it costs O(sqrt(range)), not the product; past
    // the int range, where that is too slow, the remainder's bound by the dividend and the
    // divisor instead.
    static std::pair<std::int64_t, std::int64_t> Bounds(std::int64_t aMin, std::int64_t aMax,
                                                        std::int64_t bMin, std::int64_t bMax);

private:
    std::int64_t m_upper;
    std::int64_t m_lower;
};

} // namespace GLSLib
