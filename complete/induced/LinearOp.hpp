#pragma once
// The induced variable b + c_1 x_1 + ... + c_n x_n over integer terms: what sums, differences,
// products with a constant, unary minus, Sum and ScalProd become, so that an equation over many
// variables is one variable with one definition. Constant terms fold into b, a variable given
// twice becomes one term, and terms with coefficient 0 are dropped.
// Forward checking narrows the bounds of the result and of every unbound term from the others'
// bounds until nothing changes (bounds consistency of a linear equation); once a single term is
// unbound it filters that term and the result value by value, as the two-operand expressions do.
// Over 0/1 terms of unequal weights, a result left with few values (an equation) keeps the values
// some choice of the open terms still reaches, and each open term the values some such choice
// gives it (subset sums over bit sets, domain consistency for that one equation): bounds alone
// leave every sum between the least and the greatest, most of which no choice reaches.
// A sum beyond the int range is no value by default; a saturating one holds every sum outside
// its saturation range (the int range, or a narrower one when the sums span more values than a
// domain can hold) at the nearest end, so that its upper end stands for every sum at or above
// it: exact wherever the variable is only compared with a constant strictly inside that range.

#include "complete/PointerIndex.hpp"
#include "complete/induced/InducedIntVar.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace GFCLib {

class LinearOp : public InducedIntVar {
public:
    // The terms list[i] * coefficients[i] plus constant (numbers taken as ints); throws
    // Platform::InternalError when the sizes differ or a term is not an integer.
    template <typename T>
    void Init(const std::vector<T*>& list, const std::vector<Value>& coefficients, long long constant = 0) {
        std::vector<long long> c;
        c.reserve(coefficients.size());
        for (const Value& v : coefficients)
            c.push_back(v.GetInt());
        InitTerms(std::vector<CPObject*>(list.begin(), list.end()), c, constant);
    }
    void InitTerms(const std::vector<CPObject*>& operands, const std::vector<long long>& coefficients,
                   long long constant);
    // Sums beyond the int range are held at its nearest end (call before Init or InitTerms).
    void SetSaturating(bool saturating) { SetSaturating(saturating, kMinInt, kMaxInt); }
    // Sums outside lo .. hi (within the int range) are held at its nearest end.
    void SetSaturating(bool saturating, long long lo, long long hi) {
        m_saturating = saturating;
        m_saturationLow = lo;
        m_saturationHigh = hi;
    }
    long long SaturationLow() const { return m_saturationLow; }
    long long SaturationHigh() const { return m_saturationHigh; }
    // True when the sum can leave the int range (the saturation range when saturating) over
    // the terms' domains as they were at Init.
    bool LeavesIntRange() const { return m_leavesIntRange; }

    void PrintExpr(std::ostream& os) const override;
    bool Holds() const override;
    bool Propagate() override;
    // Bounds wake a sum of many terms; a difference of two also reads their holes, and so does
    // one term unless only bounds of the result are read (Settle).
    DomainEvent WakeOn(const Variable* v) const override;
    // One term whose result is read by its bounds only (a term of a sum, of a minimum or a
    // maximum): the holes of the term would only make holes in the result that nobody reads, so
    // both narrow by their bounds from now on. One that nothing reads at all (its readers read
    // its term in its place: see ReadsAsAffine) runs only when its decision variable is
    // labelled, which the search does before it labels this one: it is fixed by then, as it was
    // before. A sum of three terms or more read by its bounds only reads a term max(k, a * x + b)
    // or min(k, a * x + b) that nothing else reads through x as its ClampedView (Rule::Through):
    // a change of x reaches the sum, and the sum narrows x, with no run of the term between; the
    // term itself is then fixed when x is labelled.
    void Settle() override;
    // A long sum keeps its totals on the trail and learns each term's change as it happens, so
    // that a labelling costs it a few steps instead of a walk over every term.
    bool FiltersWakes() const override { return m_hearsChanges; }
    bool IsWokenBy(int i, DomainEvent event) override;
    bool HearsLabelling() const override { return m_hearsChanges; }
    void OnLabelled(const Variable* v, bool labelled) override;
    // Terms read by the last runs of the bounds rule (a measure of the work it did).
    std::int64_t TermsRead() const { return m_termsRead; }
    bool ReadsOperandBoundsOnly(const Variable* v) const override {
        (void)v;
        return m_terms.size() > 2 || m_boundsOnly;
    }

    const std::vector<IntVar*>& GetTerms() const { return m_terms; }
    const std::vector<long long>& GetCoefficients() const { return m_coefficients; }
    long long GetConstant() const { return m_constant; }
    // c * x + b when this is that with c = 1 or -1 (its values are x's, shifted and perhaps
    // mirrored), whatever its range.
    bool ReadsAsUnit(AffineView& view) const;
    // a * x + b when this has one term and its values all lie in the int range (and within 64
    // bits on the way).
    bool ReadsAsAffine(AffineView& view) const override;

protected:
    virtual const char* FunctionName() const { return "Linear"; }

private:
    template <typename Wide> bool PropagateBounds(bool& exactNeeded);
    // PropagateBounds from the kept totals (Rule::Kept).
    bool PropagateKept(bool& lastTerm);
    // Reads every term into the kept totals.
    void Learn();
    // Reads term k again into the kept totals.
    void Refresh(std::size_t k);
    template <typename T> void Keep(T& value, std::uint64_t& stamp, T to);
    // Position of v among the terms, or -1.
    int TermIndex(const Variable* v) const;
    // PropagateBounds over the terms read through (see Settle), in 64 bits.
    bool PropagateThrough();
    // Term i's least and greatest value, read through its piece when it has one.
    void ValueBounds(std::size_t i, long long& lo, long long& hi) const;
    // Keeps term i's value within lo .. hi.
    bool KeepValue(std::size_t i, long long lo, long long hi);
    // PropagateBounds and what follows it for a single term of coefficient 1 or -1 (Rule::View);
    // done is left false when the sums may reach a saturated end (the general rule then runs).
    bool PropagateView(bool& done);
    // Sums of narrow forms stay within 64 bits (Wide = long long); wide ones use 128.
    template <typename Wide> bool FilterLastTerm();
    // Two open terms and few results: each term keeps the values that some value of the other
    // takes to a result still possible, and the result what some pair gives (so that abs(x - y)
    // = d narrows x and y to values d apart).
    bool FilterTwoTerms();
    // Over 0/1 terms (m_zeroOne), with the result's values few: see the header.
    bool FilterReachable();
    // Most weight the open terms of FilterReachable may sum to (bits of its sets).
    static constexpr long long kReachableWeight = 1LL << 14;
    // Most result values FilterReachable starts from.
    static constexpr int kReachableTargets = 8;
    // Most (results x terms' values) FilterTwoTerms walks in one run.
    static constexpr long long kPairLimit = 256;
    // Most results FilterTwoTerms walks from.
    static constexpr long long kFewResults = 2;
    // The value a sum gives: itself, or held at the int range's nearest end when saturating
    // (a sum beyond it is then no value: the caller finds no position for it).
    template <typename W> long long ValueOfSum(W sum) const;

    std::vector<IntVar*> m_terms;          // distinct variables
    std::vector<long long> m_coefficients; // none 0
    long long m_constant = 0;
    // How Propagate narrows, chosen at Init (Through at Settle), each the bounds rule of a linear
    // equation written for its shape:
    enum class Rule : std::uint8_t {
        View,    // one term of coefficient 1 or -1: PropagateView, no sums over terms
        Bounds,  // sums within 64 bits: PropagateBounds<long long>
        Kept,    // kKeptTerms terms or more within 64 bits: PropagateKept from totals on the trail
        Wide,    // sums that may leave the 64-bit range: PropagateBounds in 128 bits
        Through, // clamped terms read through their views: PropagateThrough
    };
    Rule m_rule = Rule::Bounds;
    bool IsWide() const { return m_rule == Rule::Wide; }
    // The kept totals learn each term's change (FiltersWakes, HearsLabelling): fixed at Init,
    // since the search reads both once, and kept on by Through, which no longer reads them.
    bool m_hearsChanges = false;
    bool m_saturating = false;
    long long m_saturationLow = kMinInt;
    long long m_saturationHigh = kMaxInt;
    bool m_leavesIntRange = false;
    // Only the result's bounds are read: one term and the result narrow by their bounds alone
    // (see Settle). Not a rule of its own: it changes what wakes the definition.
    bool m_boundsOnly = false;
    // A term min(k, a * x + b) or max(k, a * x + b): owner null for other terms, and through
    // once the sum reads x in the term's place.
    struct Piece {
        InducedIntVar* owner = nullptr;
        ClampedView clamped;
        bool through = false;
        int index = -1; // x's entry among the definition's variables
    };
    std::vector<Piece> m_pieces; // one per term, or none
    bool m_piecesSettled = false;
    // PropagateThrough's scratch: each term's least and greatest contribution.
    std::vector<long long> m_least;
    std::vector<long long> m_most;
    long long m_initLow = 0; // the sums' range at Init
    long long m_initHigh = 0;
    // Every term's domain lies within 0 .. 1, their weights are not all alike, and every sum
    // lies in the int range: FilterReachable applies.
    bool m_zeroOne = false;
    // FilterReachable's scratch: the sums reachable by the first k open terms, one row of
    // words per k, then the sums that still reach a result; the open terms and their weights.
    std::vector<std::uint64_t> m_reach;
    std::vector<std::uint64_t> m_support;
    std::vector<std::uint64_t> m_next;
    std::vector<int> m_open;
    // FilterTwoTerms's scratch: the results left.
    std::vector<long long> m_results;
    // Positions of the terms by variable, for a long sum.
    PointerIndex m_termIndex;
    // Kept totals of a long narrow sum: each term's bounds as last read, the sums of the least
    // and greatest contributions, the unbound terms, and a width no unbound contribution exceeds;
    // all on the trail, so that undoing a level gives back what its domains had.
    struct Seen {
        int lo = 0;
        int hi = 0;
        std::uint64_t loStamp = 0;
        std::uint64_t hiStamp = 0;
    };
    std::vector<Seen> m_seen;
    int m_known = 0; // the terms have been read (on the trail: a level undone may forget it)
    std::uint64_t m_knownStamp = 0;
    std::int64_t m_keptLo = 0;
    std::int64_t m_keptHi = 0;
    std::int64_t m_keptWidest = 0;
    int m_keptUnbound = 0;
    std::uint64_t m_keptLoStamp = 0;
    std::uint64_t m_keptHiStamp = 0;
    std::uint64_t m_keptWidestStamp = 0;
    std::uint64_t m_keptUnboundStamp = 0;
    int m_labelled = -1; // the term being labelled, whose domain says nothing of it
    std::int64_t m_termsRead = 0;
};

} // namespace GFCLib
