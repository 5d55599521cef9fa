#pragma once
// A sum of terms of a linear programme as it was written, read in one piece (LinearStatements):
// each term a number, a real variable, or a product of a number and a real variable, with an
// optional minus sign in front, linked to the terms before it by + or -. It stands for the
// chain of operator nodes the grammar would have built from the same text, and generates the
// same raw expression (the same operators, the same balancing of long chains, the same
// folding), without a node per term: a sum of 45,000 terms is one node and one array.

#include "language/tree/GenObj.hpp"

#include <vector>

namespace TavLanguage {

class GenLinearSum : public GenObj {
public:
    // A number or a variable; its kind is held by its term, which it makes 24 bytes rather than
    // 40 (a programme's terms are all held until they are generated).
    struct Factor {
        enum class Kind : unsigned char { Int, Real, Variable };
        union {
            int integer;
            double real;
            // A real variable of the problem, kept alive by the symbol table for the whole parse.
            RawExpr* variable;
        };
        Factor() : integer(0) {}
    };
    struct Term {
        Factor first;
        Factor second;
        Factor::Kind firstKind = Factor::Kind::Int;
        Factor::Kind secondKind = Factor::Kind::Int;
        // A minus sign before the first factor (-3 * x is (-3) * x, as the grammar reads it).
        bool negated = false;
        // first * second; the first factor alone otherwise.
        bool product = false;
        // Linked to the terms before it by '-' (the first term is linked to nothing).
        bool subtracted = false;
    };

    // At least one term.
    GenLinearSum(int line, std::vector<Term> terms);

    // Never fails: the reader takes only terms that check.
    [[nodiscard]] bool Check(ParseContext& ctx) override;
    RPtr<RawExpr> Gen(ParseContext& ctx) override;
    std::string GetName() const override { return "LinearSum"; }
    void Print(std::ostream& out) const override;

    // True when a term holds a variable.
    bool HasVariables() const { return m_hasVariables; }
    const std::vector<Term>& GetTerms() const { return m_terms; }

private:
    std::vector<Term> m_terms;
    bool m_hasVariables = false;
};

} // namespace TavLanguage
