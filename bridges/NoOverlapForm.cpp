#include "bridges/NoOverlapForm.hpp"

#include "bridges/MirroredComparison.hpp"
#include "language/raw/RawType.hpp"
#include "platform/IntArithmetic.hpp"

#include <utility>
#include <vector>

// Names of their own in the unity batch.
namespace TavBridges::NoOverlapReading {

using TavLanguage::RawExpr;
using TavLanguage::RawType;
using TavLanguage::RPtr;

namespace {

using VariableOf = std::function<GFCLib::IntVar*(const RPtr<RawExpr>&)>;

// Gaps and constants beyond this are not read as a form (the arithmetic below stays exact).
constexpr long long kLargest = 1LL << 40;
// Nodes read in one side at most: a form is short, and a long sum is not one.
constexpr int kMostNodes = 64;

// sum of coefficient * variable + constant over at most two variables.
struct Sum {
    GFCLib::IntVar* vars[2] = {nullptr, nullptr};
    long long coefficients[2] = {0, 0};
    long long constant = 0;

    bool AddConstant(__int128 value) {
        const __int128 total = static_cast<__int128>(constant) + value;
        if (total <= -kLargest || total >= kLargest) return false;
        constant = static_cast<long long>(total);
        return true;
    }
    bool AddTerm(GFCLib::IntVar* v, __int128 coefficient) {
        for (int k = 0; k < 2; ++k) {
            if (vars[k] == nullptr) {
                vars[k] = v;
            } else if (vars[k] != v) {
                continue;
            }
            const __int128 total = static_cast<__int128>(coefficients[k]) + coefficient;
            if (total <= -kLargest || total >= kLargest) return false;
            coefficients[k] = static_cast<long long>(total);
            return true;
        }
        return false; // a third variable
    }
    // Reads scale * node into this sum; false when it is not such a sum or takes more than
    // budget nodes (counted down).
    bool Read(const RPtr<RawExpr>& node, long long scale, const VariableOf& variableOf, int& budget) {
        if (--budget < 0) return false;
        switch (node->GetType()) {
        case RawType::IntVal:
        case RawType::BoolVal:
            return AddConstant(static_cast<__int128>(scale) * node->GetInt());
        case RawType::IntVar: {
            GFCLib::IntVar* v = variableOf(node);
            return v != nullptr && AddTerm(v, scale);
        }
        case RawType::Plus:
            return node->GetArgCount() == 2 && Read(node->GetArg(0), scale, variableOf, budget) &&
                   Read(node->GetArg(1), scale, variableOf, budget);
        case RawType::Minus:
            if (node->GetArgCount() == 1) return Read(node->GetArg(0), -scale, variableOf, budget);
            return node->GetArgCount() == 2 && Read(node->GetArg(0), scale, variableOf, budget) &&
                   Read(node->GetArg(1), -scale, variableOf, budget);
        case RawType::Times:
            if (node->GetArgCount() != 2) return false;
            // One factor a constant: the other scaled by it.
            for (int k = 0; k < 2; ++k) {
                Sum factor;
                if (!factor.Read(node->GetArg(k), 1, variableOf, budget) || factor.vars[0] != nullptr)
                    continue;
                const __int128 scaled = static_cast<__int128>(scale) * factor.constant;
                return scaled > -kLargest && scaled < kLargest &&
                       Read(node->GetArg(1 - k), static_cast<long long>(scaled), variableOf, budget);
            }
            return false;
        default:
            return false;
        }
    }
    // Reads scale * node into this sum within the node budget of one side.
    bool ReadSide(const RPtr<RawExpr>& node, long long scale, const VariableOf& variableOf) {
        int budget = kMostNodes;
        return Read(node, scale, variableOf, budget);
    }
};

// first + gap <= second.
struct Precedence {
    GFCLib::IntVar* first;
    GFCLib::IntVar* second;
    long long gap;
};

// The ordering that sum <= 0 states, when sum is a * x - a * y + k.
std::optional<Precedence> AtMostZero(const Sum& sum) {
    if (sum.vars[0] == nullptr || sum.vars[1] == nullptr) return std::nullopt;
    const long long a = sum.coefficients[0];
    if (a == 0 || sum.coefficients[1] != -a) return std::nullopt;
    // a (x - y) <= -k: with a > 0, x + ceil(k / a) <= y; with a < 0, y + ceil(k / -a) <= x.
    if (a > 0) return Precedence{sum.vars[0], sum.vars[1], Platform::CeilDiv(sum.constant, a)};
    return Precedence{sum.vars[1], sum.vars[0], Platform::CeilDiv(sum.constant, -a)};
}

bool IsComparison(RawType kind) {
    return kind == RawType::Less || kind == RawType::LessEqual || kind == RawType::Greater ||
           kind == RawType::GreaterEqual;
}

// The comparison that the negation of kind is.
RawType Negated(RawType kind) {
    switch (kind) {
    case RawType::Less:
        return RawType::GreaterEqual;
    case RawType::LessEqual:
        return RawType::Greater;
    case RawType::Greater:
        return RawType::LessEqual;
    default:
        return RawType::Less;
    }
}

// left kind right as sum <= 0, from left - right (read into difference).
bool AsAtMostZero(RawType kind, Sum& difference) {
    // a < b: a - b + 1 <= 0; a >= b: b - a <= 0; a > b: b - a + 1 <= 0.
    if (kind == RawType::Greater || kind == RawType::GreaterEqual) {
        for (long long& c : difference.coefficients)
            c = -c;
        difference.constant = -difference.constant;
    }
    return kind == RawType::LessEqual || kind == RawType::GreaterEqual || difference.AddConstant(1);
}

// The arguments of a connective: its two operands, or the elements of its one list.
std::vector<RPtr<RawExpr>> Operands(const RawExpr& node) {
    std::vector<RPtr<RawExpr>> result;
    if (node.GetArgCount() == 1 && node.GetArg(0)->IsArray()) {
        const RPtr<RawExpr> list = node.GetArg(0);
        for (int i = 0; i < list->GetSize(); ++i)
            result.push_back(list->GetElement(i));
    } else {
        for (int i = 0; i < node.GetArgCount(); ++i)
            result.push_back(node.GetArg(i));
    }
    return result;
}

class Reader {
public:
    explicit Reader(const VariableOf& variableOf) : m_variableOf(variableOf) {}

    // The ordering a condition states (negated: the ordering its negation states).
    std::optional<Precedence> Ordering(const RawExpr& node, bool negated) const {
        if (node.GetType() == RawType::Not && node.GetArgCount() == 1)
            return Ordering(*node.GetArg(0), !negated);
        if (!IsComparison(node.GetType()) || node.GetArgCount() != 2) return std::nullopt;
        Sum difference;
        if (!difference.ReadSide(node.GetArg(0), 1, m_variableOf) ||
            !difference.ReadSide(node.GetArg(1), -1, m_variableOf))
            return std::nullopt;
        if (!AsAtMostZero(negated ? Negated(node.GetType()) : node.GetType(), difference))
            return std::nullopt;
        return AtMostZero(difference);
    }

    // The two orderings of which a condition states one at least (negated: its negation does).
    std::optional<std::pair<Precedence, Precedence>> Either(const RawExpr& node, bool negated) const {
        const RawType kind = node.GetType();
        if (kind == RawType::Not && node.GetArgCount() == 1) return Either(*node.GetArg(0), !negated);
        if ((kind == RawType::Or && !negated) || (kind == RawType::And && negated) ||
            (kind == RawType::Implies && !negated)) {
            const std::vector<RPtr<RawExpr>> operands = Operands(node);
            if (operands.size() != 2) return std::nullopt;
            // An implication a -> b is (not a) or b.
            const std::optional<Precedence> one = Ordering(*operands[0], negated || kind == RawType::Implies);
            const std::optional<Precedence> other = Ordering(*operands[1], negated);
            if (!one || !other) return std::nullopt;
            return std::pair{*one, *other};
        }
        if (IsComparison(kind) && node.GetArgCount() == 2) return AbsoluteApart(node, negated);
        return std::nullopt;
    }

    // The orderings of which a condition states one at least (negated: its negation does), read
    // through nested disjunctions: appended to out; false when some operand is not an ordering.
    bool AnyOf(const RawExpr& node, bool negated, std::vector<Precedence>& out) const {
        const RawType kind = node.GetType();
        if (kind == RawType::Not && node.GetArgCount() == 1) return AnyOf(*node.GetArg(0), !negated, out);
        if ((kind == RawType::Or && !negated) || (kind == RawType::And && negated) ||
            (kind == RawType::Implies && !negated)) {
            const std::vector<RPtr<RawExpr>> operands = Operands(node);
            if (kind == RawType::Implies && operands.size() != 2) return false;
            for (std::size_t k = 0; k < operands.size(); ++k)
                if (!AnyOf(*operands[k], negated || (kind == RawType::Implies && k == 0), out)) return false;
            return true;
        }
        const std::optional<Precedence> one = Ordering(node, negated);
        if (!one) return false;
        out.push_back(*one);
        return out.size() <= 4;
    }

private:
    // abs(a * x - a * y + k) compared with a constant so that it is at least m: a * (x - y) + k
    // >= m or a * (x - y) + k <= -m.
    std::optional<std::pair<Precedence, Precedence>> AbsoluteApart(const RawExpr& node, bool negated) const {
        RawType kind = negated ? Negated(node.GetType()) : node.GetType();
        int absolute = node.GetArg(0)->GetType() == RawType::Abs ? 0 : 1;
        if (node.GetArg(absolute)->GetType() != RawType::Abs || node.GetArg(absolute)->GetArgCount() != 1)
            return std::nullopt;
        // abs(e) on the right: the comparison read the other way round.
        if (absolute == 1) kind = MirroredComparison(kind);
        // Only "at least" is a disjunction.
        if (kind != RawType::Greater && kind != RawType::GreaterEqual) return std::nullopt;
        Sum bound;
        if (!bound.ReadSide(node.GetArg(1 - absolute), 1, m_variableOf) || bound.vars[0] != nullptr)
            return std::nullopt;
        const long long m = kind == RawType::Greater ? bound.constant + 1 : bound.constant;
        Sum e;
        if (!e.ReadSide(node.GetArg(absolute)->GetArg(0), 1, m_variableOf)) return std::nullopt;
        // e >= m: m - e <= 0; e <= -m: e + m <= 0.
        Sum below = e;
        for (long long& c : below.coefficients)
            c = -c;
        below.constant = -e.constant;
        Sum above = e;
        if (!below.AddConstant(m) || !above.AddConstant(m)) return std::nullopt;
        const std::optional<Precedence> one = AtMostZero(below);
        const std::optional<Precedence> other = AtMostZero(above);
        if (!one || !other) return std::nullopt;
        return std::pair{*one, *other};
    }

    const VariableOf& m_variableOf;
};

} // namespace

} // namespace TavBridges::NoOverlapReading

namespace TavBridges {

std::optional<NoOverlapForm> NoOverlapForm::Read(
    const TavLanguage::RPtr<TavLanguage::RawExpr>& constraint,
    const std::function<GFCLib::IntVar*(const TavLanguage::RPtr<TavLanguage::RawExpr>&)>& variableOf) {
    using namespace NoOverlapReading;
    const std::optional<std::pair<Precedence, Precedence>> either =
        Reader(variableOf).Either(*constraint, false);
    if (!either) return std::nullopt;
    const auto& [one, other] = *either;
    if (one.first != other.second || one.second != other.first || one.first == one.second)
        return std::nullopt;
    return NoOverlapForm{one.first, one.second, one.gap, other.gap};
}

} // namespace TavBridges

namespace TavBridges {

std::optional<BoxesApartForm> BoxesApartForm::Read(
    const TavLanguage::RPtr<TavLanguage::RawExpr>& constraint,
    const std::function<GFCLib::IntVar*(const TavLanguage::RPtr<TavLanguage::RawExpr>&)>& variableOf) {
    using namespace NoOverlapReading;
    std::vector<Precedence> orderings;
    if (!Reader(variableOf).AnyOf(*constraint, false, orderings) || orderings.size() != 4) return std::nullopt;
    const auto opposite = [](const Precedence& p, const Precedence& q) {
        return p.first == q.second && p.second == q.first;
    };
    // The first ordering and its opposite are one axis, the other two the other axis; the box
    // of the first ordering's first variable has the other axis's first ordering's first one.
    std::size_t mate = 1;
    while (mate < 4 && !opposite(orderings[0], orderings[mate]))
        ++mate;
    if (mate == 4) return std::nullopt;
    std::vector<Precedence> across;
    for (std::size_t k = 1; k < 4; ++k)
        if (k != mate) across.push_back(orderings[k]);
    if (!opposite(across[0], across[1])) return std::nullopt;
    BoxesApartForm form{{orderings[0].first, orderings[0].second},
                        {across[0].first, across[0].second},
                        {orderings[0].gap, orderings[mate].gap},
                        {across[0].gap, across[1].gap}};
    const GFCLib::IntVar* all[4] = {form.x[0], form.x[1], form.y[0], form.y[1]};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (all[i] == all[j]) return std::nullopt;
    for (int k = 0; k < 2; ++k)
        if (form.w[k] <= 0 || form.h[k] <= 0) return std::nullopt;
    return form;
}

} // namespace TavBridges
