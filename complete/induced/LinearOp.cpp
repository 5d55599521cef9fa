#include "complete/induced/LinearOp.hpp"

#include "complete/Trail.hpp"

#include "platform/FatalError.hpp"
#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <climits>
#include <ostream>

namespace GFCLib {

namespace {
using Int128 = __int128;

// Sums below this size stay exact in 64 bits.
constexpr long long kNarrowLimit = 1LL << 62;
// Terms from which a sum keeps its totals (below, reading them all costs about as much).
constexpr std::size_t kKeptTerms = 8;
// Terms from which a sum finds a term's position by hashing.
constexpr std::size_t kIndexedTerms = 16;
// Bounds passes per forward check at most: a linear equation over large domains can shrink a
// little at each pass for a long time, and stopping early only leaves more values.
constexpr int kMaxRounds = 32;

// The values x may keep (within xLo .. xHi, its bounds on entry) for zLo <= rest + c x <= zHi,
// with rest between the others' sums: the sums less this term's least and greatest
// contributions p and q. A saturated end bounds nothing: every sum beyond it gives that end.
template <typename W>
void TermWindow(W c, W p, W q, W zLo, W zHi, W sumLo, W sumHi, bool openBelow, bool openAbove, W& xLo,
                W& xHi) {
    const W lo = zLo - (sumHi - std::max(p, q));
    const W hi = zHi - (sumLo - std::min(p, q));
    const bool loOpen = c > 0 ? openBelow : openAbove;
    const bool hiOpen = c > 0 ? openAbove : openBelow;
    // Unit coefficients (differences, sums) need no division.
    if (!loOpen)
        xLo = c == 1 ? lo : c == -1 ? -hi : c > 0 ? Platform::CeilDiv<W>(lo, c) : Platform::CeilDiv<W>(hi, c);
    if (!hiOpen)
        xHi = c == 1    ? hi
              : c == -1 ? -lo
              : c > 0   ? Platform::FloorDiv<W>(hi, c)
                        : Platform::FloorDiv<W>(lo, c);
}

template <typename W> long long Clamp(W v) {
    if (v > static_cast<W>(kNarrowLimit)) return kNarrowLimit;
    if (v < -static_cast<W>(kNarrowLimit)) return -kNarrowLimit;
    return static_cast<long long>(v);
}
Int128 Abs(Int128 v) {
    return v < 0 ? -v : v;
}
} // namespace

void LinearOp::InitTerms(const std::vector<CPObject*>& operands, const std::vector<long long>& coefficients,
                         long long constant) {
    if (operands.size() != coefficients.size())
        throw Platform::InternalError("Scalar product with unequal numbers of terms and coefficients");
    Int128 b = constant;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        IntVar* x = CheckIntOperand(operands[i]);
        const long long c = coefficients[i];
        if (x == nullptr) {
            b += static_cast<Int128>(c) * operands[i]->GetValue().GetInt();
            continue;
        }
        const int at = m_termIndex.Insert(x, static_cast<int>(m_terms.size()));
        if (at != static_cast<int>(m_terms.size())) {
            m_coefficients[static_cast<std::size_t>(at)] += c;
        } else {
            m_terms.push_back(x);
            m_coefficients.push_back(c);
        }
    }
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_terms.size(); ++i)
            if (m_coefficients[i] != 0) {
                m_terms[kept] = m_terms[i];
                m_coefficients[kept] = m_coefficients[i];
                ++kept;
            }
        m_terms.resize(kept);
        m_coefficients.resize(kept);
    }
    // Terms whose coefficients cancelled out left: the positions are found again.
    if (m_terms.size() <= kIndexedTerms || m_termIndex.Size() != m_terms.size()) {
        m_termIndex.Clear();
        if (m_terms.size() > kIndexedTerms) {
            m_termIndex.Reserve(m_terms.size());
            for (std::size_t i = 0; i < m_terms.size(); ++i)
                m_termIndex.Insert(m_terms[i], static_cast<int>(i));
        }
    }
    // Any 64-bit constant: one of 2^62 or more makes the sum wide (computed in 128 bits).
    if (b < LLONG_MIN || b > LLONG_MAX) throw Platform::ResourceError("Expression domain too large");
    m_constant = static_cast<long long>(b);
    Int128 lo = b;
    Int128 hi = b;
    Int128 magnitude = Abs(b);
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        const Int128 c = m_coefficients[i];
        const Int128 p = c * m_terms[i]->MinInt();
        const Int128 q = c * m_terms[i]->MaxInt();
        lo += std::min(p, q);
        hi += std::max(p, q);
        magnitude += std::max(Abs(p), Abs(q));
    }
    if (magnitude >= kNarrowLimit)
        m_rule = Rule::Wide;
    else if (m_terms.size() == 1 && (m_coefficients[0] == 1 || m_coefficients[0] == -1))
        m_rule = Rule::View;
    else if (m_terms.size() >= kKeptTerms)
        m_rule = Rule::Kept;
    else
        m_rule = Rule::Bounds;
    m_leavesIntRange = lo < m_saturationLow || hi > m_saturationHigh;
    m_hearsChanges = m_rule == Rule::Kept;
    m_zeroOne = !IsWide() && !m_leavesIntRange && m_terms.size() >= 3;
    long long weight = 0;
    bool unequal = false;
    for (std::size_t i = 0; i < m_terms.size() && m_zeroOne; ++i) {
        const long long c = m_coefficients[i] < 0 ? -m_coefficients[i] : m_coefficients[i];
        m_zeroOne = m_terms[i]->MinInt() >= 0 && m_terms[i]->MaxInt() <= 1;
        unequal = unequal || c != (m_coefficients[0] < 0 ? -m_coefficients[0] : m_coefficients[0]);
        weight += c;
    }
    m_zeroOne = m_zeroOne && unequal && weight <= kReachableWeight;
    if (m_hearsChanges) m_seen.assign(m_terms.size(), Seen{});
    if (m_saturating)
        SetComputedRange(std::clamp<long long>(Clamp(lo), m_saturationLow, m_saturationHigh),
                         std::clamp<long long>(Clamp(hi), m_saturationLow, m_saturationHigh));
    else
        SetComputedRange(Clamp(lo), Clamp(hi));
    m_initLow = Clamp(lo);
    m_initHigh = Clamp(hi);
    // The variables of the terms that may be read through (Settle) join the definition, heard
    // of only once they are.
    std::vector<CPObject*> args(m_terms.begin(), m_terms.end());
    if (!IsWide() && m_terms.size() >= 3) {
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            auto* term = m_terms[i]->IsInduced() ? dynamic_cast<InducedIntVar*>(m_terms[i]) : nullptr;
            ClampedView clamped;
            if (term == nullptr || !term->ReadsAsClamped(clamped)) continue;
            // Made with the first piece: a sum of plain variables has none.
            if (m_pieces.empty()) m_pieces.resize(m_terms.size());
            Piece& piece = m_pieces[i];
            piece.clamped = clamped;
            piece.owner = term;
            piece.index = static_cast<int>(args.size()) + 1;
            args.push_back(piece.clamped.view.x);
        }
    }
    Define(this, args);
}

int LinearOp::TermIndex(const Variable* v) const {
    if (m_terms.size() > kIndexedTerms) return m_termIndex.At(v);
    const auto at = std::find(m_terms.begin(), m_terms.end(), v);
    return at != m_terms.end() ? static_cast<int>(at - m_terms.begin()) : -1;
}

DomainEvent LinearOp::WakeOn(const Variable* v) const {
    // The variables of the pieces wake it until Settle keeps those read through.
    if (v != this && TermIndex(v) < 0) return DomainEvent::Bounds;
    return !m_boundsOnly && (v == this || m_terms.size() <= 2) ? DomainEvent::Values : DomainEvent::Bounds;
}

void LinearOp::PrintExpr(std::ostream& os) const {
    os << FunctionName() << "(";
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        if (i > 0) os << ",";
        m_terms[i]->PrintName(os);
    }
    os << ";";
    for (std::size_t i = 0; i < m_coefficients.size(); ++i)
        os << (i > 0 ? "," : "") << m_coefficients[i];
    if (m_constant != 0) os << ";" << m_constant;
    os << ")";
}

template <typename W> long long LinearOp::ValueOfSum(W sum) const {
    if (m_saturating) {
        if (sum < static_cast<W>(m_saturationLow)) return m_saturationLow;
        if (sum > static_cast<W>(m_saturationHigh)) return m_saturationHigh;
    }
    return Clamp(sum);
}

bool LinearOp::Holds() const {
    Int128 sum = m_constant;
    for (std::size_t i = 0; i < m_terms.size(); ++i)
        sum += static_cast<Int128>(m_coefficients[i]) * m_terms[i]->GetInt();
    return ValueOfSum(sum) == GetInt();
}

bool LinearOp::ReadsAsUnit(AffineView& view) const {
    if (m_terms.size() != 1 || (m_coefficients[0] != 1 && m_coefficients[0] != -1)) return false;
    view = AffineView{m_terms[0], m_coefficients[0], m_constant};
    return true;
}

bool LinearOp::ReadsAsAffine(AffineView& view) const {
    if (m_terms.size() != 1 || IsWide() || m_leavesIntRange) return false;
    view = AffineView{m_terms[0], m_coefficients[0], m_constant};
    return true;
}

void LinearOp::Settle() {
    if (!m_pieces.empty() && !m_piecesSettled) {
        m_piecesSettled = true;
        const bool bounds = ReadOnlyByBounds() &&
                            (!m_saturating || (m_initLow > m_saturationLow && m_initHigh < m_saturationHigh));
        Constraint* definition = GetDefinition();
        for (std::size_t i = 0; i < m_terms.size(); ++i) {
            Piece& piece = m_pieces[i];
            if (piece.owner == nullptr) continue;
            IntVar* x = piece.clamped.view.x;
            // Read by this sum and defined, nothing else.
            if (!bounds || x->IsInduced() || m_terms[i]->GetConstraints().size() != 2) {
                x->SetWake(definition, piece.index, DomainEvent::None);
                continue;
            }
            piece.through = true;
            m_rule = Rule::Through;
            m_terms[i]->SetWake(definition, static_cast<int>(i) + 1, DomainEvent::None);
            piece.owner->ReadThrough();
        }
        return;
    }
    if (m_boundsOnly || m_terms.size() != 1 || !ReadOnlyByBounds()) return;
    m_boundsOnly = true;
    const bool unread = GetConstraints().size() == 1 && !m_terms[0]->IsInduced();
    const DomainEvent wake = unread ? DomainEvent::None : DomainEvent::Bounds;
    SetWake(GetDefinition(), 0, wake);
    m_terms[0]->SetWake(GetDefinition(), 1, wake);
}

bool LinearOp::PropagateView(bool& done) {
    // What PropagateBounds does for one term of coefficient 1 or -1, round by round, without
    // its sums over the terms: the result and the term narrow each other by their bounds.
    IntVar* x = m_terms[0];
    const long long c = m_coefficients[0];
    for (int round = 0;; ++round) {
        const long long xMin = x->MinInt();
        const long long xMax = x->MaxInt();
        const long long lo = (c == 1 ? xMin : -xMax) + m_constant;
        const long long hi = (c == 1 ? xMax : -xMin) + m_constant;
        // A sum at a saturated end stands for every sum beyond it: left to the general rule.
        if (round == 0 && m_saturating && (lo <= m_saturationLow || hi >= m_saturationHigh)) return true;
        done = true;
        if (IsInstantiated()) {
            if (GetInt() < lo || GetInt() > hi) return false;
        } else if (!KeepRange(lo, hi)) {
            return false;
        }
        if (lo == hi) return true;
        const long long zLo = MinInt();
        const long long zHi = MaxInt();
        if (zLo <= lo && zHi >= hi) return FilterLastTerm<long long>();
        const long long xLo = c == 1 ? zLo - m_constant : m_constant - zHi;
        const long long xHi = c == 1 ? zHi - m_constant : m_constant - zLo;
        if (xLo <= xMin && xHi >= xMax) return FilterLastTerm<long long>();
        if (!x->KeepRange(xLo, xHi)) return false;
        if (round + 1 >= kMaxRounds) return FilterLastTerm<long long>();
    }
}

template <typename T> void LinearOp::Keep(T& value, std::uint64_t& stamp, T to) {
    if (value == to) return;
    if (Trail* trail = m_domain.GetTrail(); trail != nullptr) trail->Save(value, stamp);
    value = to;
}

void LinearOp::Refresh(std::size_t k) {
    Seen& seen = m_seen[k];
    const IntVar* x = m_terms[k];
    const int lo = x->MinInt();
    const int hi = x->MaxInt();
    if (lo == seen.lo && hi == seen.hi) return;
    const std::int64_t c = m_coefficients[k];
    const auto least = [c](std::int64_t a, std::int64_t b) { return c > 0 ? c * a : c * b; };
    Keep<std::int64_t>(m_keptLo, m_keptLoStamp, m_keptLo - least(seen.lo, seen.hi) + least(lo, hi));
    Keep<std::int64_t>(m_keptHi, m_keptHiStamp, m_keptHi - least(seen.hi, seen.lo) + least(hi, lo));
    const int unbound = m_keptUnbound - (seen.lo != seen.hi ? 1 : 0) + (lo != hi ? 1 : 0);
    Keep(m_keptUnbound, m_keptUnboundStamp, unbound);
    // Domains only narrow until a level is undone, which brings the width back with them: the
    // kept width grows only while the terms are first read.
    const std::int64_t width = (static_cast<std::int64_t>(hi) - lo) * (c < 0 ? -c : c);
    if (width > m_keptWidest) Keep(m_keptWidest, m_keptWidestStamp, width);
    Keep(seen.lo, seen.loStamp, lo);
    Keep(seen.hi, seen.hiStamp, hi);
}

void LinearOp::Learn() {
    Keep<std::int64_t>(m_keptLo, m_keptLoStamp, m_constant);
    Keep<std::int64_t>(m_keptHi, m_keptHiStamp, m_constant);
    Keep(m_keptUnbound, m_keptUnboundStamp, 0);
    Keep<std::int64_t>(m_keptWidest, m_keptWidestStamp, 0);
    for (std::size_t k = 0; k < m_terms.size(); ++k) {
        // As if the term were fixed at 0, then read.
        Keep(m_seen[k].lo, m_seen[k].loStamp, 0);
        Keep(m_seen[k].hi, m_seen[k].hiStamp, 0);
        Refresh(k);
    }
    m_termsRead += static_cast<std::int64_t>(m_terms.size());
    Keep(m_known, m_knownStamp, 1);
}

bool LinearOp::IsWokenBy(int i, DomainEvent event) {
    (void)event;
    // Entry 0 of the definition's variables is this one, then come the terms, then the
    // variables of the pieces.
    if (i >= 1 && static_cast<std::size_t>(i) <= m_terms.size() && m_known != 0 && m_rule != Rule::Through)
        Refresh(static_cast<std::size_t>(i) - 1);
    return true;
}

void LinearOp::OnLabelled(const Variable* v, bool labelled) {
    m_labelled = labelled ? TermIndex(v) : -1;
}

bool LinearOp::PropagateKept(bool& lastTerm) {
    // Without a search listening to the domains (or once a level that learnt them is undone)
    // the changes were not heard: read every term.
    const Trail* trail = m_domain.GetTrail();
    if (m_known == 0 || trail == nullptr || !trail->HasListener()) {
        Learn();
    } else if (m_labelled >= 0) {
        // Each value the search tries for it (the last labelled variable) is read here.
        Refresh(static_cast<std::size_t>(m_labelled));
    }
    const std::size_t n = m_terms.size();
    for (int round = 0;; ++round) {
        const std::int64_t sumLo = m_keptLo;
        const std::int64_t sumHi = m_keptHi;
        if (IsInstantiated()) {
            if (GetInt() < ValueOfSum(sumLo) || GetInt() > ValueOfSum(sumHi)) return false;
        } else if (!KeepRange(ValueOfSum(sumLo), ValueOfSum(sumHi))) {
            return false;
        }
        if (m_keptUnbound == 0) return true;
        const std::int64_t zLo = MinInt();
        const std::int64_t zHi = MaxInt();
        // No unbound contribution is wider than the room the others leave it: nothing narrows.
        if (zHi - sumLo >= m_keptWidest && sumHi - zLo >= m_keptWidest) {
            lastTerm = m_keptUnbound == 1;
            return true;
        }
        const bool openBelow = m_saturating && zLo <= m_saturationLow;
        const bool openAbove = m_saturating && zHi >= m_saturationHigh;
        bool changed = false;
        std::int64_t widest = 0;
        m_termsRead += static_cast<std::int64_t>(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Seen& seen = m_seen[i];
            if (seen.lo == seen.hi) continue;
            IntVar* x = m_terms[i];
            const std::int64_t c = m_coefficients[i];
            const std::int64_t p = c * seen.lo;
            const std::int64_t q = c * seen.hi;
            std::int64_t xLo = seen.lo;
            std::int64_t xHi = seen.hi;
            TermWindow<std::int64_t>(c, p, q, zLo, zHi, sumLo, sumHi, openBelow, openAbove, xLo, xHi);
            if (xLo > seen.lo || xHi < seen.hi) {
                if (!x->KeepRange(Clamp(xLo), Clamp(xHi))) return false;
                changed = true;
                // Its own narrowing is not told back to it.
                Refresh(i);
            }
            if (seen.lo != seen.hi)
                widest = std::max(widest, (static_cast<std::int64_t>(seen.hi) - seen.lo) * (c < 0 ? -c : c));
        }
        Keep<std::int64_t>(m_keptWidest, m_keptWidestStamp, widest);
        if (!changed || round + 1 >= kMaxRounds) {
            lastTerm = m_keptUnbound == 1;
            return true;
        }
    }
}

bool LinearOp::Propagate() {
    bool lastTerm = false;
    switch (m_rule) {
    case Rule::Through:
        return PropagateThrough();
    case Rule::View: {
        bool done = false;
        const bool holds = PropagateView(done);
        if (done) return holds;
        if (!PropagateBounds<long long>(lastTerm)) return false;
        break;
    }
    case Rule::Bounds:
        if (!PropagateBounds<long long>(lastTerm)) return false;
        break;
    case Rule::Kept:
        if (!PropagateKept(lastTerm)) return false;
        break;
    case Rule::Wide:
        if (!PropagateBounds<Int128>(lastTerm)) return false;
        return !lastTerm || FilterLastTerm<Int128>();
    }
    if (lastTerm) return FilterLastTerm<long long>();
    if (m_zeroOne) return FilterReachable();
    return m_terms.size() != 2 || FilterTwoTerms();
}

namespace {
constexpr std::size_t kWordBits = 64;

// to := from | (from << shift), over the first words words.
void OrShiftedUp(const std::uint64_t* from, std::uint64_t* to, std::size_t words, std::size_t shift) {
    const std::size_t skip = shift / kWordBits;
    const unsigned bit = static_cast<unsigned>(shift % kWordBits);
    for (std::size_t j = 0; j < words; ++j) {
        std::uint64_t moved = 0;
        if (j >= skip) {
            moved = from[j - skip] << bit;
            if (bit != 0 && j > skip) moved |= from[j - skip - 1] >> (kWordBits - bit);
        }
        to[j] = from[j] | moved;
    }
}

// The bit t + shift of from, for every t, over words words.
std::uint64_t ShiftedDownWord(const std::uint64_t* from, std::size_t words, std::size_t j, std::size_t shift) {
    const std::size_t at = j + shift / kWordBits;
    const unsigned bit = static_cast<unsigned>(shift % kWordBits);
    if (at >= words) return 0;
    std::uint64_t v = from[at] >> bit;
    if (bit != 0 && at + 1 < words) v |= from[at + 1] << (kWordBits - bit);
    return v;
}
} // namespace

bool LinearOp::FilterReachable() {
    const bool bound = IsInstantiated();
    if (!bound && m_domain.Count() > kReachableTargets) return true;
    // A sum is base plus the weights |c| of the open terms taken: a term taken is 1 when its
    // coefficient is positive, 0 when it is negative.
    long long base = m_constant;
    long long total = 0;
    m_open.clear();
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        const IntVar* x = m_terms[i];
        const long long c = m_coefficients[i];
        if (x->IsFixed()) {
            base += c * x->MinInt();
            continue;
        }
        m_open.push_back(static_cast<int>(i));
        if (c < 0) base += c;
        total += c < 0 ? -c : c;
    }
    const std::size_t m = m_open.size();
    if (m < 2) return true;
    const std::size_t words = static_cast<std::size_t>(total) / kWordBits + 1;
    m_reach.assign((m + 1) * words, 0);
    m_reach[0] = 1;
    long long reached = 0; // the greatest sum of the terms so far
    for (std::size_t k = 1; k <= m; ++k) {
        const long long c = m_coefficients[static_cast<std::size_t>(m_open[k - 1])];
        reached += c < 0 ? -c : c;
        const std::size_t used = std::min(words, static_cast<std::size_t>(reached) / kWordBits + 1);
        OrShiftedUp(&m_reach[(k - 1) * words], &m_reach[k * words], used, static_cast<std::size_t>(c < 0 ? -c : c));
    }
    // The results' sums that some choice reaches.
    const std::uint64_t* all = &m_reach[m * words];
    m_support.assign(words, 0);
    const auto reachable = [&](long long z) {
        const long long t = z - base;
        return t >= 0 && t <= total && ((all[t / kWordBits] >> (t % kWordBits)) & 1U) != 0;
    };
    if (bound) {
        if (!reachable(GetInt())) return false;
        const long long t = GetInt() - base;
        m_support[static_cast<std::size_t>(t) / kWordBits] |= std::uint64_t{1} << (t % kWordBits);
    } else {
        const bool kept = KeepWalked(m_domain, [&](int p) { return reachable(m_intSpec->IntAt(p)); });
        if (!kept) return false;
        for (int p = m_domain.MinIndex(); p >= 0; p = m_domain.NextAfter(p)) {
            const long long t = m_intSpec->IntAt(p) - base;
            m_support[static_cast<std::size_t>(t) / kWordBits] |= std::uint64_t{1} << (t % kWordBits);
        }
    }
    // Back from the last term: the sums of the first k - 1 terms that still reach a result, with
    // term k taken or not; a term with one way left keeps that value.
    for (std::size_t k = m; k >= 1; --k) {
        const std::size_t i = static_cast<std::size_t>(m_open[k - 1]);
        const long long c = m_coefficients[i];
        const std::size_t w = static_cast<std::size_t>(c < 0 ? -c : c);
        const std::uint64_t* before = &m_reach[(k - 1) * words];
        bool skipped = false;
        bool taken = false;
        m_next.resize(words);
        for (std::size_t j = 0; j < words; ++j) {
            const std::uint64_t skip = m_support[j] & before[j];
            const std::uint64_t take = ShiftedDownWord(m_support.data(), words, j, w) & before[j];
            skipped = skipped || skip != 0;
            taken = taken || take != 0;
            m_next[j] = skip | take;
        }
        m_support.swap(m_next);
        if (skipped && taken) continue;
        const long long value = taken == (c > 0) ? 1 : 0;
        if (!m_terms[i]->Restrict(value, value)) return false;
        if (m_rule == Rule::Kept) Refresh(i);
    }
    return true;
}

bool LinearOp::FilterTwoTerms() {
    IntVar* a = m_terms[0];
    IntVar* b = m_terms[1];
    if (IsWide() || a->IsFixed() || b->IsFixed()) return true;
    FiniteDomain& da = a->GetDomain();
    FiniteDomain& db = b->GetDomain();
    // Walked from the results left when they are as few as a known distance leaves (d or -d):
    // with more, the terms keep what their bounds give (walking them costs more than it saves).
    if (m_domain.Count() > kFewResults ||
        m_domain.Count() * (static_cast<long long>(da.Count()) + db.Count()) > kPairLimit)
        return true;
    const long long ca = m_coefficients[0];
    const long long cb = m_coefficients[1];
    // Over ranges with unit coefficients the bounds already leave every value a partner.
    const bool units = (ca == 1 || ca == -1) && (cb == 1 || cb == -1);
    if (units && da.IsRange() && db.IsRange() && m_domain.IsRange()) return true;
    m_results.clear();
    for (int k = m_domain.MinIndex(); k >= 0; k = m_domain.NextAfter(k)) {
        const long long z = m_intSpec->IntAt(k);
        // A saturated end stands for every sum beyond it: only exact sums are solved for a term.
        if (m_saturating && (z == m_saturationLow || z == m_saturationHigh)) return true;
        m_results.push_back(z);
    }
    // Whether z - rest = cy y for some y still in y's domain (narrow forms stay within 64 bits).
    const auto solvable = [](long long t, long long cy, const IntVar* y) {
        long long v = 0;
        if (cy == 1)
            v = t;
        else if (cy == -1)
            v = -t;
        else if (t % cy != 0)
            return false;
        else
            v = t / cy;
        return v >= y->MinInt() && v <= y->MaxInt() && y->ContainsInt(v);
    };
    // x keeps the values for which some result leaves the other term a value.
    const auto keepPartnered = [&](IntVar* x, long long cx, const IntVar* y, long long cy) {
        FiniteDomain& dx = x->GetDomain();
        const IntDomainSpec* sx = x->GetIntSpec();
        for (int p = dx.MinIndex(); p >= 0; p = dx.NextAfter(p)) {
            const long long rest = m_constant + cx * sx->IntAt(p);
            bool partnered = false;
            for (const long long z : m_results)
                if (solvable(z - rest, cy, y)) {
                    partnered = true;
                    break;
                }
            if (!partnered) (void)dx.Remove(p);
        }
        return !dx.IsEmpty();
    };
    if (!keepPartnered(a, ca, b, cb) || !keepPartnered(b, cb, a, ca)) return false;
    // The results keep what some pair of the values left gives.
    const IntDomainSpec* sa = a->GetIntSpec();
    for (int k = m_domain.MinIndex(); k >= 0; k = m_domain.NextAfter(k)) {
        const long long z = m_intSpec->IntAt(k);
        bool reached = false;
        for (int p = da.MinIndex(); p >= 0 && !reached; p = da.NextAfter(p))
            reached = solvable(z - m_constant - ca * sa->IntAt(p), cb, b);
        if (!reached) (void)m_domain.Remove(k);
    }
    return !m_domain.IsEmpty();
}

template <typename Wide> bool LinearOp::PropagateBounds(bool& lastTerm) {
    const std::size_t n = m_terms.size();
    // The sums of the terms' least and greatest contributions, the unbound terms and the widest
    // contribution among them. The first round reads them; a narrowing round then updates them
    // term by term as it narrows, which gives what reading them again would.
    Wide sumLo = m_constant;
    Wide sumHi = m_constant;
    int unbound = 0;
    Wide widest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const IntVar* x = m_terms[i];
        const Wide c = m_coefficients[i];
        if (x->IsInstantiated()) {
            const Wide v = c * x->GetInt();
            sumLo += v;
            sumHi += v;
            continue;
        }
        const Wide p = c * x->MinInt();
        const Wide q = c * x->MaxInt();
        sumLo += std::min(p, q);
        sumHi += std::max(p, q);
        if (p != q) {
            ++unbound;
            widest = std::max(widest, std::max(p, q) - std::min(p, q));
        }
    }
    for (int round = 0;; ++round) {
        if (IsInstantiated()) {
            if (GetInt() < ValueOfSum(sumLo) || GetInt() > ValueOfSum(sumHi)) return false;
        } else if (!KeepRange(ValueOfSum(sumLo), ValueOfSum(sumHi))) {
            return false;
        }
        if (unbound == 0) return true;
        const Wide zLo = MinInt();
        const Wide zHi = MaxInt();
        // A term's contribution narrows only when the room the others leave it is less than its
        // width: when no term is that wide the pass below would change nothing.
        if (zHi - sumLo >= widest && sumHi - zLo >= widest) {
            lastTerm = unbound == 1;
            return true;
        }
        // A saturated end bounds nothing: every sum beyond it gives that end.
        const bool openBelow = m_saturating && zLo <= m_saturationLow;
        const bool openAbove = m_saturating && zHi >= m_saturationHigh;
        bool changed = false;
        Wide nextLo = sumLo;
        Wide nextHi = sumHi;
        int nextUnbound = unbound;
        Wide nextWidest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            IntVar* x = m_terms[i];
            if (x->IsInstantiated()) continue;
            const Wide c = m_coefficients[i];
            const Wide p = c * x->MinInt();
            const Wide q = c * x->MaxInt();
            Wide xLo = x->MinInt();
            Wide xHi = x->MaxInt();
            TermWindow<Wide>(c, p, q, zLo, zHi, sumLo, sumHi, openBelow, openAbove, xLo, xHi);
            if (xLo > x->MinInt() || xHi < x->MaxInt()) {
                if (!x->KeepRange(Clamp(xLo), Clamp(xHi))) return false;
                changed = true;
                const Wide p2 = c * x->MinInt();
                const Wide q2 = c * x->MaxInt();
                nextLo += std::min(p2, q2) - std::min(p, q);
                nextHi += std::max(p2, q2) - std::max(p, q);
                if (p2 == q2) {
                    if (p != q) --nextUnbound;
                    continue;
                }
                nextWidest = std::max(nextWidest, std::max(p2, q2) - std::min(p2, q2));
            } else {
                nextWidest = std::max(nextWidest, std::max(p, q) - std::min(p, q));
            }
        }
        if (!changed || round + 1 >= kMaxRounds) {
            lastTerm = unbound == 1;
            return true;
        }
        sumLo = nextLo;
        sumHi = nextHi;
        unbound = nextUnbound;
        widest = nextWidest;
    }
}

inline void LinearOp::ValueBounds(std::size_t i, long long& lo, long long& hi) const {
    if (m_pieces.empty() || !m_pieces[i].through) {
        lo = m_terms[i]->MinInt();
        hi = m_terms[i]->MaxInt();
        return;
    }
    lo = m_pieces[i].clamped.Min();
    hi = m_pieces[i].clamped.Max();
}

bool LinearOp::KeepValue(std::size_t i, long long lo, long long hi) {
    if (m_pieces.empty() || !m_pieces[i].through) return m_terms[i]->Restrict(lo, hi);
    return m_pieces[i].clamped.KeepRange(lo, hi);
}

bool LinearOp::PropagateThrough() {
    // PropagateBounds with the terms read through: the sums stay within the int range (Settle),
    // so no end saturates. Each round reads every term's contribution once; a term narrowed
    // in a round is read again in the next.
    const std::size_t n = m_terms.size();
    m_least.resize(n);
    m_most.resize(n);
    for (int round = 0;; ++round) {
        long long sumLo = m_constant;
        long long sumHi = m_constant;
        long long widest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            long long lo = 0;
            long long hi = 0;
            ValueBounds(i, lo, hi);
            const long long c = m_coefficients[i];
            const long long p = c > 0 ? c * lo : c * hi;
            const long long q = c > 0 ? c * hi : c * lo;
            m_least[i] = p;
            m_most[i] = q;
            sumLo += p;
            sumHi += q;
            widest = std::max(widest, q - p);
        }
        if (IsInstantiated()) {
            if (GetInt() < sumLo || GetInt() > sumHi) return false;
        } else if (!KeepRange(sumLo, sumHi)) {
            return false;
        }
        const long long zLo = MinInt();
        const long long zHi = MaxInt();
        // No term is wider than the room the others leave it: nothing narrows.
        if (zHi - sumLo >= widest && sumHi - zLo >= widest) return true;
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const long long p = m_least[i];
            const long long q = m_most[i];
            if (p == q) continue;
            // zLo <= rest + c v <= zHi, with rest between the others' sums.
            const long long from = zLo - (sumHi - q);
            const long long to = zHi - (sumLo - p);
            if (from <= p && to >= q) continue;
            const long long c = m_coefficients[i];
            // A term's values are ints: held just past the int range, the ends keep what they
            // allow, and KeepValue's sums stay within 64 bits.
            const long long vLo = std::clamp<long long>(c > 0 ? Platform::CeilDiv<long long>(from, c)
                                                              : Platform::CeilDiv<long long>(to, c),
                                                        kMinInt - 1, kMaxInt + 1);
            const long long vHi = std::clamp<long long>(c > 0 ? Platform::FloorDiv<long long>(to, c)
                                                              : Platform::FloorDiv<long long>(from, c),
                                                        kMinInt - 1, kMaxInt + 1);
            if (!KeepValue(i, vLo, vHi)) return false;
            changed = true;
        }
        if (!changed || round + 1 >= kMaxRounds) return true;
    }
}

template <typename Wide> bool LinearOp::FilterLastTerm() {
    // Every other term is fixed: the result is rest + c x, and each side keeps what the other
    // can match (bounds alone miss the holes of either).
    std::size_t k = 0;
    Wide rest = m_constant;
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        if (m_terms[i]->IsFixed())
            rest += static_cast<Wide>(m_coefficients[i]) * m_terms[i]->MinInt();
        else
            k = i;
    }
    IntVar* x = m_terms[k];
    const Wide c = m_coefficients[k];
    if (IsFixed()) {
        const long long z = MinInt();
        if (m_saturating && (z == m_saturationLow || z == m_saturationHigh)) {
            // rest + c x at or beyond that end.
            const Wide t = z - rest;
            const bool atLeast = (z == m_saturationHigh) == (c > 0);
            return atLeast ? x->KeepAtLeast(Clamp(Platform::CeilDiv<Wide>(t, c)))
                           : x->KeepAtMost(Clamp(Platform::FloorDiv<Wide>(t, c)));
        }
        const Wide t = z - rest;
        if (t % c != 0) return false;
        return x->KeepInt(Clamp(t / c));
    }
    FiniteDomain& dx = x->GetDomain();
    const IntDomainSpec* sx = x->GetIntSpec();
    // Holes matter only in a term small enough to walk (bounds did the rest), and not at all
    // when neither side has any and the term's values map one to one onto consecutive results,
    // or when only the result's bounds are read.
    if (dx.Count() > kValueFilterLimit || m_boundsOnly) return true;
    if ((c == 1 || c == -1) && dx.IsRange() && m_domain.IsRange()) return true;
    const bool marking = m_domain.UniverseSize() <= kMarkableUniverse;
    BitVector* mark = marking ? &Scratch() : nullptr;
    const bool matched = KeepWalked(dx, [&](int p) {
        const int position = m_intSpec->IndexOfInt(ValueOfSum(rest + c * sx->IntAt(p)));
        if (!m_domain.Contains(position)) return false;
        if (marking) mark->Set(position, true);
        return true;
    });
    if (!matched) return false;
    if (marking) return m_domain.KeepMarked(*mark);
    // The result's universe is too large to mark: its values are walked when they are few.
    if (m_domain.Count() > kValueFilterLimit) return true;
    return KeepWalked(m_domain, [&](int p) {
        const long long z = m_intSpec->IntAt(p);
        // A saturated end stands for every sum beyond it: it stays while the bounds allow it.
        if (m_saturating && (z == m_saturationLow || z == m_saturationHigh)) return true;
        const Wide t = z - rest;
        return t % c == 0 && x->ContainsInt(Clamp(t / c));
    });
}

} // namespace GFCLib
