#pragma once
// The smallest or the largest argument value (the other end of the int range for none), with
// bounds fixed at construction. `Pick` is std::less<std::int64_t> for the smallest,
// std::greater<std::int64_t> for the largest.

#include "localsearch/IntNaryOp.hpp"

#include <climits>
#include <cstdint>

namespace GLSLib {

template <class Pick> class ExtremeOp : public IntNaryOp {
public:
    explicit ExtremeOp(const std::vector<IntObj*>& args) : IntNaryOp(args), m_lower(None()), m_upper(None()) {
        for (std::size_t i = 0; i < m_args.size(); ++i) {
            m_lower = i == 0 ? m_args[i]->GetMin() : Better(m_lower, m_args[i]->GetMin());
            m_upper = i == 0 ? m_args[i]->GetMax() : Better(m_upper, m_args[i]->GetMax());
        }
    }
    // Undefined while an argument is undefined. The first argument's value starts it, so that
    // a value past the int range is not lost to the start value of none.
    IntResult Value() const override {
        std::int64_t value = None();
        for (std::size_t i = 0; i < m_args.size(); ++i) {
            const IntResult v = m_args[i]->Value();
            if (!v) return std::nullopt;
            value = i == 0 ? *v : Better(value, *v);
        }
        return value;
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }

private:
    static std::int64_t Better(std::int64_t a, std::int64_t b) { return Pick()(b, a) ? b : a; }
    // The value of no arguments: the end of the int range that every value of a variable beats.
    static std::int64_t None() { return Pick()(0, 1) ? Platform::kLeastOfNone : Platform::kLargestOfNone; }

    std::int64_t m_lower;
    std::int64_t m_upper;
};

} // namespace GLSLib
