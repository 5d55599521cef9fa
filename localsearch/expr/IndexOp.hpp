#pragma once
// values[index]; an index outside 0..n-1 is undefined. Bounds fixed at construction over the
// entries the index's range can reach.

#include "localsearch/IntUnaryOp.hpp"

#include <cstdint>
#include <vector>

namespace GLSLib {

class IndexOp : public IntUnaryOp {
public:
    IndexOp(IntObj* index, const std::vector<int>& values);
    std::string GetName() const override { return "Index"; }
    bool IsArithmetic() override { return false; }
    // Undefined for an index outside the list.
    IntResult Value() const override {
        const IntResult i = m_arg->Value();
        if (!i || *i < 0 || static_cast<std::uint64_t>(*i) >= m_values.size()) return std::nullopt;
        return m_values[static_cast<std::size_t>(*i)];
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }
    const std::vector<int>& GetValues() const { return m_values; }

private:
    std::int64_t m_upper;
    std::int64_t m_lower;
    std::vector<int> m_values;
};

} // namespace GLSLib
