#pragma once
// base to the power of exponent, exact (Platform::IntPower: a negative exponent gives the real
// power truncated toward zero; 0 has no power below 0). The exponent is not an argument of the
// graph (it is a constant in every model the builders make); bounds use its value at
// construction, and a power that could pass the 64-bit integers is refused there (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntUnaryOp.hpp"

#include <ostream>

namespace GLSLib {

class Power : public IntUnaryOp {
public:
    Power(IntObj* base, IntObj* exponent);
    std::string GetName() const override { return "Power"; }
    // Both operands, as written: the exponent is no argument of the graph.
    std::ostream& Print(std::ostream& os) const override {
        return os << GetName() << "(" << *m_arg << "," << *m_exponent << ")";
    }
    bool IsArithmetic() override { return true; }
    IntResult Value() const override {
        const IntResult base = m_arg->Value();
        const IntResult exponent = m_exponent->Value();
        if (!base || !exponent) return std::nullopt;
        return Apply(*base, *exponent);
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }
    IntObj* GetExponent() const { return m_exponent; }

    // base to the power of exponent; undefined for 0 to a negative power and past the 64-bit
    // integers.
    static IntResult Apply(std::int64_t base, std::int64_t exponent);

private:
    std::int64_t m_upper;
    std::int64_t m_lower;
    IntObj* m_exponent;
};

} // namespace GLSLib
