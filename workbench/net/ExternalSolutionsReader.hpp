#pragma once
// Reads the solutions text that an external solver program sends (the count S, then per
// solution a label, the pair count V, V pairs of a variable name and an integer value, a label
// and the cost, a label and the soft cost) and checks it against the problem it was sent for.
// The text is untrusted: every count is bounded by the tokens left, every name must be a
// variable of the problem (the element variables "__s[i]" of a set variable s are skipped),
// every integer variable gets exactly one value, and each solution must pass the raw
// problem's evaluator (domains and hard constraints). Costs are recomputed from the values:
// the objective's own value with its sign, and the weights of the broken soft constraints.

#include "workbench/net/ExternalSolutions.hpp"

#include "platform/FatalError.hpp"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace TavLanguage {
class RawCSP;
}

namespace TavNet {

// A solutions text that is malformed or does not fit the problem; what() says why.
class SolutionsTextError : public Platform::FatalError {
public:
    using Platform::FatalError::FatalError;
};

class ExternalSolutionsReader {
public:
    // Most solutions taken from one text.
    static constexpr int kMaxSolutions = 100000;

    // Throws SolutionsTextError; Platform::Cancelled once stop (null: none) is set, which it
    // reads between solutions, so a long text ends soon after.
    static ExternalSolutions Read(const std::string& text, const TavLanguage::RawCSP& problem,
                                  const std::atomic<bool>* stop = nullptr);

    // What the solutions of a problem take once read, apart from the count of solutions.
    struct Shape {
        std::size_t variables = 0;
        // The column of variable names, as Read fills it, and the index of them it reads with.
        std::uint64_t columnBytes = 0;
        // Whether a variable is a set variable (its values are texts of any length).
        bool sets = false;
    };
    static Shape ShapeOf(const TavLanguage::RawCSP& problem);
    // The most memory that reading `text` may take at once, on top of the text: the copy that
    // is read, and the solutions it gives (at least HeldBytes of Read's result), for a problem
    // of `shape`. Reads the count at the text's start only.
    static std::uint64_t BytesBound(std::string_view text, const Shape& shape);
    // The memory the solutions take (their blocks and those of their texts).
    static std::uint64_t HeldBytes(const ExternalSolutions& solutions);
};

} // namespace TavNet
