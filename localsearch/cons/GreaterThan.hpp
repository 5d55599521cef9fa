#pragma once
// a > b; distance 0 when it holds, else b - a + 1 (exact, then as a double: at least 1).

#include "localsearch/BinArithIntCon.hpp"

#include <cstdint>

namespace GLSLib {

class GreaterThan : public BinArithIntCon {
public:
    GreaterThan(IntObj* a, IntObj* b) : BinArithIntCon(a, b) {}
    std::string GetName() const override { return ">"; }
    DistanceResult GetDistance() const override {
        const IntResult left = m_left->Value();
        const IntResult right = m_right->Value();
        if (!left || !right) return std::nullopt;
        const __int128 a = *left, b = *right;
        return a > b ? 0.0 : static_cast<double>(b - a + 1);
    }
};

} // namespace GLSLib
