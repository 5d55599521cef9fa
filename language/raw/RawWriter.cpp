/*
 * Writes a raw expression tree as text without recursion. An explicit stack of pieces, each a
 * literal text or a node, is popped in writing order. Leaves are written at once, and collections
 * push their elements between bracket texts. Two-argument infix and logical kinds push left
 * operand, operator and right operand, with parentheses when nested. Unary minus, # and Not write
 * their prefix immediately. Every other compound writes a name and a parenthesised argument list.
 * Deep trees therefore grow a heap vector, not the call stack.
 */
#include "language/raw/RawWriter.hpp"

#include "language/raw/RawArr.hpp"
#include "language/raw/RawCompound.hpp"
#include "language/raw/RawExpr.hpp"
#include "language/raw/RawRange.hpp"

#include <ostream>
#include <span>
#include <vector>

namespace TavLanguage {

namespace {

// One pending piece of output: a literal text or a node (nested nodes of infix kinds get parentheses).
struct Piece {
    // Null marks a literal piece, and the loop tests this field to tell the two kinds apart.
    const RawExpr* node;
    const char* text;
    // Set for operands of infix and unary kinds. A nested infix node, or a nested Not, wraps
    // itself in parentheses.
    bool nested;
};

// Kinds written between their two operands with a symbol or keyword.
bool IsInfix(RawType t) {
    switch (t) {
    case RawType::Equal:
    case RawType::Greater:
    case RawType::GreaterEqual:
    case RawType::Less:
    case RawType::LessEqual:
    case RawType::NotEqual:
    case RawType::Subset:
    case RawType::StrictSubset:
    case RawType::Plus:
    case RawType::Minus:
    case RawType::Times:
    case RawType::Divide:
    case RawType::Modulo:
        return true;
    default:
        return false;
    }
}

bool IsLogicalBinary(RawType t) {
    return t == RawType::And || t == RawType::Or || t == RawType::Implies || t == RawType::Iff ||
           t == RawType::Xor;
}

const char* InfixText(RawType t) {
    switch (t) {
    case RawType::Equal:
        return " = ";
    case RawType::Greater:
        return " > ";
    case RawType::GreaterEqual:
        return " >= ";
    case RawType::Less:
        return " < ";
    case RawType::LessEqual:
        return " <= ";
    case RawType::NotEqual:
        return " <> ";
    case RawType::Subset:
        return " SubsetOf ";
    case RawType::StrictSubset:
        return " StrictSubsetOf ";
    case RawType::Plus:
        return " + ";
    case RawType::Minus:
        return " - ";
    case RawType::Times:
        return " * ";
    case RawType::Divide:
        return " / ";
    case RawType::Modulo:
        return " % ";
    case RawType::And:
        return " And ";
    case RawType::Or:
        return " Or ";
    case RawType::Implies:
        return " Implies ";
    case RawType::Iff:
        return " Iff ";
    case RawType::Xor:
        return " Xor ";
    default:
        // Write calls this only for IsInfix or IsLogicalBinary kinds, so this text never appears
        // through it.
        return " ? ";
    }
}

} // namespace

void RawWriter::Write(const RawExpr& root) {
    // Constants are most of what is written (indices, coefficients): no stack for them.
    if (root.GetType() == RawType::IntVal) {
        m_out << root.GetInt();
        return;
    }
    std::vector<Piece> stack;
    // The root is not nested, so a top-level a = b gets no parentheses.
    stack.push_back({&root, nullptr, false});
    // Pieces are pushed in reverse so that they pop in writing order.
    auto pushList = [&stack](std::span<const RPtr<RawExpr>> items, const char* open, const char* close) {
        stack.push_back({nullptr, close, false});
        // Counting down with i-- > 0 avoids unsigned underflow. For items a and b the stack holds
        // close, b, ", ", a, open, so it pops as open a, b close.
        for (std::size_t i = items.size(); i-- > 0;) {
            stack.push_back({items[i].Get(), nullptr, false});
            if (i > 0) stack.push_back({nullptr, ", ", false});
        }
        stack.push_back({nullptr, open, false});
    };
    while (!stack.empty()) {
        // Copied out before pop_back, because the piece is needed after it leaves the vector.
        Piece piece = stack.back();
        stack.pop_back();
        if (piece.node == nullptr) {
            m_out << piece.text;
            continue;
        }
        const RawExpr& e = *piece.node;
        const RawType t = e.GetType();
        switch (t) {
        case RawType::IntVal:
            m_out << e.GetInt();
            continue;
        case RawType::BoolVal:
            m_out << (e.GetInt() != 0 ? "true" : "false");
            continue;
        case RawType::FltVal:
            // Reals use the stream's current format, unlike RawValueText's %.10g.
            m_out << e.GetFlt();
            continue;
        case RawType::StrVal:
            m_out << '"' << e.GetStr() << '"';
            continue;
        case RawType::BoolVar:
        case RawType::IntVar:
        case RawType::FltVar:
        case RawType::SetVar:
        case RawType::StrVar:
        case RawType::IntDom:
        case RawType::BoolDom:
        case RawType::SetDom:
        case RawType::FltDom:
        case RawType::StrDom:
            m_out << e.GetName();
            continue;
        case RawType::Range: {
            const auto& r = static_cast<const RawRange&>(e);
            m_out << "[" << r.GetLow() << ".." << r.GetHigh() << "]";
            continue;
        }
        case RawType::Array:
            pushList(static_cast<const RawCol&>(e).GetElements(), "[", "]");
            continue;
        case RawType::SetVal:
            pushList(static_cast<const RawCol&>(e).GetElements(), "{", "}");
            continue;
        case RawType::Tuple:
            pushList(static_cast<const RawCol&>(e).GetElements(), "(", ")");
            continue;
        default:
            break;
        }
        // A node without arguments that is neither constraint, operator nor objective has no
        // written form, so its kind name is written in angle brackets.
        if (e.GetArgCount() == 0 && !e.IsCon() && !e.IsOp() && t != RawType::Minimise &&
            t != RawType::Maximise) {
            m_out << "<" << RawTypeName(t) << ">";
            continue;
        }
        // Every node reaching here is read as a RawCompound to get its arguments.
        const auto args = static_cast<const RawCompound&>(e).GetArgList();
        // With any count other than two, these kinds fall through to the function form: the kind
        // name followed by (a, b, c).
        if ((IsInfix(t) || IsLogicalBinary(t)) && args.size() == 2) {
            // Operands are pushed nested, so Plus(a, Times(b, c)) is written a + (b * c).
            if (piece.nested) stack.push_back({nullptr, ")", false});
            stack.push_back({args[1].Get(), nullptr, true});
            stack.push_back({nullptr, InfixText(t), false});
            stack.push_back({args[0].Get(), nullptr, true});
            if (piece.nested) stack.push_back({nullptr, "(", false});
            continue;
        }
        if ((t == RawType::Minus || t == RawType::Cardinality || t == RawType::Not) && args.size() == 1) {
            // "Not a And b" and "--5" would read ambiguously.
            const bool wrap = (t == RawType::Not && piece.nested) ||
                              (t == RawType::Minus && args[0]->IsInt() && args[0]->GetInt() < 0);
            if (wrap) stack.push_back({nullptr, ")", false});
            stack.push_back({args[0].Get(), nullptr, true});
            const char* op = t == RawType::Minus ? "-" : t == RawType::Cardinality ? "#" : "Not ";
            // Opening texts are written straight away rather than pushed, since they precede the
            // operand already on the stack.
            if (wrap) m_out << (t == RawType::Not ? "(" : "-(");
            if (!wrap || t == RawType::Not) m_out << op;
            continue;
        }
        const char* name = "?";
        switch (t) {
        case RawType::SoftConstraint:
            name = "Soft";
            break;
        case RawType::Minimise:
            name = "Minimise";
            break;
        case RawType::Maximise:
            name = "Maximise";
            break;
        // Other kinds write their name here and leave name empty, so the next write adds nothing.
        default:
            m_out << RawTypeName(t);
            name = "";
            break;
        }
        m_out << name;
        // Arguments follow comma-separated in parentheses, e.g. Soft(c) or Minimise(x).
        pushList(args, "(", ")");
    }
}

} // namespace TavLanguage
