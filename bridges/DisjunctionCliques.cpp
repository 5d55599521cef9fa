/*
 * Gathers no-overlap forms into cliques of pairwise disjoint operations. Forms with positive
 * durations become pairs, and a second form over the same two variables is merged into the first.
 * Each pair is indexed under both of its variables. Each pair not yet covered seeds a clique,
 * which grows from the pairs of the seed's first variable. Every pair inside a grown clique is
 * then marked covered, and its form indices are collected. Only cliques with three or more members
 * are kept.
 */
#include "bridges/DisjunctionCliques.hpp"

#include "complete/IntVar.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace TavBridges {

namespace {

// One disjunction: a and b do not overlap, a lasting da and b lasting db.
struct ApartPair {
    GFCLib::IntVar* a;
    GFCLib::IntVar* b;
    long long da;
    long long db;
    // Set once the pair lies inside a grown clique; such a pair never seeds again, though it can
    // still join later cliques.
    bool covered = false;
    std::vector<std::size_t> forms; // stating it
};

std::optional<ApartPair> AsApartPair(const NoOverlapForm& form) {
    if (form.dx <= 0 || form.dy <= 0) return std::nullopt;
    return ApartPair{form.x, form.y, form.dx, form.dy, false, {}};
}

std::uint64_t PairKey(const GFCLib::IntVar* a, const GFCLib::IntVar* b) {
    auto i = static_cast<std::uint32_t>(a->GetId());
    auto j = static_cast<std::uint32_t>(b->GetId());
    if (i > j) std::swap(i, j);
    // Independent of argument order: ids 7 and 3 both give (3 << 32) | 7.
    return (static_cast<std::uint64_t>(i) << 32) | j;
}

} // namespace

std::vector<DisjunctionCliques::Clique>
DisjunctionCliques::Find(const std::vector<NoOverlapForm>& forms) {
    // Two disjunctions over one pair hold together as the one with the longer duration of each:
    // a + da <= b and b + db' <= a cannot both hold (da + db' > 0), so either a comes first by
    // both gaps or b does.
    std::vector<ApartPair> pairs;
    std::unordered_map<std::uint64_t, std::size_t> byKey;
    std::unordered_map<const GFCLib::IntVar*, std::vector<std::size_t>> byStart; // pairs, in order
    for (std::size_t c = 0; c < forms.size(); ++c) {
        std::optional<ApartPair> pair = AsApartPair(forms[c]);
        if (!pair) continue;
        const auto [at, added] = byKey.emplace(PairKey(pair->a, pair->b), pairs.size());
        if (!added) {
            ApartPair& known = pairs[at->second];
            // The new form may name the pair the other way round: known (x, y, 3, 5) plus new (y,
            // x, 4, 2) gives da = max(3, 2) = 3 and db = max(5, 4) = 5.
            const bool same = known.a == pair->a;
            known.da = std::max(known.da, same ? pair->da : pair->db);
            known.db = std::max(known.db, same ? pair->db : pair->da);
            known.forms.push_back(c);
            continue;
        }
        pair->forms.push_back(c);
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
        Clique clique{{pairs[seed].a, pairs[seed].b}, {pairs[seed].da, pairs[seed].db}, {}};
        // The seed pair is in this list too; its candidate is the seed's b, which already stands
        // at starts[1] and fails the check there.
        for (const std::size_t p : byStart[pairs[seed].a]) {
            GFCLib::IntVar* candidate = pairs[p].a == pairs[seed].a ? pairs[p].b : pairs[p].a;
            long long length = 0;
            bool joins = true;
            for (std::size_t m = 0; m < clique.starts.size() && joins; ++m) {
                const ApartPair* with = find(clique.starts[m], candidate);
                // The candidate must be apart from every member, with each member lasting its
                // clique duration, and the candidate must last the same length in every pair; the
                // length is fixed by member 0.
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
            for (std::size_t n = m + 1; n < clique.starts.size(); ++n) {
                // Never null: each pair of members was found while the members joined.
                ApartPair* pair = find(clique.starts[m], clique.starts[n]);
                // Marked even when the clique is then dropped for having only two members.
                pair->covered = true;
                clique.pairs.insert(clique.pairs.end(), pair->forms.begin(), pair->forms.end());
            }
        if (clique.starts.size() >= 3) cliques.push_back(std::move(clique));
    }
    return cliques;
}

} // namespace TavBridges
