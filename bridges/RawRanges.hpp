#pragma once
// The bounds of the integer expressions of a raw problem, computed from its variables' domains
// with the arithmetic every road shares (platform/IntArithmetic.hpp). Integer arithmetic is
// exact on every road while its values stay within the 64-bit integers; a problem with an
// expression whose values can pass them is refused by every road alike, naming it at its line,
// instead of being given a meaning by one road and another by the next.

#include "bridges/TranslationError.hpp"
#include "language/raw/RawCSP.hpp"

#include <unordered_map>

namespace TavBridges {

// The refusal of an expression whose values can pass the 64-bit integers, as every road words it
// ("Integer overflow: the values of ... can pass the 64-bit integers").
TranslationError IntegerOverflow(const TavLanguage::RawExpr& expr);

class RawRanges {
public:
    struct Bounds {
        long long lo = 0;
        long long hi = 0;
    };

    // The problem is kept by reference and must outlive this.
    explicit RawRanges(const TavLanguage::RawCSP& problem) : m_problem(problem) {}

    // Throws TranslationError at the entry's line, naming the first integer expression of the
    // problem's constraints, soft constraints or objective whose values can pass the 64-bit
    // integers ("Integer overflow: ...").
    static void RefuseOverflow(const TavLanguage::RawCSP& problem);

    // The bounds of an integer expression (a constraint used as a value is 0 or 1; a set or a
    // string expression, and a list, have [0, 0]), after those of every expression below it;
    // throws TranslationError as RefuseOverflow for the first one that passes the 64-bit
    // integers. An expression without a value anywhere (a zero divisor only) has [0, 0].
    Bounds Of(const TavLanguage::RawExpr& expr);

private:
    // Of for a node reached through `handles` temporary handles of the walk (which its count
    // includes); `readAgain` for the elements of a list, which the operator over the list reads
    // a second time.
    Bounds OfHeld(const TavLanguage::RawExpr& expr, int handles, bool readAgain);
    Bounds Compute(const TavLanguage::RawExpr& expr);
    Bounds OfVariable(const TavLanguage::RawExpr& var);

    const TavLanguage::RawCSP& m_problem;
    // Bounds of the operators, constraints, lists and integer variables held by more than one
    // owner (a variable, a named expression used twice) and of the elements of lists, so that
    // none is walked again. A node held once elsewhere is computed where it stands: hashing
    // every node costs about a quarter more on the queens' pairwise differences
    // (bench/bridges: BM_RangesQueens).
    std::unordered_map<const TavLanguage::RawExpr*, Bounds> m_shared;
};

} // namespace TavBridges
