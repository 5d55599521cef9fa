#pragma once
// Base of the constraints over exactly two arguments. For the comparisons it reads integer
// arguments (integer variables and integer constants) by their bounds.

#include "complete/Constraint.hpp"
#include "complete/IntVar.hpp"

namespace GFCLib {

class BinaryConstraint : public Constraint {
public:
    BinaryConstraint() = default;
    BinaryConstraint(CPObject* a, CPObject* b) { SetArgs(a, b); }
    // The arguments become (a, b), replacing any earlier ones.
    void SetArgs(CPObject* a, CPObject* b);
    virtual int Arity() const { return 2; }
    // The integer comparisons, each read by its arguments' bounds.
    enum class Relation : unsigned char { Equal, NotEqual, Less, LessEqual };
    // True when both arguments are integers (variables or constants).
    bool BothIntegers() const { return m_sides[0].integer && m_sides[1].integer; }
    // With BothIntegers: whether the bounds make "first argument <relation> second" sure or
    // impossible (the comparisons' Entailment, and a reified comparison's, which reads it
    // without a virtual call).
    [[gnu::always_inline]] Truth BoundsTruth(Relation relation) const {
        if (relation == Relation::Less) return Ordered(0, 1, 1);
        if (relation == Relation::LessEqual) return Ordered(0, 1, 0);
        long long lo0 = 0, hi0 = 0, lo1 = 0, hi1 = 0;
        Bounds(0, lo0, hi0);
        Bounds(1, lo1, hi1);
        const bool equal = relation == Relation::Equal;
        if (hi0 < lo1 || hi1 < lo0) return equal ? Truth::False : Truth::True;
        if (lo0 == hi0 && lo1 == hi1) return (lo0 == lo1) == equal ? Truth::True : Truth::False;
        return Truth::Unknown;
    }

protected:
    CPObject* A() const { return m_args[0]; }
    CPObject* B() const { return m_args[1]; }
    // The argument opposite to m_vars[i].
    CPObject* Other(int i) const {
        return m_args[static_cast<std::size_t>(1 - m_argIndex[static_cast<std::size_t>(i)])];
    }
    // True when m_vars[i] is the first argument.
    bool IsFirst(int i) const { return m_argIndex[static_cast<std::size_t>(i)] == 0; }
    // With BothIntegers: the bounds of argument k (0 or 1), a bound variable's value. Read for
    // every reified comparison at every wake: inline.
    long long Low(int k) const {
        const Side& side = m_sides[k];
        return side.var != nullptr ? side.var->MinInt() : side.constant;
    }
    long long High(int k) const {
        const Side& side = m_sides[k];
        return side.var != nullptr ? side.var->MaxInt() : side.constant;
    }
    // Both bounds of argument k in one read of its state.
    void Bounds(int k, long long& lo, long long& hi) const {
        const Side& side = m_sides[k];
        if (side.var == nullptr) {
            lo = hi = side.constant;
        } else if (side.var->IsInstantiated()) {
            lo = hi = side.var->GetInt();
        } else {
            lo = side.var->MinInt();
            hi = side.var->MaxInt();
        }
    }
    // With BothIntegers: narrows the variables among the arguments to the bounds under which
    // a + gap <= b can hold; false when it cannot.
    [[nodiscard]] bool KeepOrdered(int a, int b, long long gap);
    // With BothIntegers: whether the bounds make a + gap <= b sure or impossible.
    Truth Ordered(int a, int b, long long gap) const {
        if (High(a) + gap <= Low(b)) return Truth::True;
        if (Low(a) + gap > High(b)) return Truth::False;
        return Truth::Unknown;
    }
    // The integer variable of argument k, or null.
    IntVar* IntVarAt(int k) const { return m_sides[static_cast<std::size_t>(k)].var; }

private:
    // An argument as an integer: a variable, or a constant's value.
    struct Side {
        bool integer = false;
        IntVar* var = nullptr;
        long long constant = 0;
    };
    Side m_sides[2];
};

} // namespace GFCLib
