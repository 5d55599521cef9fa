#pragma once
// Integer arithmetic: binary - + * / %, unary - and the cardinality # of a set. Folds to a
// constant wherever both operands are integer constants and the result is one of the 32-bit
// integers (GenRaw::Fold: exact, never wrapped round).

#include "language/tree/GenOperatorNode.hpp"

namespace TavLanguage {

class GenInducedOp : public GenOperatorNode {
public:
    GenInducedOp(int line, int op, GenPtr left, GenPtr right)
        : GenOperatorNode(line, op, std::move(left), std::move(right)) {}
    // Check refuses with codes 7 (operand not integral), 9 (# of a non-set), 4 (no operand);
    // Gen with code 64 for a constant division or remainder by zero where a value is needed,
    // code 72 for a constant result beyond the 64-bit integers.

    // The type worked out from the operands' types.
    GenType ComputeType() const;
    std::string GetName() const override { return "InducedOp"; }
    void Print(std::ostream& out) const override;
    [[nodiscard]] bool CheckRest(ParseContext& ctx) override;
    RPtr<RawExpr> GenRest(ParseContext& ctx, RPtr<RawExpr> left) override;
    // The binary operator `op` over two generated operands, folded where it can be.
    RPtr<RawExpr> CombineLink(ParseContext& ctx, int op, RPtr<RawExpr> left, RPtr<RawExpr> right) override;

    // The arithmetic both take, for nodes that stand for such operators without being one
    // (GenLinearSum): `op` (- + * / %) over two generated operands at `at`, and the negation of
    // one.
    static RPtr<RawExpr> Arithmetic(ParseContext& ctx, int op, RPtr<RawExpr> left, RPtr<RawExpr> right,
                                    const GenObj& at);
    static RPtr<RawExpr> Negated(RPtr<RawExpr> operand, const GenObj& at);
};

} // namespace TavLanguage
