#include "language/tree/GenObj.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/ParserErr.hpp"
#include "language/tree/ChainBalance.hpp"
#include "language/tree/ConstraintSink.hpp"
#include "language/tree/GenRaw.hpp"
#include "platform/Cancelled.hpp"

#include <ostream>

namespace TavLanguage {

ParserErr::ParserErr(const GenObj& node, ParseCode code)
    : Platform::Error(static_cast<int>(code), ""), m_line(node.GetLine()), m_column(node.GetColumn()) {
    Refresh();
}

ParserErr::ParserErr(const GenObj& node, ParseCode code, int op, const std::string& text1,
                     const std::string& text2)
    : Platform::Error(static_cast<int>(code), ""), m_operator(op), m_text1(text1), m_text2(text2),
      m_line(node.GetLine()), m_column(node.GetColumn()) {
    Refresh();
}

ParserErr::ParserErr(const GenObj& node, ParseCode code, const std::string& text1)
    : Platform::Error(static_cast<int>(code), ""), m_text1(text1), m_line(node.GetLine()),
      m_column(node.GetColumn()) {
    Refresh();
}

void GenDeleter::operator()(GenObj* node) const {
    if (node == nullptr || Platform::LeavingStoppedWork()) return;
    // A leaf, as most nodes are (a list's literals), is freed without a list of its children.
    std::vector<GenObj*> pending;
    node->ReleaseChildren(pending);
    delete node;
    while (!pending.empty()) {
        GenObj* next = pending.back();
        pending.pop_back();
        if (next == nullptr) continue;
        next->ReleaseChildren(pending);
        delete next;
    }
}

GenObj::~GenObj() = default;

void GenObj::Print(std::ostream& out) const {
    out << GetName();
}

bool GenObj::CheckStatement(ParseContext& ctx) {
    if (!CheckNode(*this, ctx)) return false;
    const GenType& t = GetThisType();
    if (t.IsSoftConstraint()) return true;
    const int k = t.GetKind();
    if (k == GenKind::Constraint) return true;
    if (k == GenKind::BoolVar || k == GenKind::BoolVal || k == GenKind::IntVal) {
        // A linear program holds comparisons only.
        if (ctx.IsRealProblem()) throw ParserErr(*this, ParseCode::kExpectedLinearCon, GetToken(), "", "");
        return true;
    }
    throw ParserErr(*this, ParseCode::kExpectedConstraint, GetToken(), "", "");
}

void GenObj::Emit(ParseContext& ctx, ConstraintSink& sink) {
    ConstraintSink* previous = ctx.SetSideSink(&sink);
    const ParseContext::UndefinedRule rule(ctx, true);
    RPtr<RawExpr> e;
    try {
        e = GenNode(*this, ctx);
    } catch (...) {
        ctx.SetSideSink(previous);
        throw;
    }
    ctx.SetSideSink(previous);
    sink.Add(GenRaw::ToConstraint(e, *this), *this);
}

bool GenObj::CheckRest(ParseContext&) {
    return true;
}

RPtr<RawExpr> GenObj::GenRest(ParseContext&, RPtr<RawExpr> operand) {
    return operand;
}

RPtr<RawExpr> GenObj::CombineLink(ParseContext&, int, RPtr<RawExpr>, RPtr<RawExpr>) {
    throw Bug("GenObj.cpp", 90);
}

NestingGuard::NestingGuard(ParseContext& ctx, const GenObj& node) : m_nesting(ctx.Nesting()) {
    if (++m_nesting > ParseContext::kMaxCheckDepth) {
        --m_nesting;
        throw ParserErr(node, ParseCode::kNestingTooDeep, std::to_string(ParseContext::kMaxCheckDepth));
    }
}

bool CheckNode(GenObj& node, ParseContext& ctx) {
    NestingGuard guard(ctx, node);
    std::vector<GenObj*> spine;
    GenObj* bottom = &node;
    while (!bottom->ChecksAsWhole(ctx)) {
        GenObj* operand = bottom->SpineOperand();
        if (operand == nullptr) break;
        spine.push_back(bottom);
        bottom = operand;
    }
    if (!bottom->Check(ctx)) return false;
    // One statement may be a chain of a million operators: the stop request is read along it.
    for (std::size_t i = spine.size(); i-- > 0;) {
        ctx.CheckStopAt(i);
        if (!spine[i]->CheckRest(ctx)) return false;
    }
    return true;
}

namespace {
// Truth values that stand as operands become the integers 0 and 1: solvers read no boolean
// constants inside expressions. Statements and logic treat integer constants as truth values.
RPtr<RawExpr> AsOperand(RPtr<RawExpr> value) {
    if (value && value->GetType() == RawType::BoolVal) return GenRaw::Int(value->GetInt());
    return value;
}
} // namespace

namespace {
[[noreturn]] void RefuseDepth(const GenObj& node) {
    throw ParserErr(node, ParseCode::kExpressionTooDeep, std::to_string(ParseContext::kMaxExpressionDepth));
}
// Every walk over the raw model recurses through its nesting: an expression deeper than the
// bound is refused where it is made, at the line of its outermost operator.
inline RPtr<RawExpr> Bounded(RPtr<RawExpr> value, const GenObj& node) {
    if (value && value->GetDepth() > ParseContext::kMaxExpressionDepth) RefuseDepth(node);
    return value;
}
} // namespace

RPtr<RawExpr> GenNode(GenObj& node, ParseContext& ctx) {
    NestingGuard guard(ctx, node);
    if (node.SpineOperand() == nullptr) return Bounded(AsOperand(node.Gen(ctx)), node);
    std::vector<GenObj*> spine;
    GenObj* bottom = &node;
    while (GenObj* operand = bottom->SpineOperand()) {
        spine.push_back(bottom);
        bottom = operand;
    }
    RPtr<RawExpr> value = AsOperand(bottom->Gen(ctx));
    std::vector<GenObj*> run;
    // Links from `shortRun` down belong to a run already found short.
    std::size_t shortRun = spine.size();
    for (std::size_t i = spine.size(); i-- > 0;) {
        ctx.CheckStopAt(i);
        // A long run of links of one associative operator is generated balanced.
        if (i < shortRun) {
            const int family = ChainBalance::Family(*spine[i]);
            std::size_t end = i;
            while (family >= 0 && end > 0 && ChainBalance::Family(*spine[end - 1]) == family)
                --end;
            if (family >= 0 && i + 1 - end >= ChainBalance::kMinBalancedLinks) {
                run.assign(spine.rend() - static_cast<std::ptrdiff_t>(i + 1),
                           spine.rend() - static_cast<std::ptrdiff_t>(end));
                value = ChainBalance::GenBalanced(ctx, run, std::move(value), &AsOperand);
                i = end;
                continue;
            }
            shortRun = end;
        }
        value = AsOperand(spine[i]->GenRest(ctx, std::move(value)));
    }
    return Bounded(std::move(value), node);
}

std::ostream& operator<<(std::ostream& out, const GenObj& node) {
    // Printing recurses through the tree, which may nest as deep as the text: past some depth
    // the rest is left out (the text is for messages and the side information).
    constexpr int kPrintedNesting = 100;
    thread_local int nesting = 0;
    if (nesting >= kPrintedNesting) return out << "...";
    ++nesting;
    try {
        node.Print(out);
    } catch (...) {
        --nesting;
        throw;
    }
    --nesting;
    return out;
}

} // namespace TavLanguage
