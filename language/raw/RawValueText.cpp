/*
 * Turns a solution value into display text. Scalars are written directly, sets and arrays recurse
 * into their elements, and any other kind falls back to the node's ToString.
 */
#include "language/raw/RawValueText.hpp"

#include "language/raw/RawExpr.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace TavLanguage {

std::string RawValueText(const RawExpr& value) {
    switch (value.GetType()) {
    case RawType::IntVal:
    case RawType::BoolVal:
        return std::to_string(value.GetInt());
    case RawType::FltVal: {
        char text[64];
        // %.10g keeps at most ten significant digits, so 0.1 + 0.2 prints as 0.3 rather than
        // 0.30000000000000004.
        std::snprintf(text, sizeof text, "%.10g", value.GetFlt());
        return text;
    }
    case RawType::StrVal:
        return value.GetStr();
    case RawType::SetVal: {
        // One set is one text whatever order a solver holds its members in: ascending.
        std::vector<RPtr<RawExpr>> members;
        bool numbers = true;
        for (int i = 0; i < value.GetSize(); ++i) {
            members.push_back(value.GetElement(i));
            // A single null or non-integer member turns sorting off and leaves members in stored
            // order. It also keeps the comparator from dereferencing a null member.
            numbers = numbers && members.back() && members.back()->IsInt();
        }
        // A stable sort keeps equal values in their stored order.
        if (numbers)
            std::stable_sort(
                members.begin(), members.end(),
                [](const RPtr<RawExpr>& a, const RPtr<RawExpr>& b) { return a->GetInt() < b->GetInt(); });
        std::string text = "{";
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) text += ",";
            // A null member leaves an empty slot between commas, e.g. {1,,3}.
            if (members[i]) text += RawValueText(*members[i]);
        }
        return text + "}";
    }
    case RawType::Array: {
        std::string text = "{";
        for (int i = 0; i < value.GetSize(); ++i) {
            if (i > 0) text += ",";
            // As for sets, a null element leaves an empty slot, but array elements are never
            // reordered.
            if (const RPtr<RawExpr> element = value.GetElement(i)) text += RawValueText(*element);
        }
        return text + "}";
    }
    default:
        return value.ToString();
    }
}

} // namespace TavLanguage
