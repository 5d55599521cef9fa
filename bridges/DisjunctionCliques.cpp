#include "bridges/DisjunctionCliques.hpp"

#include "complete/Constraint.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/Or.hpp"
#include "complete/induced/LinearOp.hpp"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace TavBridges {

namespace {

// first + gap <= second.
struct Precedence {
    GFCLib::IntVar* first;
    GFCLib::IntVar* second;
    long long gap;
};

// The integer constant an argument is, if it is one.
std::optional<long long> IntConstantArg(const GFCLib::CPObject& arg) {
    if (!arg.IsValue() || arg.GetValue().GetTag() != GFCLib::Value::kInt) return std::nullopt;
    return arg.GetValue().GetInt();
}

// A comparison x - y + k <= c or >= c over two integer decision variables, as the order it
// states; nothing for any other constraint.
std::optional<Precedence> AsPrecedence(const GFCLib::Constraint* c) {
    const auto* compared = dynamic_cast<const GFCLib::LessThanEq*>(c);
    if (compared == nullptr || compared->GetArgs().size() != 2) return std::nullopt;
    const GFCLib::CPObject* left = compared->GetArgs()[0];
    const GFCLib::CPObject* right = compared->GetArgs()[1];
    const auto* form = dynamic_cast<const GFCLib::LinearOp*>(left);
    std::optional<long long> constant = IntConstantArg(*right);
    const bool atMost = form != nullptr; // form <= constant, else constant <= form
    if (!atMost) {
        form = dynamic_cast<const GFCLib::LinearOp*>(right);
        constant = IntConstantArg(*left);
    }
    if (form == nullptr || !constant || form->LeavesIntRange() || form->GetTerms().size() != 2)
        return std::nullopt;
    const auto& terms = form->GetTerms();
    const auto& coefficients = form->GetCoefficients();
    if (coefficients[0] + coefficients[1] != 0 || (coefficients[0] != 1 && coefficients[0] != -1))
        return std::nullopt;
    if (terms[0]->IsInduced() || terms[1]->IsInduced()) return std::nullopt;
    // x - y + k <= c: x + (k - c) <= y; x - y + k >= c: y + (c - k) <= x.
    GFCLib::IntVar* x = coefficients[0] == 1 ? terms[0] : terms[1];
    GFCLib::IntVar* y = coefficients[0] == 1 ? terms[1] : terms[0];
    const long long k = form->GetConstant();
    if (atMost) return Precedence{x, y, k - *constant};
    return Precedence{y, x, *constant - k};
}

// One disjunction: a and b do not overlap, a lasting da and b lasting db.
struct ApartPair {
    GFCLib::IntVar* a;
    GFCLib::IntVar* b;
    long long da;
    long long db;
    bool covered = false;
};

std::optional<ApartPair> AsApartPair(const GFCLib::Constraint* c) {
    const auto* either = dynamic_cast<const GFCLib::Or*>(c);
    if (either == nullptr) return std::nullopt;
    const std::optional<Precedence> one = AsPrecedence(either->GetLhs());
    const std::optional<Precedence> other = AsPrecedence(either->GetRhs());
    if (!one || !other || one->first != other->second || one->second != other->first) return std::nullopt;
    if (one->gap <= 0 || other->gap <= 0) return std::nullopt;
    return ApartPair{one->first, one->second, one->gap, other->gap};
}

std::uint64_t PairKey(const GFCLib::IntVar* a, const GFCLib::IntVar* b) {
    auto i = static_cast<std::uint32_t>(a->GetId());
    auto j = static_cast<std::uint32_t>(b->GetId());
    if (i > j) std::swap(i, j);
    return (static_cast<std::uint64_t>(i) << 32) | j;
}

} // namespace

std::vector<DisjunctionCliques::Clique>
DisjunctionCliques::Find(const std::vector<GFCLib::Constraint*>& constraints) {
    // The first disjunction of each pair counts (another over the same pair holds as well).
    std::vector<ApartPair> pairs;
    std::unordered_map<std::uint64_t, std::size_t> byKey;
    std::unordered_map<const GFCLib::IntVar*, std::vector<std::size_t>> byStart; // pairs, in order
    for (const GFCLib::Constraint* c : constraints) {
        std::optional<ApartPair> pair = AsApartPair(c);
        if (!pair || !byKey.emplace(PairKey(pair->a, pair->b), pairs.size()).second) continue;
        byStart[pair->a].push_back(pairs.size());
        byStart[pair->b].push_back(pairs.size());
        pairs.push_back(*pair);
    }
    const auto find = [&](const GFCLib::IntVar* a, const GFCLib::IntVar* b) -> ApartPair* {
        const auto at = byKey.find(PairKey(a, b));
        return at == byKey.end() ? nullptr : &pairs[at->second];
    };
    // The duration of `of` in a pair of it.
    const auto duration = [](const ApartPair& p, const GFCLib::IntVar* of) {
        return p.a == of ? p.da : p.db;
    };
    std::vector<Clique> cliques;
    for (std::size_t seed = 0; seed < pairs.size(); ++seed) {
        if (pairs[seed].covered) continue;
        Clique clique{{pairs[seed].a, pairs[seed].b}, {pairs[seed].da, pairs[seed].db}};
        for (const std::size_t p : byStart[pairs[seed].a]) {
            GFCLib::IntVar* candidate = pairs[p].a == pairs[seed].a ? pairs[p].b : pairs[p].a;
            long long length = 0;
            bool joins = true;
            for (std::size_t m = 0; m < clique.starts.size() && joins; ++m) {
                const ApartPair* with = find(clique.starts[m], candidate);
                joins = with != nullptr && clique.starts[m] != candidate &&
                        duration(*with, clique.starts[m]) == clique.durations[m] &&
                        (m == 0 || duration(*with, candidate) == length);
                if (joins) length = duration(*with, candidate);
            }
            if (!joins) continue;
            clique.starts.push_back(candidate);
            clique.durations.push_back(length);
        }
        for (std::size_t m = 0; m < clique.starts.size(); ++m)
            for (std::size_t n = m + 1; n < clique.starts.size(); ++n)
                find(clique.starts[m], clique.starts[n])->covered = true;
        if (clique.starts.size() >= 3) cliques.push_back(std::move(clique));
    }
    return cliques;
}

} // namespace TavBridges
