// The complete-search bridge: its making, the search and the solutions it reports.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/TranslationError.hpp"
#include "language/raw/RawBool.hpp"
#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawSet.hpp"
#include "language/raw/RawStr.hpp"
#include "platform/FatalError.hpp"

#include "complete/CSP.hpp"
#include "complete/GFC.hpp"
#include "complete/GFCStats.hpp"
#include "complete/Registry.hpp"
#include "complete/Value.hpp"
#include "complete/ValueSet.hpp"

#include <memory>
#include <ostream>
#include <utility>

using namespace TavLanguage;

namespace TavBridges {

namespace {

using GFCLib::Variable;

// A raw value from a library value, by its tag; null for tags without a raw form.
RPtr<RawExpr> RawFromValue(const GFCLib::Value& value) {
    switch (value.GetTag()) {
    case GFCLib::Value::kBool:
        return RPtr<RawExpr>(new RawBool(value.GetBool()));
    case GFCLib::Value::kInt:
        return RPtr<RawExpr>(new RawInt(value.GetInt()));
    case GFCLib::Value::kDouble:
        return RPtr<RawExpr>(new RawFlt(value.GetDouble()));
    case GFCLib::Value::kString:
        return RPtr<RawExpr>(new RawStr(value.GetString()));
    case GFCLib::Value::kSet: {
        const GFCLib::ValueSet& set = value.GetSet();
        auto raw = MakeR<RawSet>();
        for (int i = 0; i < set.UniverseSize(); ++i) {
            if (!set.Contains(i)) continue;
            RPtr<RawExpr> element = RawFromValue(set.At(i));
            if (element) raw->AddElement(element);
        }
        return raw;
    }
    default:
        return nullptr;
    }
}

} // namespace

RawGFCSolver::RawGFCSolver(RawCSP* problem, const AlgParams* params, BridgeContext context)
    : RawBridge(problem, std::move(context)) {
    if (params == nullptr) throw Platform::InternalError("RawGFCSolver: no parameters");
    // Real variables and the constraints over them live in lists of their own that only linear
    // programming reads: solving without them would report assignments that ignore them.
    if (!problem->GetRealVariables().empty())
        throw TranslationError(
            "Complete search cannot handle real variables: use the linear-programming solver");
    m_registry = std::make_unique<GFCLib::Registry>();
    // Everything the library makes while this problem is built takes its domain descriptions and ids here.
    GFCLib::Registry::Scope scope(*m_registry);
    try {
        m_csp = std::make_unique<GFCLib::CSP>();
        AddDomains();
        AddVariables();
        AddConstraints();
        AddObjective();
        RefuseInexactArithmetic();
        CheckStop();
        // The search sets itself up (a walk over every variable and constraint) in the first
        // Solve, where Stop ends that too.
        m_stats = std::make_unique<GFCLib::GFCStats>();
        m_search = std::make_unique<GFCLib::GFC>(m_csp.get(), m_stats.get(), false);
        if (m_csp->GetObjective() != nullptr) {
            // Only a solution the check accepts may tighten the bound: one it refuses would
            // cut off the true optimum.
            m_search->SetSolutionFilter([this] {
                RawSolution candidate;
                CurrentAssignment(candidate);
                return Passes(candidate);
            });
        }
        SetParameters(params);
    } catch (...) {
        m_search.reset();
        m_csp.reset();
        throw;
    }
}

RawGFCSolver::~RawGFCSolver() {
    // The search's records refer to the problem's variables, and the variables to the
    // registry's domain descriptions: the search goes first, the registry last.
    m_search.reset();
    m_csp.reset();
}

void RawGFCSolver::SetParameters(const AlgParams* params) {
    ApplyParameters(*params, 1, 14, [this](int id, int value) { m_search->SetParameter(id, value); });
}

void RawGFCSolver::Stop() {
    m_search->RequestStop();
}

void RawGFCSolver::SetStepHook(std::int64_t every, std::function<void()> hook) {
    m_search->SetStepHook(every, std::move(hook));
}

bool RawGFCSolver::FindCandidate(RawSolution& candidate) {
    if (!m_search->FindNextSolution()) return false;
    CurrentAssignment(candidate);
    return true;
}

void RawGFCSolver::CurrentAssignment(RawSolution& candidate) const {
    for (Variable* var : m_csp->GetVariables()) {
        const GFCLib::Value& value = var->GetCurrentValue();
        RPtr<RawExpr> raw;
        switch (static_cast<GFCLib::TypeCode>(var->GetType())) {
        case GFCLib::TypeCode::BoolVar:
            raw = RPtr<RawExpr>(new RawBool(value.GetBool()));
            break;
        case GFCLib::TypeCode::EnumVar:
            raw = RPtr<RawExpr>(new RawStr(value.GetString()));
            break;
        case GFCLib::TypeCode::IntVar:
            raw = RPtr<RawExpr>(new RawInt(value.GetInt()));
            break;
        case GFCLib::TypeCode::DoubleVar:
            raw = RPtr<RawExpr>(new RawFlt(value.GetDouble()));
            break;
        case GFCLib::TypeCode::SetVar:
            raw = value.IsSet() ? RawFromValue(value) : RPtr<RawExpr>(MakeR<RawSet>());
            break;
        default:
            break;
        }
        if (raw) candidate.AddLabel(RawLabel(var->GetName(), raw));
    }
}

TavLanguage::SolveEnd RawGFCSolver::SolutionEnd() const {
    const bool proved = m_csp->GetObjective() != nullptr && !m_search->IsStopRequested() &&
                        GetRejectedCount() == 0 && !BestAtWindowEnd();
    return proved ? SolveEnd::Optimum : SolveEnd::Solution;
}

TavLanguage::SolveEnd RawGFCSolver::SearchEnd() const {
    if (StoppedByThrashing()) return SolveEnd::Thrashing;
    if (m_search->IsStopRequested()) return SolveEnd::Stopped;
    // The checks dropped a solution of the search: what it proved is not about the problem.
    // The same when the best's objective lies past its window: better ones may have been cut.
    if (GetRejectedCount() > 0 || BestAtWindowEnd()) return SolveEnd::GaveUp;
    return SolveEnd::Exhausted;
}

bool RawGFCSolver::StoppedByThrashing() const {
    // The check raises the search's stop request, which stays set: the flag means the search
    // ended there and will not go on.
    return m_stats->IsThrashingDetected();
}

std::ostream& RawGFCSolver::PrintStatistics(std::ostream& out) {
    return out << *m_stats;
}

} // namespace TavBridges
