#pragma once
// The terms of a long sum or difference (a + b - c + ... of kMinTerms terms or more), for the
// roads that give it to local search as one scalar product with coefficients 1 and -1: the
// engine updates such a product by difference, while a tree of binary sums recomputes its
// value at each change of a variable below it.

#include "language/raw/RawExpr.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace TavBridges {

struct LongSum {
    static constexpr std::size_t kMinTerms = 64;
    // Each term with its coefficient 1 or -1, in the order written.
    std::vector<std::pair<TavLanguage::RPtr<TavLanguage::RawExpr>, int>> terms;

    // The terms of `expr` when it is a tree of binary + and - of at least kMinTerms terms
    // (walked without recursion); empty otherwise.
    static LongSum Of(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr) {
        using TavLanguage::RawType;
        const auto isBinarySum = [](const TavLanguage::RawExpr& e) {
            return (e.GetType() == RawType::Plus || e.GetType() == RawType::Minus) && e.GetArgCount() == 2;
        };
        LongSum sum;
        if (!isBinarySum(*expr)) return sum;
        std::vector<std::pair<TavLanguage::RPtr<TavLanguage::RawExpr>, int>> pending{{expr, 1}};
        while (!pending.empty()) {
            auto [node, sign] = std::move(pending.back());
            pending.pop_back();
            if (!isBinarySum(*node)) {
                sum.terms.emplace_back(std::move(node), sign);
                continue;
            }
            pending.emplace_back(node->GetArg(1), node->GetType() == RawType::Minus ? -sign : sign);
            pending.emplace_back(node->GetArg(0), sign);
        }
        if (sum.terms.size() < kMinTerms) sum.terms.clear();
        return sum;
    }
};

} // namespace TavBridges
