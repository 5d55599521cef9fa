// The complete-search bridge: the soft cost and the objective.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/RawGFCHelpers.hpp"
#include "bridges/TranslationError.hpp"

#include "complete/CSP.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/Minimise.hpp"
#include "complete/induced/LinearOp.hpp"
#include "complete/induced/MinusOp.hpp"

#include <algorithm>
#include <memory>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

GFCLib::IntVar* RawGFCSolver::BuildSoftCost() {
    // The total weight less the weights of the soft constraints that hold.
    m_softForm = Linear();
    const std::vector<RPtr<RawSoftCon>>& softs = m_problem->GetSoftConstraints();
    for (std::size_t i = 0; i < softs.size(); ++i) {
        CheckStop();
        const RPtr<RawSoftCon>& soft = softs[i];
        RPtr<RawExpr> node = soft;
        const RPtr<RawExpr> constraint = RawArg(node, 0);
        // A boolean variable is its own truth; anything else is reified.
        Variable* b = AtEntry(m_problem->SoftConstraintLine(i), [&] {
            return constraint->GetType() == RawType::BoolVar ? GetIntVar(constraint) : Reify(constraint);
        });
        if (b == nullptr) throw TranslationError("Cannot translate the soft constraint " + Name(*soft));
        const long long w = ToValue(RawArg(node, 1)).GetInt();
        m_softForm.terms.push_back(b);
        m_softForm.coefficients.push_back(-w);
        m_softForm.constant += w;
    }
    m_softCost = dynamic_cast<GFCLib::IntVar*>(LinearVariable(m_softForm, nullptr));
    return m_softCost;
}

void RawGFCSolver::AddObjective() {
    const RPtr<RawOpt>& objective = m_problem->GetObjective();
    if (!objective && !m_problem->HasSoftConstraints()) return;
    GFCLib::IntVar* softCost = BuildSoftCost();
    AtEntry(m_problem->ObjectiveLine(), [&] { SetObjective(objective, softCost); });
}

void RawGFCSolver::SetObjective(const RPtr<RawOpt>& objective, GFCLib::IntVar* softCost) {
    GFCLib::IntVar* target = softCost;
    if (objective) {
        // One linear form of the objective (negated when maximised) and the soft cost, so that a
        // new best bound narrows the decision variables through it.
        const RPtr<RawExpr> expression = objective->GetExpression();
        Linear form;
        Linearize(expression, objective->GetType() == RawType::Maximise ? -1 : 1, form);
        if (softCost != nullptr) form.Add(m_softForm, 1, *expression);
        // The form holds the soft constraints' weights too: a refusal of it names both.
        if (!m_softForm.terms.empty()) m_weightedTarget = expression.Get();
        // A target that is one expression held exactly needs no form of its own: its values
        // (the few products x * y takes) may lie far apart where a form's range would not fit.
        // Maximised, it is that expression's values negated one by one.
        target = nullptr;
        auto* only = form.terms.size() == 1 ? dynamic_cast<GFCLib::IntVar*>(form.terms[0]) : nullptr;
        if (only != nullptr && !LeavesIntRange(*only) && form.constant == 0) {
            if (form.coefficients[0] == 1) {
                target = only;
            } else if (form.coefficients[0] == -1) {
                auto negated = std::make_unique<GFCLib::MinusOp>();
                Naming(expression.Get(), [&] { negated->ComputeDomain(OwnValue(GFCLib::Value(0)), only); });
                if (!negated->LeavesIntRange())
                    target = static_cast<GFCLib::IntVar*>(ShareOrAdd(negated.release(), expression.Get()));
            }
        }
        if (target == nullptr) target = WindowedObjective(form, expression.Get());
        if (target == nullptr) target = dynamic_cast<GFCLib::IntVar*>(LinearVariable(form, expression.Get()));
        if (target == nullptr) throw TranslationError("Cannot optimise " + Name(*expression));
    }
    auto* minimise = new GFCLib::Minimise(target, m_csp.get());
    m_csp->SetObjective(minimise);
    minimise->Attach();
}

GFCLib::IntVar* RawGFCSolver::WindowedObjective(const Linear& form, const RawExpr* source) {
    __int128 lo = form.constant;
    __int128 hi = form.constant;
    for (std::size_t i = 0; i < form.terms.size(); ++i) {
        const auto* x = dynamic_cast<const GFCLib::IntVar*>(form.terms[i]);
        if (x == nullptr) return nullptr;
        const __int128 p = static_cast<__int128>(form.coefficients[i]) * x->MinInt();
        const __int128 q = static_cast<__int128>(form.coefficients[i]) * x->MaxInt();
        lo += std::min(p, q);
        hi += std::max(p, q);
    }
    // Values past the int range are refused as everywhere else (LinearVariable).
    const long long span = GFCLib::FiniteDomainSpec::kMaxUniverseSize;
    if (hi - lo + 1 <= span || lo < GFCLib::IntVar::kMinInt || hi > GFCLib::IntVar::kMaxInt) return nullptr;
    m_windowLow = static_cast<long long>(lo);
    m_windowHigh = m_windowLow + span - 1;
    m_clampsLow = false;
    m_clampsHigh = hi > m_windowHigh;
    auto op = std::make_unique<GFCLib::LinearOp>();
    op->SetSaturating(true, m_windowLow, m_windowHigh);
    Naming(source, [&] { op->InitTerms(form.terms, form.coefficients, form.constant); });
    // Only the search's bound reads it, and a value past an end proves nothing (BestAtWindowEnd).
    GFCLib::IntVar* v = op.release();
    m_csp->AddVariable(v);
    return v;
}

bool RawGFCSolver::BestAtWindowEnd() const {
    if (!m_clampsLow && !m_clampsHigh) return false;
    const GFCLib::Minimise* minimise = m_csp->GetObjective();
    if (minimise == nullptr || !minimise->HasSolution() || !minimise->GetBound().IsInt()) return false;
    const long long best = minimise->GetBound().GetInt();
    return (m_clampsLow && best <= m_windowLow) || (m_clampsHigh && best >= m_windowHigh);
}

} // namespace TavBridges
