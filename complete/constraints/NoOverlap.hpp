#pragma once
// x + dx <= y or y + dy <= x over two integer variables and constant gaps: what a disjunction of
// two opposite orderings of one pair becomes (two operations of durations dx and dy that may
// not overlap), with no induced variable for the difference. Each side keeps exactly the values
// that some value of the other side leaves room for, which depends on the other side's bounds
// only: x loses y.max - dx < v < y.min + dy (one stretch of values), and the same for y.

#include "complete/BinaryConstraint.hpp"

#include <iosfwd>

namespace GFCLib {

class IntVar;

class NoOverlap : public BinaryConstraint {
public:
    // Throws Platform::InternalError when x and y are one variable.
    NoOverlap(IntVar* x, IntVar* y, long long dx, long long dy);
    const char* GetName() const override { return "NoOverlap"; }
    // "NoOverlap(x,y,dx,dy)".
    void Print(std::ostream& os) const override;
    bool IsSatisfied() const override;
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Bounds;
    }
    bool Propagate() override;
    bool ReadsBoundsOnly(int i) const override {
        (void)i;
        return true;
    }
    // A labelling moves a side's value without a domain change: it propagates.
    ConstraintTraits Traits() const override { return {.propagatesOnLabelling = true}; }
    bool FilterArg(int i) override;
    bool ForwardCheck() override { return Propagate(); }
    // Its filter is exact against the other side's bounds.
    bool FilterExact(int i) override { return FilterArg(i); }
    Truth Entailment() const override;
    // Neither ordering holds: x + dx > y and y + dy > x, by bounds.
    bool EnforceNegation() override;

    IntVar* GetX() const { return m_x; }
    IntVar* GetY() const { return m_y; }
    long long GetDx() const { return m_dx; }
    long long GetDy() const { return m_dy; }

    // to keeps the values that from leaves room for (to + toGap <= from or from + fromGap <= to):
    // the one stretch strictly between from.max - toGap and from.min + fromGap goes. changed is
    // set when to's domain narrowed; false when it empties (or a bound to lies in the stretch).
    [[nodiscard]] static bool Support(IntVar* to, const IntVar* from, long long toGap, long long fromGap,
                                      bool& changed);

private:
    IntVar* m_x;
    IntVar* m_y;
    long long m_dx;
    long long m_dy;
};

} // namespace GFCLib
