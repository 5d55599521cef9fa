/*
 * Groups the pairwise "kept apart" forms into packings, sets of boxes in which every two are kept
 * apart. Find first gives each distinct box an index by its full (x, y, width, height) key. It
 * then gives each distinct unordered pair of boxes an index, recording the forms over that pair
 * and the pairs each box is in. Next it grows one set from every pair no earlier set covers,
 * adding boxes greedily. Last it marks every pair inside the set as covered and gathers those
 * pairs' forms into the packing.
 */
#include "bridges/Packings.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_set>

// Names of their own in the unity batch.
namespace TavBridges::PackingsFinding {

namespace {

// A box's identity is the whole tuple: the same corner variables with another width or height make
// a different box, and so a separate entry.
struct Box {
    GFCLib::IntVar* x;
    GFCLib::IntVar* y;
    long long w;
    long long h;

    auto Key() const { return std::tuple{x, y, w, h}; }
};

// Two boxes, by index, and the forms that keep them apart.
struct Pair {
    std::size_t a;
    std::size_t b;
    // Set once some packing holds both boxes, so that this pair no longer starts a packing of its
    // own.
    bool covered = false;
    std::vector<std::size_t> forms;
};

} // namespace

} // namespace TavBridges::PackingsFinding

namespace TavBridges {

std::vector<Packings::Packing> Packings::Find(const std::vector<BoxesApartForm>& forms) {
    using namespace PackingsFinding;
    std::vector<Box> boxes;
    std::map<std::tuple<GFCLib::IntVar*, GFCLib::IntVar*, long long, long long>, std::size_t> boxAt;
    // Returns the box's index, appending it only the first time its key is met; a repeated box
    // keeps its first index.
    const auto box = [&](const Box& b) {
        const auto [at, added] = boxAt.emplace(b.Key(), boxes.size());
        if (added) boxes.push_back(b);
        return at->second;
    };
    std::vector<Pair> pairs;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> pairAt;
    std::vector<std::vector<std::size_t>> byBox; // pairs of each box, in order
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const BoxesApartForm& form = forms[f];
        std::size_t a = box({form.x[0], form.y[0], form.w[0], form.h[0]});
        std::size_t b = box({form.x[1], form.y[1], form.w[1], form.h[1]});
        // Grown after both boxes are indexed, so that any box just appended has a list of pairs
        // before the pushes below.
        byBox.resize(boxes.size());
        // Orders the two indices, so that a form over boxes 3 and 1 and another over 1 and 3 both
        // land on the pair (1, 3).
        if (a > b) std::swap(a, b);
        const auto [at, added] = pairAt.emplace(std::pair{a, b}, pairs.size());
        if (added) {
            pairs.push_back({a, b, false, {}});
            byBox[a].push_back(at->second);
            byBox[b].push_back(at->second);
        }
        // Each form is kept, also a second form over a pair already seen, so the packing later
        // stands for all of them.
        pairs[at->second].forms.push_back(f);
    }
    const auto find = [&](std::size_t a, std::size_t b) -> Pair* {
        const auto at = pairAt.find(std::pair{std::min(a, b), std::max(a, b)});
        return at == pairAt.end() ? nullptr : &pairs[at->second];
    };
    std::vector<Packing> packings;
    // Pairs are visited in the order of the forms that first named them, which gives the order of
    // the packings.
    for (Pair& seed : pairs) {
        if (seed.covered) continue;
        std::vector<std::size_t> members{seed.a, seed.b};
        std::unordered_set<const GFCLib::IntVar*> used{boxes[seed.a].x, boxes[seed.a].y, boxes[seed.b].x,
                                                       boxes[seed.b].y};
        // Candidates come only from pairs of the seed's first box. Seed b is skipped by the
        // variable test, since its variables are already used.
        for (const std::size_t p : byBox[seed.a]) {
            const std::size_t candidate = pairs[p].a == seed.a ? pairs[p].b : pairs[p].a;
            if (used.count(boxes[candidate].x) != 0 || used.count(boxes[candidate].y) != 0) continue;
            // The candidate must have a pair with every member so far, including members added
            // earlier in this loop.
            if (!std::all_of(members.begin(), members.end(),
                             [&](std::size_t m) { return find(m, candidate) != nullptr; }))
                continue;
            members.push_back(candidate);
            used.insert(boxes[candidate].x);
            used.insert(boxes[candidate].y);
        }
        Packing packing;
        for (const std::size_t m : members) {
            packing.xs.push_back(boxes[m].x);
            packing.ys.push_back(boxes[m].y);
            packing.widths.push_back(boxes[m].w);
            packing.heights.push_back(boxes[m].h);
        }
        for (std::size_t m = 0; m < members.size(); ++m)
            for (std::size_t n = m + 1; n < members.size(); ++n) {
                // Every two members were checked to have a pair while the set grew, so find
                // returns a pair here.
                Pair* pair = find(members[m], members[n]);
                pair->covered = true;
                packing.pairs.insert(packing.pairs.end(), pair->forms.begin(), pair->forms.end());
            }
        packings.push_back(std::move(packing));
    }
    return packings;
}

} // namespace TavBridges
