#pragma once
// The scalar product of the arguments and the coefficients, cached (exactly, in 128 bits) and
// updated by difference. Undefined while any argument is undefined. One whose terms could sum
// past the 64-bit integers is refused at construction (ModelError).

#include "localsearch/Arithmetic.hpp"
#include "localsearch/IntNaryOp.hpp"
#include "localsearch/expr/ArgumentCache.hpp"

namespace GLSLib {

class ScalProd : public IntNaryOp {
public:
    // Throws ModelError when there are fewer coefficients than arguments.
    ScalProd(const std::vector<IntObj*>& args, const std::vector<int>& coefficients);
    std::string GetName() const override { return "ScalProd"; }
    bool IsArithmetic() override { return true; }
    void Initialise() override;
    void Update(int position, std::int64_t value) override;
    void UpdateUndefined(int position) override;
    // Undefined while an argument is undefined.
    IntResult Value() const override {
        if (m_cache.AnyUndefined()) return std::nullopt;
        return static_cast<std::int64_t>(m_value);
    }
    std::int64_t GetMin() const override { return m_lower; }
    std::int64_t GetMax() const override { return m_upper; }
    // The scalar product computed afresh; undefined as Value.
    virtual IntResult Recompute() const;
    const std::vector<int>& GetCoefficients() const { return m_coefficients; }

private:
    void Rebuild();

    std::int64_t m_upper = 0;
    std::int64_t m_lower = 0;
    std::vector<int> m_coefficients;
    ArgumentCache m_cache;
    __int128 m_value = 0;
};

} // namespace GLSLib
