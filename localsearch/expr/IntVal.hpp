#pragma once
// An integer constant (any 64-bit integer but -2^63, which no arithmetic here gives).

#include "localsearch/IntObj.hpp"

namespace GLSLib {

class IntVal : public IntObj {
public:
    explicit IntVal(std::int64_t value) : m_value(value) {}
    // Writes the value.
    std::ostream& Print(std::ostream& os) const override { return os << m_value; }
    // A constant has no arguments: throws Platform::InternalError.
    ExprObj* GetArg(int i) const override;
    unsigned NumArgs() const override { return 0; }
    IntResult Value() const override { return m_value; }
    // The constant (never undefined).
    std::int64_t GetValue() const { return m_value; }
    std::int64_t GetMin() const override { return m_value; }
    std::int64_t GetMax() const override { return m_value; }
    // The constant, whatever the index, and the size of its one-value domain.
    virtual std::int64_t ValueAt(int) const { return m_value; }
    virtual int DomainSize() const { return 1; }

private:
    std::int64_t m_value;
};

} // namespace GLSLib
