#pragma once
// a = b; distance |b - a| (exact, then as a double).

#include "localsearch/BinArithIntCon.hpp"

#include <cstdint>

namespace GLSLib {

class Equals : public BinArithIntCon {
public:
    Equals(IntObj* a, IntObj* b) : BinArithIntCon(a, b) {}
    std::string GetName() const override { return "="; }
    DistanceResult GetDistance() const override {
        const IntResult a = m_left->Value();
        const IntResult b = m_right->Value();
        if (!a || !b) return std::nullopt;
        const __int128 d = static_cast<__int128>(*b) - *a;
        return static_cast<double>(d < 0 ? -d : d);
    }
    // a != b; true when an operand is undefined.
    bool IsViolated() const override {
        const IntResult a = m_left->Value();
        const IntResult b = m_right->Value();
        return !a || !b || *a != *b;
    }
};

} // namespace GLSLib
