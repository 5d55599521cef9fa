#include "language/tree/GenIf.hpp"

#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawCon.hpp"
#include "language/tree/GenBody.hpp"
#include "language/tree/GenRangeBase.hpp"
#include "language/tree/GenRaw.hpp"
#include "language/tree/ListSink.hpp"

#include <ostream>
#include <vector>

namespace TavLanguage {

bool GenIf::Check(ParseContext& ctx) {
    // A chain may have a million branches: the stop request is heard among them.
    std::size_t step = 0;
    for (auto& branch : m_branches) {
        ctx.CheckStopAt(step++);
        for (auto& condition : branch.conditions) {
            if (dynamic_cast<GenRangeBase*>(condition.get()) != nullptr)
                throw ParserErr(*condition, ParseCode::kRangeInIf);
            if (!CheckNode(*condition, ctx)) return false;
            const int k = condition->GetThisType().GetKind();
            if (k != GenKind::Constraint && k != GenKind::BoolVar && k != GenKind::BoolVal &&
                k != GenKind::IntVal && k != GenKind::BoolExpr) {
                throw ParserErr(*condition, ParseCode::kExpectedBoolean);
            }
        }
        if (!static_cast<GenBody&>(*branch.body).CheckStatements(ctx)) return false;
    }
    m_type = GenType(GenKind::Constraint);
    return true;
}

namespace {

// Chains of fewer branches than this keep the form each branch is written in alone.
constexpr std::size_t kMinSplitBranches = 64;

// The branches of a chain whose conditions are over variables, in order: each holds its body
// when its condition holds and no condition before it does. The last condition may be true
// (a final else, or a branch whose condition folded to true).
struct Chain {
    const ParseContext& ctx;
    std::vector<RPtr<RawExpr>> conditions;
    std::vector<RPtr<RawExpr>> bodies;
    mutable std::size_t made = 0;

    RPtr<RawExpr> Branch(std::size_t i) const {
        ctx.CheckStopAt(++made);
        return GenRaw::Logical(RawType::Implies, conditions[i], bodies[i]);
    }
    // No condition of [lo, hi) holds: a balanced conjunction of their negations.
    RPtr<RawExpr> None(std::size_t lo, std::size_t hi) const {
        if (hi - lo == 1) {
            ctx.CheckStopAt(++made);
            return GenRaw::Negation(conditions[lo]);
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        return GenRaw::Logical(RawType::And, None(lo, mid), None(mid, hi));
    }
    // The branches [lo, hi) as one constraint: the first half, and the second half where no
    // condition of the first holds. Each condition is read by its own branch and by the
    // negations of about log2(branches) halves, so that the whole is n log n in size and
    // 2 log2 n deep, where stating every branch beside the negations of all before it is
    // n^2 and n deep.
    RPtr<RawExpr> Whole(std::size_t lo, std::size_t hi) const {
        if (hi - lo == 1) return Branch(lo);
        const std::size_t mid = lo + (hi - lo) / 2;
        return GenRaw::Logical(RawType::And, Whole(lo, mid),
                               GenRaw::Logical(RawType::Implies, None(lo, mid), Whole(mid, hi)));
    }
    // The same as constraints of their own: the first half's, then the second half's under
    // the first's negation.
    void Emit(std::size_t lo, std::size_t hi, ConstraintSink& sink, const GenObj& at) const {
        if (hi - lo == 1) {
            sink.Add(Branch(lo), at);
            return;
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        Emit(lo, mid, sink, at);
        sink.Add(GenRaw::Logical(RawType::Implies, None(lo, mid), Whole(mid, hi)), at);
    }
};

} // namespace

void GenIf::Emit(ParseContext& ctx, ConstraintSink& sink) {
    Chain chain{ctx, {}, {}};
    std::size_t step = 0;
    for (auto& branch : m_branches) {
        ctx.CheckStopAt(step++);
        RPtr<RawExpr> condition = GenRaw::Bool(true);
        for (auto& c : branch.conditions) {
            condition = GenRaw::Logical(RawType::And, condition, GenRaw::ToConstraint(GenNode(*c, ctx), *c));
        }
        if (GenRaw::IsTruth(condition, false)) continue;
        auto& body = static_cast<GenBody&>(*branch.body);
        const bool always = GenRaw::IsTruth(condition, true);
        if (always && chain.conditions.empty()) {
            body.EmitStatements(ctx, sink);
            return;
        }
        ListSink list;
        body.EmitStatements(ctx, list);
        chain.conditions.push_back(condition);
        chain.bodies.push_back(list.Conjunction());
        if (always) break;
    }
    const std::size_t n = chain.conditions.size();
    if (n >= kMinSplitBranches) {
        chain.Emit(0, n, sink, *this);
        return;
    }
    // A short chain as written: each branch under the negations of the conditions before it.
    RPtr<RawExpr> guard; // conjunction of the negated conditions so far; null for true
    for (std::size_t i = 0; i < n; ++i) {
        const RPtr<RawExpr>& condition = chain.conditions[i];
        RPtr<RawExpr> premise = guard ? GenRaw::Logical(RawType::And, guard, condition) : condition;
        sink.Add(GenRaw::Logical(RawType::Implies, premise, chain.bodies[i]), *this);
        if (GenRaw::IsTruth(condition, true)) return;
        RPtr<RawExpr> negated = GenRaw::Negation(condition);
        guard = guard ? GenRaw::Logical(RawType::And, guard, negated) : negated;
    }
}

RPtr<RawExpr> GenIf::Gen(ParseContext& ctx) {
    ListSink list;
    Emit(ctx, list);
    return list.Conjunction();
}

int GenIf::GetToken() const {
    return Token::IF;
}

void GenIf::ReleaseChildren(std::vector<GenObj*>& out) {
    for (auto& branch : m_branches) {
        Release(branch.conditions, out);
        Release(branch.body, out);
    }
    m_branches.clear();
}

void GenIf::Print(std::ostream& out) const {
    bool first = true;
    for (const auto& branch : m_branches) {
        if (!first) out << " else ";
        if (!branch.conditions.empty()) {
            out << "if (";
            for (std::size_t i = 0; i < branch.conditions.size(); ++i)
                out << (i ? ", " : "") << *branch.conditions[i];
            out << ") ";
        }
        out << *branch.body;
        first = false;
    }
}

} // namespace TavLanguage
