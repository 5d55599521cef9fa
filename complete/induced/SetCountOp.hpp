#pragma once
// The induced variable "how many of the sets s_1..s_n hold at least one of the counted values".
// A set is surely counted once its required part holds a counted value, never once its possible
// part holds none. Propagation keeps the count between the sure and the possible sets and, when
// the count is reached, takes the counted values out of the sets still open; when every open set
// must be counted, one that can still take a single counted value takes it.

#include "complete/induced/InducedIntVar.hpp"

namespace GFCLib {

class SetVar;

class SetCountOp : public InducedIntVar {
public:
    // The list holds set variables and set values; throws Platform::InternalError for anything
    // else.
    template <typename T> SetCountOp(const std::vector<T*>& list, const std::vector<Value>& values) {
        InitCount(std::vector<CPObject*>(list.begin(), list.end()), values);
    }
    void PrintExpr(std::ostream& os) const override;
    bool Holds() const override;
    bool Propagate() override;
    // Any change of a set's bounds may settle it; the count acts on its own bounds.
    DomainEvent WakeOn(const Variable* v) const override {
        return v == this ? DomainEvent::Bounds : DomainEvent::Values;
    }

private:
    enum class Share { Never, Maybe, Surely };
    // A set variable of the list, with the positions of the counted values in its universe.
    struct Operand {
        SetVar* set;
        std::vector<int> positions;
    };
    void InitCount(const std::vector<CPObject*>& list, const std::vector<Value>& values);
    bool HoldsCounted(const Value& set) const;
    Share ShareOf(const Operand& o) const;

    std::vector<CPObject*> m_operands;
    std::vector<Value> m_values; // distinct
    std::vector<Operand> m_sets; // the operands that are variables, in list order
    int m_constants = 0;         // constant sets that hold a counted value
};

} // namespace GFCLib
