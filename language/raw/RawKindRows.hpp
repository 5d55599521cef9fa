#pragma once
// A reading of the raw kinds that never refuses (the folding of constants, the bounds of
// expressions) written as rows beside the kind table: one handler per kind, looked up by code.
// The rows are constant and checked when compiled: a kind of the families the reading covers
// without its row, or a kind listed twice, does not compile. Translators, which refuse what they
// do not take, use RawKindVisitor instead.
// A model to copy for a new reading over every kind of a family: a constexpr array of
// RawKindRow, a static_assert of CoversFamilies on it, and ByCode for the lookup.

#include "language/raw/RawKinds.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace TavLanguage {

template <class Handler> struct RawKindRow {
    RawType type;
    Handler handler;
};

// True when the rows name every kind of the given families once and nothing else. (Whether a
// handler is null is not asked: a build with the sanitizers cannot compare a function's address
// with null at compile time.)
template <class Handler, std::size_t N>
constexpr bool CoversFamilies(const RawKindRow<Handler> (&rows)[N],
                              std::initializer_list<RawFamily> families) {
    const auto covered = [&](RawFamily family) {
        for (RawFamily f : families)
            if (f == family) return true;
        return false;
    };
    for (const RawKind& kind : kRawKinds) {
        int listed = 0;
        for (const RawKindRow<Handler>& row : rows)
            if (row.type == kind.type) ++listed;
        if (listed != (covered(kind.family) ? 1 : 0)) return false;
    }
    for (const RawKindRow<Handler>& row : rows)
        if (FindRawKind(row.type) == nullptr) return false;
    return true;
}

// The rows' handlers indexed by kind code; null for a code without a row.
template <class Handler, std::size_t N>
constexpr std::array<Handler, kRawCodeLimit> ByCode(const RawKindRow<Handler> (&rows)[N]) {
    std::array<Handler, kRawCodeLimit> table{};
    for (const RawKindRow<Handler>& row : rows)
        table[static_cast<std::size_t>(ToCode(row.type))] = row.handler;
    return table;
}

} // namespace TavLanguage
