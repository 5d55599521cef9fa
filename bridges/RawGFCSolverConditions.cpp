// The complete-search bridge: conditions (the operands of logical operators, truths used as values, where
// partial functions are defined).
#include "bridges/RawGFCSolver.hpp"

#include "bridges/RawGFCHelpers.hpp"
#include "bridges/TranslationError.hpp"
#include "language/Bug.hpp"

#include "complete/BoolVar.hpp"
#include "complete/CSP.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/Iff.hpp"
#include "complete/constraints/NaryAnd.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/ReifiedComparison.hpp"

#include <memory>
#include <sstream>
#include <utility>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

namespace {

constexpr const char* kSource = "RawGFCSolverConditions.cpp";

bool IsLogical(RawType kind) {
    switch (kind) {
    case RawType::And:
    case RawType::Or:
    case RawType::Implies:
    case RawType::Iff:
    case RawType::Xor:
    case RawType::Not:
        return true;
    default:
        return false;
    }
}

} // namespace

GFCLib::Constraint* RawGFCSolver::TranslateCondition(const RPtr<RawExpr>& expr) {
    // A connective's operands are conditions of their own.
    if (IsLogical(expr->GetType())) return TranslateConstraint(expr);
    std::vector<GFCLib::Constraint*> conditions;
    std::vector<GFCLib::Constraint*>* const outer = m_definedness;
    m_definedness = &conditions;
    GFCLib::Constraint* c = nullptr;
    try {
        if (expr->IsCon()) {
            c = TranslateConstraint(expr);
        } else {
            // A value used as a condition (a boolean variable, a reified sum): true when not 0.
            CPObject* term = TranslateTerm(expr);
            if (term == nullptr) throw TranslationError("Cannot use " + Name(*expr) + " as a condition");
            CountComparison(term, 0);
            c = new GFCLib::NotEqual(term, OwnValue(GFCLib::Value(0)));
        }
    } catch (...) {
        m_definedness = outer;
        for (GFCLib::Constraint* condition : conditions)
            delete condition;
        throw;
    }
    m_definedness = outer;
    if (!conditions.empty()) {
        conditions.push_back(c);
        c = new GFCLib::NaryAnd(conditions);
    }
    return c;
}

std::pair<GFCLib::Constraint*, GFCLib::Constraint*> RawGFCSolver::ConditionPair(const RPtr<RawExpr>& expr) {
    // Held until both are made, so that a refused first one does not lose the second.
    std::unique_ptr<GFCLib::Constraint> rhs(TranslateCondition(RawArg(expr, 1))); // second first
    GFCLib::Constraint* lhs = TranslateCondition(RawArg(expr, 0));
    return {lhs, rhs.release()};
}

Variable* RawGFCSolver::BoolOf(GFCLib::Constraint* c) {
    std::ostringstream name;
    name << *c;
    auto* b = new GFCLib::BoolVar(name.str().c_str());
    m_csp->GetInducedVariables().push_back(b);
    Remember(b);
    Post(new GFCLib::ReifiedComparison(c, new GFCLib::Equal(b, OwnValue(GFCLib::Value(1))), b));
    return b;
}

Variable* RawGFCSolver::Reify(const RPtr<RawExpr>& expr) {
    return BoolOf(TranslateCondition(expr));
}

void RawGFCSolver::AddDefinedness(GFCLib::Constraint* condition) {
    if (m_definedness == nullptr) {
        delete condition;
        throw Bug(kSource, __LINE__);
    }
    m_definedness->push_back(condition);
}

} // namespace TavBridges
