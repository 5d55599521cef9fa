#pragma once
// The sum of the arguments, cached (exactly, in 64 bits) and updated by difference when one
// argument changes. Undefined while any argument is undefined. A sum whose bounds could pass
// the 64-bit integers is refused at construction (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntNaryOp.hpp"
#include "localsearch/expr/ArgumentCache.hpp"

namespace GLSLib {

class Sum : public IntNaryOp {
public:
    explicit Sum(const std::vector<IntObj*>& args);
    std::string GetName() const override { return "Sum"; }
    bool IsArithmetic() override { return true; }
    // Initialises the arguments, then rebuilds the cache and the bounds.
    void Initialise() override;
    // Argument position now has value: updates the sum, then tells the dependents if the
    // sum changed.
    void Update(int position, std::int64_t value) override;
    void UpdateUndefined(int position) override;
    // Undefined while an argument is undefined.
    IntResult Value() const override {
        if (m_cache.AnyUndefined()) return std::nullopt;
        return m_sum;
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }

private:
    void Rebuild();

    std::int64_t m_upper = 0;
    std::int64_t m_lower = 0;
    std::int64_t m_sum = 0;
    ArgumentCache m_cache;
};

} // namespace GLSLib
