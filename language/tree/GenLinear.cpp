/*
 * Checks that an expression is linear for a real problem, without recursing on the tree.
 * CheckLinear walks the tree in post order with an explicit stack. A second stack holds one shape,
 * Constant or Linear, per finished operand; each arithmetic node pops its operands' shapes and
 * pushes its own. Leaves must be variables, values, references or a GenLinearSum read whole.
 * Anything else is refused with the comparison's operator and position.
 */
#include "language/tree/GenLinear.hpp"

#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/tree/GenInducedOp.hpp"
#include "language/tree/GenLinearSum.hpp"
#include "language/tree/GenRef.hpp"
#include "language/tree/GenVal.hpp"
#include "language/tree/GenVar.hpp"

#include <vector>

namespace TavLanguage {

namespace GenLinear {

namespace {
enum class Shape { Constant, Linear };
}

void CheckLinear(GenObj& root, ParseContext& ctx, const GenObj& at, int op) {
    struct Frame {
        GenObj* node;
        bool expanded;
    };
    std::vector<Frame> stack{{&root, false}};
    std::vector<Shape> shapes;
    while (!stack.empty()) {
        Frame frame = stack.back();
        stack.pop_back();
        auto* arith = dynamic_cast<GenInducedOp*>(frame.node);
        if (arith != nullptr && arith->GetToken() != Token::CARDINALITY) {
            if (!frame.expanded) {
                // The node goes back, marked expanded, below its operands. The left operand is
                // pushed last, so it is finished first, and on the second visit the right's shape
                // is on top.
                stack.push_back({frame.node, true});
                if (arith->GetRight()) stack.push_back({arith->GetRight(), false});
                stack.push_back({arith->GetLeft(), false});
                continue;
            }
            if (!arith->GetRight()) continue; // negation keeps the operand's shape
            const Shape right = shapes.back();
            shapes.pop_back();
            const Shape left = shapes.back();
            shapes.pop_back();
            const bool bothConstant = left == Shape::Constant && right == Shape::Constant;
            switch (arith->GetToken()) {
            case Token::PLUS:
            case Token::MINUS:
                shapes.push_back(bothConstant ? Shape::Constant : Shape::Linear);
                break;
            case Token::TIMES:
                // Example: 3 * x stays linear, x * y is refused, and 2 * 3 is a constant.
                if (left == Shape::Linear && right == Shape::Linear)
                    throw ParserErr(at, ParseCode::kExpectedLinearExpr, op, "", "");
                shapes.push_back(bothConstant ? Shape::Constant : Shape::Linear);
                break;
            default:
                // Division and remainder are taken only between constants; x / 2 is refused.
                if (!bothConstant) throw ParserErr(at, ParseCode::kExpectedLinearExpr, op, "", "");
                shapes.push_back(Shape::Constant);
                break;
            }
            continue;
        }
        GenObj& node = *frame.node;
        // Indexed variables first: they are most of the terms of a large linear programme.
        if (dynamic_cast<GenVar*>(&node) == nullptr && dynamic_cast<GenVal*>(&node) == nullptr &&
            dynamic_cast<GenRef*>(&node) == nullptr) {
            // A sum read in one piece holds only terms that are linear.
            if (const auto* sum = dynamic_cast<GenLinearSum*>(&node)) {
                if (!CheckNode(node, ctx)) throw ParserErr(at, ParseCode::kExpectedLinearExpr, op, "", "");
                shapes.push_back(sum->HasVariables() ? Shape::Linear : Shape::Constant);
                continue;
            }
            // A # node falls through the arithmetic branch and is refused here as well.
            ParserErr err(at, ParseCode::kExpectedLinearExpr, op, "", "");
            if (node.GetToken() == Token::SUM || node.GetToken() == Token::SCAL_PROD) {
                // The simplex reads sums and products written out, term by term.
                err.SetColumn(node.GetColumn());
                err.SetDetail(
                    TokenName(node.GetToken()) +
                    " is not taken in a linear programme: write the linear expression with + and *");
            }
            throw err;
        }
        if (!CheckNode(node, ctx)) throw ParserErr(at, ParseCode::kExpectedLinearExpr, op, "", "");
        const GenType& t = node.GetThisType();
        // Example: a constant 4 or a truth value is Constant and a float variable is Linear. An
        // integer variable is refused with kExpectedLinearCon, and anything else as no linear
        // expression.
        if (t.IsNumericValue() || t.GetKind() == GenKind::BoolVal)
            shapes.push_back(Shape::Constant);
        else if (t.IsFltVar())
            shapes.push_back(Shape::Linear);
        else if (t.IsVariable())
            throw ParserErr(at, ParseCode::kExpectedLinearCon, op, "", "");
        else
            throw ParserErr(at, ParseCode::kExpectedLinearExpr, op, "", "");
    }
}

} // namespace GenLinear

} // namespace TavLanguage
