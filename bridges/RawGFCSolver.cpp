#include "bridges/RawGFCSolver.hpp"

#include "bridges/DisjunctionCliques.hpp"
#include "bridges/MirroredComparison.hpp"
#include "bridges/NoOverlapForm.hpp"
#include "bridges/Packings.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "bridges/RawRanges.hpp"
#include "bridges/TranslationError.hpp"
#include "language/Bug.hpp"
#include "language/raw/RawBool.hpp"
#include "language/raw/RawConstant.hpp"
#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawOp.hpp"
#include "language/raw/RawRange.hpp"
#include "language/raw/RawSet.hpp"
#include "language/raw/RawStr.hpp"
#include "platform/FatalError.hpp"
#include "platform/IntArithmetic.hpp"

#include "complete/BoolVar.hpp"
#include "complete/CSP.hpp"
#include "complete/EnumVar.hpp"
#include "complete/FiniteDomain.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/GFC.hpp"
#include "complete/GFCStats.hpp"
#include "complete/IntDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/Registry.hpp"
#include "complete/SetDomSpec.hpp"
#include "complete/SetVar.hpp"
#include "complete/Value.hpp"
#include "complete/ValueSet.hpp"
#include "complete/constraints/AllDifferent.hpp"
#include "complete/constraints/AllDisjoint.hpp"
#include "complete/constraints/And.hpp"
#include "complete/constraints/ApartPairs.hpp"
#include "complete/constraints/BoxesApart.hpp"
#include "complete/constraints/Circuit.hpp"
#include "complete/constraints/Disjunctive.hpp"
#include "complete/constraints/Element.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/Iff.hpp"
#include "complete/constraints/ReifiedComparison.hpp"
#include "complete/constraints/Implies.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/MemberCon.hpp"
#include "complete/constraints/Minimise.hpp"
#include "complete/constraints/NaryAnd.hpp"
#include "complete/constraints/NoOverlap.hpp"
#include "complete/constraints/Not.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/NotEqualOffset.hpp"
#include "complete/constraints/NotMember.hpp"
#include "complete/constraints/Or.hpp"
#include "complete/constraints/Sequence.hpp"
#include "complete/constraints/StrictSubset.hpp"
#include "complete/constraints/SubsetCon.hpp"
#include "complete/constraints/Xor.hpp"
#include "complete/induced/AbsOp.hpp"
#include "complete/induced/CardOp.hpp"
#include "complete/induced/CountOp.hpp"
#include "complete/induced/DivOp.hpp"
#include "complete/induced/IndexOp.hpp"
#include "complete/induced/IntersectOp.hpp"
#include "complete/induced/LinearOp.hpp"
#include "complete/induced/MaximumOp.hpp"
#include "complete/induced/MinimumOp.hpp"
#include "complete/induced/MinusOp.hpp"
#include "complete/induced/ModOp.hpp"
#include "complete/induced/PlusOp.hpp"
#include "complete/induced/PowerOp.hpp"
#include "complete/induced/ScalProdOp.hpp"
#include "complete/induced/SetCountOp.hpp"
#include "complete/induced/SumOp.hpp"
#include "complete/induced/TimesOp.hpp"
#include "complete/induced/UnionOp.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace TavLanguage;

namespace TavBridges {

namespace {

constexpr const char* kSource = "RawGFCSolver";

using GFCLib::CPObject;
using GFCLib::Variable;

std::string Name(const RawExpr& expr) {
    return expr.ToString();
}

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

// The library's integer aggregates take set variables without complaint and then count, add or
// compare nothing, so a set in their list would give plainly wrong solutions: it is refused.
void RefuseSets(const RPtr<RawExpr>& expr, int listIndex) {
    const RPtr<RawExpr> list = RawArg(expr, listIndex);
    if (!list->IsArray()) return; // GetVariableList and GetValueList say what is wrong
    for (int i = 0; i < list->GetSize(); ++i) {
        const RPtr<RawExpr> element = list->GetElement(i);
        if (element->IsSetValued())
            throw TranslationError("Complete search cannot handle the expression " + Name(*element) +
                                   ": a set where an integer is expected in " + Name(*expr));
    }
}

// The kinds that make linear arithmetic (a product only when one side is a constant).
bool IsArithmetic(const RawExpr& expr) {
    switch (expr.GetType()) {
    case RawType::Plus:
    case RawType::Minus:
    case RawType::Times:
    case RawType::Sum:
    case RawType::ScalProd:
        return true;
    default:
        return false;
    }
}

// The value of an operator over constants that has one (the parser keeps such an operator
// where its value is beyond the 32-bit integers): the linear forms hold it exactly.
bool ExactConstant(const RawExpr& expr, long long& value) {
    RawConstantValue v;
    if (!expr.IsOp() || !ConstantValue(expr, v) || v.outcome != Platform::IntOutcome::Exact) return false;
    value = v.value;
    return true;
}

// A comparison with arithmetic on either side compares one linear form with a constant.
bool HasArithmeticSide(const RPtr<RawExpr>& expr) {
    long long constant = 0;
    for (int i = 0; i < 2; ++i)
        if (IsArithmetic(*RawArg(expr, i)) || ExactConstant(*RawArg(expr, i), constant)) return true;
    return false;
}

// Runs build, which computes the domain of the induced variable for source (its operands
// already built): a domain too large to hold is refused naming the expression.
template <typename F> void Naming(const RawExpr* source, F&& build) {
    try {
        build();
    } catch (const Platform::ResourceError& e) {
        if (source == nullptr) throw;
        throw Platform::ResourceError(std::string(e.what()) + ": " + Name(*source));
    }
}

// Whether an induced variable's values can leave the int range (it then saturates).
bool LeavesIntRange(const Variable& v) {
    if (const auto* binary = dynamic_cast<const GFCLib::IntBinOp*>(&v)) return binary->LeavesIntRange();
    if (const auto* unary = dynamic_cast<const GFCLib::IntUnaryOp*>(&v)) return unary->LeavesIntRange();
    if (const auto* linear = dynamic_cast<const GFCLib::LinearOp*>(&v)) return linear->LeavesIntRange();
    return false;
}

// The result of the shared checked arithmetic, refused past the 64-bit integers as every road
// refuses an expression (rearranging a comparison, its sides' difference or a coefficient times
// a scale, can pass them where no expression the user wrote does: the refusal names the
// expression being rearranged).
long long Checked(Platform::CheckedInt r, const RawExpr& where) {
    if (!r.IsExact()) throw IntegerOverflow(where);
    return r.value;
}

// a * b, refused past the 64-bit integers.
long long Scaled(long long a, long long b, const RawExpr& where) {
    return Checked(Platform::CheckedMul(a, b), where);
}

// a + b, refused past the 64-bit integers.
long long Added(long long a, long long b, const RawExpr& where) {
    return Checked(Platform::CheckedAdd(a, b), where);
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

template <typename Work> decltype(auto) RawGFCSolver::AtEntry(int line, Work&& work) {
    const int outer = m_entryLine;
    m_entryLine = line;
    struct Restore {
        int& line;
        int outer;
        ~Restore() { line = outer; }
    } restore{m_entryLine, outer};
    return AtSourceLine(line, std::forward<Work>(work));
}

// ---- domains and variables ----

void RawGFCSolver::AddDomains() {
    // A copy: temporaries made while translating append to the raw problem's list.
    const std::vector<RPtr<RawDom>> domains = m_problem->GetDomains();
    for (std::size_t i = 0; i < domains.size(); ++i) {
        CheckStop();
        AtEntry(m_problem->DomainLine(i), [&] { AddDomain(domains[i]); });
    }
}

void RawGFCSolver::AddDomain(const RPtr<RawDom>& domain) {
    const std::string name = domain->GetName();
    const RPtr<RawCol>& values = domain->GetValues();
    switch (domain->GetType()) {
    case RawType::IntDom:
        if (values->GetType() == RawType::Range) {
            const auto& range = static_cast<const RawRange&>(*values);
            GFCLib::IntDomainSpec::CreateRange(name.c_str(), range.GetLow(), range.GetHigh());
        } else if (values->GetType() == RawType::Array) {
            GFCLib::IntDomainSpec::CreateFromValues(name.c_str(), GetValueList(values));
        }
        return;
    case RawType::SetDom:
        GFCLib::SetDomSpec::Create(name.c_str(), GetValueList(values));
        return;
    case RawType::StrDom:
        GFCLib::FiniteDomainSpec::Create(name.c_str(), GetValueList(values));
        return;
    default:
        Platform::Report(Context().diagnostics, "Domain type not implemented yet");
    }
}

void RawGFCSolver::FindLookups() {
    // Over the conjuncts of the hard constraints: each of them holds.
    std::vector<const RawExpr*> pending;
    for (const auto& c : m_problem->GetConstraints())
        pending.push_back(c.Get());
    const auto allow = [&](const RawExpr& var, const RawExpr& values) {
        if (var.GetType() != RawType::IntVar || !values.IsArray()) return;
        std::vector<int> table;
        for (int i = 0; i < values.GetSize(); ++i) {
            const RPtr<RawExpr> v = values.GetElement(i);
            if (!v->IsVal() || !v->IsInt()) return;
            table.push_back(v->GetInt());
        }
        std::sort(table.begin(), table.end());
        table.erase(std::unique(table.begin(), table.end()), table.end());
        auto [at, added] = m_lookups.emplace(&var, table);
        if (!added) {
            std::vector<int> both;
            std::set_intersection(at->second.begin(), at->second.end(), table.begin(), table.end(),
                                  std::back_inserter(both));
            at->second = std::move(both);
        }
    };
    while (!pending.empty()) {
        CheckStop();
        const RawExpr& c = *pending.back();
        pending.pop_back();
        if (c.GetType() == RawType::And) {
            for (int i = 0; i < c.GetArgCount(); ++i) {
                const RPtr<RawExpr> a = c.GetArg(i);
                if (a->IsArray()) {
                    for (int k = 0; k < a->GetSize(); ++k)
                        pending.push_back(a->GetElement(k).Get());
                } else {
                    pending.push_back(a.Get());
                }
            }
        } else if (c.GetType() == RawType::Equal && c.GetArgCount() == 2) {
            for (int side = 0; side < 2; ++side) {
                const RPtr<RawExpr> index = c.GetArg(1 - side);
                if (index->GetType() == RawType::Index && index->GetArgCount() == 2)
                    allow(*c.GetArg(side), *index->GetArg(1));
            }
        } else if (c.GetType() == RawType::Element && c.GetArgCount() == 3) {
            allow(*c.GetArg(2), *c.GetArg(1));
        }
    }
}

void RawGFCSolver::AddVariables() {
    FindLookups();
    m_byNode.reserve(m_problem->GetVariables().size());
    for (std::size_t i = 0; i < m_problem->GetVariables().size(); ++i) {
        CheckStop();
        const RPtr<RawVar>& variable = m_problem->GetVariables()[i];
        Variable* v = AtEntry(m_problem->VariableLine(i), [&] { return MakeVariable(variable); });
        m_csp->AddVariable(v);
        m_byNode.emplace_back(variable.Get(), v);
    }
    std::sort(m_byNode.begin(), m_byNode.end(),
              [](const auto& a, const auto& b) { return std::less<const RawExpr*>()(a.first, b.first); });
}

Variable* RawGFCSolver::MakeVariable(const RPtr<RawVar>& variable) {
    const std::string name = variable->GetName();
    const std::string domain = variable->GetDomainName();
    switch (variable->GetType()) {
    case RawType::BoolVar:
        return new GFCLib::BoolVar(name.c_str());
    case RawType::IntVar: {
        const GFCLib::IntDomainSpec* spec = GFCLib::IntDomainSpec::Find(domain.c_str());
        if (spec == nullptr) throw NoDomainError(name, domain);
        const auto lookup = m_lookups.find(variable.Get());
        if (lookup != m_lookups.end() && spec->UniverseSize() > GFCLib::FiniteDomain::kMaxExplicitSize) {
            // Its domain holds no gaps; the table's values within it are few.
            std::vector<GFCLib::Value> kept;
            for (int v : lookup->second)
                if (spec->IndexOfInt(v) >= 0) kept.emplace_back(v);
            if (!kept.empty()) {
                const std::string narrowed = "__lookup__" + name;
                GFCLib::IntDomainSpec::CreateFromValues(narrowed.c_str(), kept);
                return new GFCLib::IntVar(name.c_str(), narrowed.c_str());
            }
        }
        return new GFCLib::IntVar(name.c_str(), domain.c_str());
    }
    case RawType::SetVar:
        if (GFCLib::SetDomSpec::Find(domain.c_str()) == nullptr) throw NoDomainError(name, domain);
        return new GFCLib::SetVar(name.c_str(), domain.c_str());
    case RawType::StrVar:
        if (GFCLib::FiniteDomainSpec::Find(domain.c_str()) == nullptr) throw NoDomainError(name, domain);
        return new GFCLib::EnumVar(name.c_str(), domain.c_str());
    default:
        throw TranslationError("Variable type not implemented yet: " + name);
    }
}

// ---- constraints, soft cost and objective ----

void RawGFCSolver::Post(GFCLib::Constraint* constraint) {
    m_csp->GetConstraints().push_back(constraint);
    constraint->Attach();
}

void RawGFCSolver::AddConstraints() {
    const std::vector<RPtr<RawCon>>& constraints = m_problem->GetConstraints();
    const auto variableOf = [this](const RPtr<RawExpr>& node) {
        return dynamic_cast<GFCLib::IntVar*>(GetNamedVariable(node));
    };
    // The pairs kept apart, on a line or in the plane, are read before anything is posted: the
    // pairs of one resource or one packing become one constraint over all of it in place of
    // one per pair, so that a change wakes one constraint instead of one per pair.
    std::vector<NoOverlapForm> lines;
    std::vector<BoxesApartForm> planes;
    std::vector<std::size_t> lineAt;  // the constraint of each form
    std::vector<std::size_t> planeAt;
    std::vector<std::optional<std::size_t>> lineOf(constraints.size()); // the form of each constraint
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CheckStop();
        AtEntry(m_problem->ConstraintLine(i), [&] {
            if (const std::optional<NoOverlapForm> line = NoOverlapForm::Read(constraints[i], variableOf)) {
                lineOf[i] = lines.size();
                lines.push_back(*line);
                lineAt.push_back(i);
            } else if (const std::optional<BoxesApartForm> plane = BoxesApartForm::Read(constraints[i], variableOf)) {
                planes.push_back(*plane);
                planeAt.push_back(i);
            }
        });
    }
    const std::vector<DisjunctionCliques::Clique> cliques = DisjunctionCliques::Find(lines);
    const std::vector<Packings::Packing> packings = Packings::Find(planes);
    std::vector<char> replaced(constraints.size(), 0);
    for (const DisjunctionCliques::Clique& clique : cliques)
        for (const std::size_t form : clique.pairs)
            replaced[lineAt[form]] = 1;
    for (const Packings::Packing& packing : packings)
        for (const std::size_t form : packing.pairs)
            replaced[planeAt[form]] = 1;
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CheckStop();
        if (replaced[i]) continue;
        AtEntry(m_problem->ConstraintLine(i), [&] {
            if (lineOf[i]) {
                const NoOverlapForm& apart = lines[*lineOf[i]];
                Post(new GFCLib::NoOverlap(apart.x, apart.y, apart.dx, apart.dy));
            } else {
                Post(TranslateConstraint(constraints[i]));
            }
        });
    }
    for (const DisjunctionCliques::Clique& clique : cliques) {
        Post(new GFCLib::ApartPairs(clique.starts, clique.durations));
        Post(new GFCLib::Disjunctive(clique.starts, clique.durations));
    }
    for (const Packings::Packing& packing : packings)
        Post(new GFCLib::BoxesApart(packing.xs, packing.ys, packing.widths, packing.heights));
}

namespace {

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

namespace {

// The operands of a connective: its arguments, or the elements of its one list argument.
std::vector<RPtr<RawExpr>> Operands(const RPtr<RawExpr>& expr) {
    std::vector<RPtr<RawExpr>> result;
    if (expr->GetArgCount() == 1 && RawArg(expr, 0)->IsArray()) {
        RPtr<RawExpr> list = RawArg(expr, 0);
        for (int i = 0; i < list->GetSize(); ++i)
            result.push_back(list->GetElement(i));
    } else {
        for (int i = 0; i < expr->GetArgCount(); ++i)
            result.push_back(RawArg(expr, i));
    }
    return result;
}

} // namespace

std::pair<CPObject*, CPObject*> RawGFCSolver::TermPair(const RPtr<RawExpr>& expr) {
    CPObject* b = TranslateTerm(RawArg(expr, 1)); // second first
    CPObject* a = TranslateTerm(RawArg(expr, 0));
    if (a == nullptr || b == nullptr) throw TranslationError("Cannot translate " + Name(*expr));
    return {a, b};
}

std::pair<GFCLib::Constraint*, GFCLib::Constraint*> RawGFCSolver::ConditionPair(const RPtr<RawExpr>& expr) {
    // Held until both are made, so that a refused first one does not lose the second.
    std::unique_ptr<GFCLib::Constraint> rhs(TranslateCondition(RawArg(expr, 1))); // second first
    GFCLib::Constraint* lhs = TranslateCondition(RawArg(expr, 0));
    return {lhs, rhs.release()};
}

GFCLib::Constraint* RawGFCSolver::TranslateConstraint(const RPtr<RawExpr>& expr) {
    // One constraint may be as large as the problem: the stop request is read at every node.
    CheckStop();
    // A kind outside the table is refused: dropping it would return solutions that violate
    // the problem.
    return ConstraintTable().Visit(*this, expr);
}

// Short names for the handlers of the translation tables below.
using C = GFCLib::Constraint*;
using V = Variable*;
using Self = RawGFCSolver;
using N = const RPtr<RawExpr>&;

template <class Made, bool Swapped>
GFCLib::Constraint* RawGFCSolver::Comparison(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    if (HasArithmeticSide(expr)) return s.LinearComparison(expr);
    if constexpr (Swapped) {
        CPObject* a = s.TranslateTerm(RawArg(expr, 0));
        CPObject* b = s.TranslateTerm(RawArg(expr, 1));
        s.CountComparedWithConstant(a, b);
        return new Made(b, a);
    } else {
        auto [a, b] = s.TermPair(expr);
        s.CountComparedWithConstant(a, b);
        return new Made(a, b);
    }
}

template <class Made> GFCLib::Constraint* RawGFCSolver::InitPair(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    CPObject* second = s.TranslateTerm(RawArg(expr, 1));
    CPObject* first = s.TranslateTerm(RawArg(expr, 0));
    auto* c = new Made();
    c->Init(first, second);
    return c;
}

template <class Made>
GFCLib::Constraint* RawGFCSolver::OverConditionPair(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    auto [lhs, rhs] = s.ConditionPair(expr);
    return new Made(lhs, rhs);
}

const RawGFCSolver::ConstraintKinds& RawGFCSolver::ConstraintTable() {
    auto andOr = [](Self& s, N expr) -> C {
        const bool isAnd = expr->GetType() == RawType::And;
        std::vector<RPtr<RawExpr>> list = Operands(expr);
        // What is made is owned here until it is handed on, so that a refusal loses nothing.
        if (list.size() == 2 && expr->GetArgCount() == 2) {
            auto [lhs, rhs] = s.ConditionPair(expr);
            if (isAnd) return new GFCLib::And(lhs, rhs);
            std::unique_ptr<GFCLib::Constraint> c(new GFCLib::Or(lhs, rhs));
            c->ExpandDomains(0);
            return c.release();
        }
        std::vector<std::unique_ptr<GFCLib::Constraint>> translated;
        for (const auto& operand : list)
            translated.emplace_back(s.TranslateCondition(operand));
        if (isAnd) {
            std::vector<C> operands;
            for (auto& c : translated)
                operands.push_back(c.get());
            auto* all = new GFCLib::NaryAnd(operands);
            for (auto& c : translated)
                (void)c.release();
            return all;
        }
        // A disjunction of a list: nested two-operand disjunctions, left to right.
        if (translated.empty()) throw TranslationError("Or over an empty list: " + Name(*expr));
        std::unique_ptr<GFCLib::Constraint> c = std::move(translated[0]);
        for (std::size_t i = 1; i < translated.size(); ++i) {
            c.reset(new GFCLib::Or(c.release(), translated[i].release()));
            c->ExpandDomains(0);
        }
        return c.release();
    };
    static const ConstraintKinds table(
        "Complete search", "constraint",
        {
            {RawType::AllDifferent,
             [](Self& s, N expr) -> C {
                 // Held until its operands are made: a refused operand must not lose it.
                 auto c = std::make_unique<GFCLib::AllDifferent>();
                 c->Init(s.GetVariableList(RawArg(expr, 0)));
                 return c.release();
             }},
            {RawType::Sequence,
             [](Self& s, N expr) -> C {
                 auto c = std::make_unique<GFCLib::Sequence>();
                 for (const GFCLib::Value& v : s.GetValueList(RawArg(expr, 1)))
                     c->CountValue(v);
                 c->AddArgs(s.GetVariableList(RawArg(expr, 0)));
                 return c.release();
             }},
            {RawType::Circuit,
             [](Self& s, N expr) -> C { return new GFCLib::Circuit(s.GetVariableList(RawArg(expr, 0))); }},
            {RawType::Element,
             [](Self& s, N expr) -> C {
                 Variable* value = s.GetFiniteVar(RawArg(expr, 2));
                 std::vector<GFCLib::Value> list = s.GetValueList(RawArg(expr, 1));
                 GFCLib::IntVar* index = s.GetIntVar(RawArg(expr, 0));
                 if (index == nullptr || value == nullptr)
                     throw TranslationError("Cannot translate " + Name(*expr));
                 return new GFCLib::Element(index, value, list);
             }},
            {RawType::Member, &InitPair<GFCLib::MemberCon>},
            {RawType::NotMember, &InitPair<GFCLib::NotMember>},
            {RawType::AllDisjoint,
             [](Self& s, N expr) -> C {
                 auto c = std::make_unique<GFCLib::AllDisjoint>();
                 std::vector<CPObject*> sets = s.GetVariableList(RawArg(expr, 0));
                 c->CheckSetArgs(sets);
                 c->AddArgs(sets);
                 return c.release();
             }},
            {RawType::Subset, &InitPair<GFCLib::SubsetCon>},
            {RawType::StrictSubset, &InitPair<GFCLib::StrictSubset>},
            {RawType::Equal, &Comparison<GFCLib::Equal>},
            {RawType::NotEqual, &Comparison<GFCLib::NotEqual>},
            {RawType::Less, &Comparison<GFCLib::LessThan>},
            {RawType::LessEqual, &Comparison<GFCLib::LessThanEq>},
            // > and >= are < and <= with the sides exchanged (the left one translated first).
            {RawType::Greater, &Comparison<GFCLib::LessThan, true>},
            {RawType::GreaterEqual, &Comparison<GFCLib::LessThanEq, true>},
            {{RawType::And, RawType::Or}, andOr},
            {RawType::Implies, &OverConditionPair<GFCLib::Implies>},
            {RawType::Iff, &OverConditionPair<GFCLib::Iff>},
            {RawType::Xor, &OverConditionPair<GFCLib::Xor>},
            {RawType::Not,
             [](Self& s, N expr) -> C {
                 auto c = std::make_unique<GFCLib::Not>();
                 c->SetConstraint(s.TranslateCondition(RawArg(expr, 0)));
                 return c.release();
             }},
        });
    return table;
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

// ---- terms and expressions ----

CPObject* RawGFCSolver::OwnValue(const GFCLib::Value& value) {
    auto* owned = new GFCLib::Value(value);
    m_csp->GetValues().push_back(owned);
    return owned;
}

CPObject* RawGFCSolver::TranslateTerm(const RPtr<RawExpr>& expr) {
    CheckStop();
    if (expr->IsVar()) return expr->IsOp() ? TranslateExpr(expr) : GetNamedVariable(expr);
    if (expr->IsCon()) return Reify(expr);
    if (expr->IsVal()) return OwnValue(ToValue(expr));
    return TranslateExpr(expr);
}

Variable* RawGFCSolver::GetVariable(const RPtr<RawExpr>& expr) {
    return expr->IsOp() ? TranslateExpr(expr) : GetNamedVariable(expr);
}

GFCLib::IntVar* RawGFCSolver::GetIntVar(const RPtr<RawExpr>& expr) {
    return dynamic_cast<GFCLib::IntVar*>(GetVariable(expr));
}

GFCLib::SetVar* RawGFCSolver::GetSetVar(const RPtr<RawExpr>& expr) {
    return dynamic_cast<GFCLib::SetVar*>(GetVariable(expr));
}

Variable* RawGFCSolver::GetFiniteVar(const RPtr<RawExpr>& expr) {
    Variable* v = GetVariable(expr);
    return v != nullptr && v->IsFinite() ? v : nullptr;
}

Variable* RawGFCSolver::GetNamedVariable(const RPtr<RawExpr>& expr) {
    if (expr->GetType() == RawType::BoolVar || expr->GetType() == RawType::IntVar ||
        expr->GetType() == RawType::SetVar || expr->GetType() == RawType::StrVar) {
        // A reference to the declaration itself, as the reader makes them.
        const auto node = std::lower_bound(m_byNode.begin(), m_byNode.end(), expr.Get(),
                                           [](const auto& entry, const RawExpr* key) {
                                               return std::less<const RawExpr*>()(entry.first, key);
                                           });
        if (node != m_byNode.end() && node->first == expr.Get()) return node->second;
        // A reference made apart from the declaration: the first variable of that name.
        Variable* named = m_csp->FindVariable(expr->GetName().c_str());
        if (named == nullptr) throw TranslationError("Complete search has no variable " + expr->GetName());
        return named;
    }
    if (expr->IsVal()) {
        // A constant where a variable is needed: a variable whose domain holds only it.
        const std::string number = std::to_string(m_tempCounter++);
        const std::string domainName = "__tmpDom__" + number;
        const std::string variableName = "__tmpVar__" + number;
        RawType domainType;
        RawType variableType;
        if (expr->IsInt()) {
            domainType = RawType::IntDom;
            variableType = RawType::IntVar;
        } else if (expr->IsStr()) {
            domainType = RawType::StrDom;
            variableType = RawType::StrVar;
        } else if (expr->IsSet()) {
            throw TranslationError("Complete search cannot use the set constant " + Name(*expr) +
                                   " where a set variable is needed");
        } else {
            throw Bug(kSource, __LINE__);
        }
        auto values = MakeR<RawArr>();
        values->AddElement(expr);
        m_problem->AddDomain(MakeR<RawDom>(domainType, domainName, RPtr<RawExpr>(values)));
        RPtr<RawDom> domain;
        if (!m_problem->FindDomain(domainName, domainType, domain)) throw Bug(kSource, __LINE__);
        AddDomain(domain);
        Variable* v = MakeVariable(MakeR<RawVar>(variableType, variableName, domain));
        m_csp->GetInducedVariables().push_back(v);
        Remember(v);
        return v;
    }
    // Anything else over variables that is neither a named variable nor an operator (a real
    // variable, a list) would come back here through TranslateTerm.
    if (expr->IsVar() && !expr->IsOp()) ExpressionTable().Refuse(*expr);
    CPObject* term = TranslateTerm(expr);
    return term != nullptr && term->IsVariable() ? static_cast<Variable*>(term) : nullptr;
}

void RawGFCSolver::Remember(Variable* variable) {
    m_byName.emplace(GFCLib::PrintedName(*variable), variable);
}

namespace {

// Why a variable that LeavesIntRange saturates: its values leave the int range, or (a
// two-operand expression) they fit it but span more values than a domain holds.
std::string WhyItSaturates(const Variable& v) {
    const auto* binary = dynamic_cast<const GFCLib::IntBinOp*>(&v);
    if (binary != nullptr && !binary->ExceedsIntRange())
        return "its values span more than the " + std::to_string(GFCLib::FiniteDomainSpec::kMaxUniverseSize) +
               " integers a domain holds";
    return "its values leave the 32-bit integer range";
}

// How the refusal of a wide expression ends until a comparison says more.
constexpr std::string_view kOnlyWithAConstant = ", which it can only compare with a constant";

// Whether a term is an integer constant (its value in `constant`).
bool IsIntConstant(const CPObject& term, long long& constant) {
    if (!term.IsValue()) return false;
    const GFCLib::Value& v = term.GetValue();
    if (v.GetTag() != GFCLib::Value::kInt && v.GetTag() != GFCLib::Value::kBool) return false;
    constant = v.GetInt();
    return true;
}

// Whether a saturated value compares exactly with the constant: the constant lies strictly
// inside the range the variable saturates at.
bool ComparesExactly(const Variable& v, long long constant) {
    long long lo = GFCLib::IntVar::kMinInt;
    long long hi = GFCLib::IntVar::kMaxInt;
    if (const auto* linear = dynamic_cast<const GFCLib::LinearOp*>(&v)) {
        lo = linear->SaturationLow();
        hi = linear->SaturationHigh();
    } else if (const auto* binary = dynamic_cast<const GFCLib::IntBinOp*>(&v)) {
        lo = binary->SaturationLow();
        hi = binary->SaturationHigh();
    }
    return constant > lo && constant < hi;
}

} // namespace

Variable* RawGFCSolver::ShareOrAdd(Variable* induced, const RawExpr* source) {
    if (const auto written = m_writtenAs.find(source); written != m_writtenAs.end()) source = written->second;
    // Expressions that print alike share one induced variable and one definition.
    auto [at, added] = m_byName.emplace(GFCLib::PrintedName(*induced), induced);
    Variable* v = at->second;
    if (!added)
        delete induced;
    else
        m_csp->AddVariable(induced);
    if (LeavesIntRange(*v)) {
        auto wide =
            std::find_if(m_wide.begin(), m_wide.end(), [&](const WideUse& w) { return w.variable == v; });
        if (wide == m_wide.end()) {
            m_wide.push_back({v, {}});
            wide = m_wide.end() - 1;
        }
        // Each use names what its own entry wrote: a target shared with a comparison's side is
        // refused as the target.
        wide->open.push_back(
            {m_entryLine, "Complete search cannot handle " +
                              (source == nullptr ? "the total weight of the soft constraints"
                               : source == m_weightedTarget
                                   ? "the target " + Name(*source) + " with the soft constraints' weights"
                                   : "the expression " + Name(*source)) +
                              ": " + WhyItSaturates(*v) + std::string(kOnlyWithAConstant)});
    }
    return v;
}

void RawGFCSolver::CountComparison(CPObject* term, long long constant) {
    // The comparison takes the variable's latest use, made as its side was built.
    for (WideUse& w : m_wide) {
        if (w.variable != term || w.open.empty()) continue;
        std::string& refusal = w.open.back().refusal;
        if (ComparesExactly(*w.variable, constant)) {
            w.open.pop_back();
        } else if (refusal.size() > kOnlyWithAConstant.size() &&
                   refusal.compare(refusal.size() - kOnlyWithAConstant.size(), kOnlyWithAConstant.size(),
                                   kOnlyWithAConstant) == 0) {
            // Compared with a constant at or past an end of the range it is held in, which
            // stands for every value beyond: the refusal says so.
            refusal.resize(refusal.size() - kOnlyWithAConstant.size());
            refusal += ", which it compares exactly only with a constant strictly inside that range, not " +
                       std::to_string(constant);
        }
    }
}

void RawGFCSolver::CountComparedWithConstant(CPObject* a, CPObject* b) {
    if (a == nullptr || b == nullptr) return; // the comparison's own check refuses it
    long long constant = 0;
    if (IsIntConstant(*b, constant)) CountComparison(a, constant);
    if (IsIntConstant(*a, constant)) CountComparison(b, constant);
}

void RawGFCSolver::RefuseInexactArithmetic() const {
    for (const WideUse& w : m_wide)
        if (!w.open.empty()) {
            TranslationError refusal(w.open.front().refusal);
            refusal.NoteSourceLine(w.open.front().line);
            throw refusal;
        }
}

Variable* RawGFCSolver::TranslateExpr(const RPtr<RawExpr>& expr) {
    return ExpressionTable().Visit(*this, expr);
}

Variable* RawGFCSolver::BinaryOp(const RPtr<RawExpr>& expr, GFCLib::IntBinOp* op, bool checked,
                                 Partial partial) {
    std::unique_ptr<GFCLib::IntBinOp> owned(op);
    CPObject* b = TranslateTerm(RawArg(expr, 1)); // second first
    CPObject* a = TranslateTerm(RawArg(expr, 0));
    if (b == nullptr || a == nullptr) throw TranslationError("Cannot translate " + Name(*expr));
    const auto mayBeZero = [](const CPObject* term) {
        if (term->IsBound()) return term->GetValue().GetInt() == 0;
        const auto* v = dynamic_cast<const GFCLib::IntVar*>(term);
        return v != nullptr && v->ContainsInt(0);
    };
    const auto mayBeNegative = [](const CPObject* term) {
        if (term->IsBound()) return term->GetValue().GetInt() < 0;
        const auto* v = dynamic_cast<const GFCLib::IntVar*>(term);
        return v != nullptr && v->MinInt() < 0;
    };
    const bool zeroDivisor = partial == Partial::ZeroDivisor && mayBeZero(b);
    const bool zeroBase = partial == Partial::ZeroBaseBelowZero && mayBeZero(a) && mayBeNegative(b);
    if ((zeroDivisor || zeroBase) && m_definedness != nullptr) {
        // Inside a condition: defined only where the operator has a value.
        op->SetTotal(true);
        GFCLib::Constraint* nonZero = new GFCLib::NotEqual(zeroDivisor ? b : a, OwnValue(GFCLib::Value(0)));
        if (zeroBase && !b->IsBound())
            nonZero = new GFCLib::Or(nonZero, new GFCLib::LessThanEq(OwnValue(GFCLib::Value(0)), b));
        AddDefinedness(nonZero);
    }
    op->SetSaturating(true);
    Naming(expr.Get(), [&] {
        if (checked)
            op->ComputeDomainChecked(a, b);
        else
            op->ComputeDomain(a, b);
    });
    return ShareOrAdd(owned.release(), expr.Get());
}

template <class Made>
GFCLib::Variable* RawGFCSolver::OverIntList(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    RefuseSets(expr, 0);
    return s.ShareOrAdd(new Made(s.GetVariableList(RawArg(expr, 0))));
}

template <class Made>
GFCLib::Variable* RawGFCSolver::OverSetList(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    auto op = std::make_unique<Made>();
    op->Init(s.GetVariableList(RawArg(expr, 0)));
    return s.ShareOrAdd(op.release());
}

const RawGFCSolver::ExpressionKinds& RawGFCSolver::ExpressionTable() {
    // Linear arithmetic is one induced variable over the terms it opens up into.
    auto linear = [](Self& s, N expr) -> V {
        Linear form;
        s.Linearize(expr, 1, form);
        return s.LinearVariable(form, expr.Get());
    };
    static const ExpressionKinds table(
        "Complete search", "expression",
        {
            {RawType::Minimum, &OverIntList<GFCLib::MinimumOp>},
            {RawType::Maximum, &OverIntList<GFCLib::MaximumOp>},
            {RawType::Cardinality,
             [](Self& s, N expr) -> V {
                 GFCLib::SetVar* set = s.GetSetVar(RawArg(expr, 0));
                 if (set == nullptr) throw TranslationError("# needs a set variable: " + Name(*expr));
                 auto* op = new GFCLib::CardOp();
                 op->Init(set);
                 return s.ShareOrAdd(op);
             }},
            {RawType::Count,
             [](Self& s, N expr) -> V {
                 RefuseSets(expr, 1);
                 std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 RefuseSets(expr, 0);
                 return s.ShareOrAdd(new GFCLib::CountOp(s.GetVariableList(RawArg(expr, 0)), values));
             }},
            {RawType::CountSets,
             [](Self& s, N expr) -> V {
                 RefuseSets(expr, 1);
                 std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 return s.ShareOrAdd(new GFCLib::SetCountOp(s.GetVariableList(RawArg(expr, 0)), values));
             }},
            {{RawType::Sum, RawType::ScalProd, RawType::Plus, RawType::Minus, RawType::Times}, linear},
            {RawType::Divide,
             [](Self& s, N expr) -> V {
                 return s.BinaryOp(expr, new GFCLib::DivOp(), true, Partial::ZeroDivisor);
             }},
            {RawType::Modulo,
             [](Self& s, N expr) -> V {
                 return s.BinaryOp(expr, new GFCLib::ModOp(), true, Partial::ZeroDivisor);
             }},
            {RawType::Power,
             [](Self& s, N expr) -> V {
                 return s.BinaryOp(expr, new GFCLib::PowerOp(), true, Partial::ZeroBaseBelowZero);
             }},
            {RawType::Abs,
             [](Self& s, N expr) -> V {
                 // |a * b| = |a| * |b|, whose factors span half as many values each: a product
                 // over most of the int range is held that way.
                 if (const RPtr<RawExpr> product = RawArg(expr, 0);
                     product->GetType() == RawType::Times && product->GetArgCount() == 2) {
                     const RPtr<RawExpr> factors(
                         new RawOp(RawType::Times, RPtr<RawExpr>(new RawOp(RawType::Abs, RawArg(product, 0))),
                                   RPtr<RawExpr>(new RawOp(RawType::Abs, RawArg(product, 1)))));
                     s.m_madeNodes.push_back(factors);
                     // Its operands too: Abs(x) alone was not written either.
                     s.m_writtenAs[factors.Get()] = expr.Get();
                     for (int i = 0; i < 2; ++i)
                         s.m_writtenAs[factors->GetArg(i).Get()] = expr.Get();
                     return s.TranslateExpr(factors);
                 }
                 CPObject* a = s.TranslateTerm(RawArg(expr, 0));
                 auto op = std::make_unique<GFCLib::AbsOp>();
                 op->SetSaturating(true);
                 Naming(expr.Get(), [&] { op->ComputeDomain(a); });
                 return s.ShareOrAdd(op.release(), expr.Get());
             }},
            {RawType::Union, &OverSetList<GFCLib::UnionOp>},
            {RawType::Intersection, &OverSetList<GFCLib::IntersectOp>},
            {RawType::Index,
             [](Self& s, N expr) -> V {
                 GFCLib::IntVar* index = s.GetIntVar(RawArg(expr, 0));
                 if (index == nullptr)
                     throw TranslationError("Index needs an integer position: " + Name(*expr));
                 const std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 const long long last = static_cast<long long>(values.size()) - 1;
                 const bool total =
                     s.m_definedness != nullptr && (index->MinInt() < 0 || index->MaxInt() > last);
                 if (total) {
                     // Inside a condition: defined only at a position of the list.
                     s.AddDefinedness(new GFCLib::LessThanEq(s.OwnValue(GFCLib::Value(0)), index));
                     s.AddDefinedness(
                         new GFCLib::LessThanEq(index, s.OwnValue(GFCLib::Value(static_cast<int>(last)))));
                 }
                 return s.ShareOrAdd(new GFCLib::IndexOp(index, values, total));
             }},
        });
    return table;
}

// ---- linear arithmetic ----

void RawGFCSolver::Linear::Add(const Linear& other, long long factor, const RawExpr& where) {
    for (std::size_t i = 0; i < other.terms.size(); ++i) {
        terms.push_back(other.terms[i]);
        coefficients.push_back(Scaled(other.coefficients[i], factor, where));
    }
    constant = Added(constant, Scaled(other.constant, factor, where), where);
}

void RawGFCSolver::Linearize(const RPtr<RawExpr>& expr, long long scale, Linear& into) {
    CheckStop();
    const RawExpr& node = *expr;
    const auto addConstant = [&](long long value) {
        into.constant = Added(into.constant, Scaled(scale, value, node), node);
    };
    // Nested arithmetic is read here rather than through the table: check its shape as the
    // table would.
    if (IsArithmetic(node)) ExpressionTable().CheckArgCount(node);
    switch (node.GetType()) {
    case RawType::BoolVal:
    case RawType::IntVal:
    case RawType::FltVal:
        addConstant(ToValue(expr).GetInt());
        return;
    case RawType::Plus:
    case RawType::Minus: {
        // A sum of many terms is a tree of + and -: its operands are gathered with their signs
        // and translated in the order the tree gives (the second operand of each node first,
        // as every two-operand expression is translated), then appended once each in the
        // order written, rather than copied into the form of every level above them.
        struct Operand {
            RPtr<RawExpr> expr;
            long long scale;
        };
        std::vector<Operand> pending{{expr, scale}};
        std::vector<Operand> operands; // from the last written to the first
        std::size_t nodes = 0;
        while (!pending.empty()) {
            Operand next = std::move(pending.back());
            pending.pop_back();
            const RawExpr& sub = *next.expr;
            if (sub.GetType() != RawType::Plus && sub.GetType() != RawType::Minus) {
                operands.push_back(std::move(next));
                continue;
            }
            if (++nodes % 4096 == 0) CheckStop();
            ExpressionTable().CheckArgCount(sub);
            const bool minus = sub.GetType() == RawType::Minus;
            if (minus && sub.GetArgCount() == 1) {
                pending.push_back({RawArg(next.expr, 0), Checked(Platform::CheckedNeg(next.scale), sub)});
                continue;
            }
            pending.push_back({RawArg(next.expr, 0), next.scale});
            pending.push_back(
                {RawArg(next.expr, 1), minus ? Checked(Platform::CheckedNeg(next.scale), sub) : next.scale});
        }
        Linear translated;
        std::vector<std::size_t> starts;
        starts.reserve(operands.size() + 1);
        for (const Operand& operand : operands) {
            starts.push_back(translated.terms.size());
            Linearize(operand.expr, operand.scale, translated);
        }
        starts.push_back(translated.terms.size());
        into.terms.reserve(into.terms.size() + translated.terms.size());
        into.coefficients.reserve(into.coefficients.size() + translated.terms.size());
        for (std::size_t k = operands.size(); k-- > 0;)
            for (std::size_t i = starts[k]; i < starts[k + 1]; ++i) {
                into.terms.push_back(translated.terms[i]);
                into.coefficients.push_back(translated.coefficients[i]);
            }
        into.constant = Added(into.constant, translated.constant, node);
        return;
    }
    case RawType::Times: {
        Linear b;
        Linearize(RawArg(expr, 1), 1, b);
        Linear a;
        Linearize(RawArg(expr, 0), 1, a);
        if (b.terms.empty()) {
            into.Add(a, Scaled(scale, b.constant, node), node);
        } else if (a.terms.empty()) {
            into.Add(b, Scaled(scale, a.constant, node), node);
        } else {
            Variable* left = LinearVariable(a, RawArg(expr, 0).Get());
            Variable* right = LinearVariable(b, RawArg(expr, 1).Get());
            AddProduct(left, right, node, scale, into);
        }
        return;
    }
    case RawType::Sum:
    case RawType::ScalProd: {
        const bool scalar = node.GetType() == RawType::ScalProd;
        RefuseSets(expr, 0);
        std::vector<GFCLib::Value> coefficients;
        if (scalar) {
            RefuseSets(expr, 1);
            coefficients = GetValueList(RawArg(expr, 1));
        }
        const RPtr<RawExpr> list = RawArg(expr, 0);
        if (!list->IsArray()) throw TranslationError("A list was expected: " + Name(*list));
        if (scalar && coefficients.size() != static_cast<std::size_t>(list->GetSize()))
            throw TranslationError("ScalProd needs one coefficient per term: " + Name(node));
        for (int i = 0; i < list->GetSize(); ++i)
            Linearize(list->GetElement(i),
                      scalar ? Scaled(scale, coefficients[static_cast<std::size_t>(i)].GetInt(), node)
                             : scale,
                      into);
        return;
    }
    default: {
        if (long long value = 0; ExactConstant(node, value)) {
            addConstant(value);
            return;
        }
        CPObject* term = TranslateTerm(expr);
        if (term == nullptr) throw TranslationError("Cannot translate " + Name(node));
        if (term->IsValue()) {
            addConstant(term->GetValue().GetInt());
            return;
        }
        into.terms.push_back(term);
        into.coefficients.push_back(scale);
        return;
    }
    }
}

void RawGFCSolver::AddProduct(Variable* left, Variable* right, const RawExpr& node, long long scale,
                              Linear& into) {
    const auto product = [&](CPObject* x, CPObject* y) {
        auto op = std::make_unique<GFCLib::TimesOp>();
        op->SetSaturating(true);
        Naming(&node, [&] { op->ComputeDomain(x, y); });
        return op;
    };
    const auto halve = [&](auto op, Variable* x) {
        op->SetSaturating(true);
        Naming(&node, [&] { op->ComputeDomainChecked(x, OwnValue(GFCLib::Value(2))); });
        return op;
    };
    const auto exact = [](const GFCLib::IntBinOp& op) { return !op.LeavesIntRange(); };
    if (left == right) {
        // x * x is a square: its values are the squares of x's, where a product over two
        // operands would also take x's values times one another (negative ones among them).
        auto square = std::make_unique<GFCLib::PowerOp>();
        square->SetSaturating(true);
        Naming(&node, [&] { square->ComputeDomainChecked(left, OwnValue(GFCLib::Value(2))); });
        into.terms.push_back(ShareOrAdd(square.release(), &node));
        into.coefficients.push_back(scale);
        return;
    }
    std::unique_ptr<GFCLib::TimesOp> whole = product(left, right);
    if (exact(*whole) || whole->ExceedsIntRange()) {
        into.terms.push_back(ShareOrAdd(whole.release(), &node));
        into.coefficients.push_back(scale);
        return;
    }
    // The products fit 32 bits but span more values than a domain holds (nearly 2^32 over
    // [-46340, 46340]): x * y = 2 * (x / 2) * y + (x % 2) * y, whose two products span half as
    // many each and are held exactly. x = 2 * (x / 2) + x % 2, stated beside them, carries
    // what the search learns of the halves back to x.
    for (auto [x, y] : {std::pair{left, right}, std::pair{right, left}}) {
        auto half = halve(std::make_unique<GFCLib::DivOp>(), x);
        auto rest = halve(std::make_unique<GFCLib::ModOp>(), x);
        if (!exact(*product(half.get(), y)) || !exact(*product(rest.get(), y))) continue;
        whole.reset();
        Variable* h = ShareOrAdd(half.release(), &node);
        Variable* r = ShareOrAdd(rest.release(), &node);
        into.terms.push_back(ShareOrAdd(product(h, y).release(), &node));
        into.coefficients.push_back(Scaled(scale, 2, node));
        into.terms.push_back(ShareOrAdd(product(r, y).release(), &node));
        into.coefficients.push_back(scale);
        Linear identity;
        identity.terms = {x, h, r};
        identity.coefficients = {1, -2, -1};
        // Compared with 0 only: it may saturate at +-2^30, as a wide x makes it.
        Variable* difference = LinearVariable(identity, &node, true);
        CountComparison(difference, 0);
        Post(new GFCLib::Equal(difference, OwnValue(GFCLib::Value(0))));
        return;
    }
    // Neither halving fits (an operand near 2^30 times one of a few values): refused unless
    // compared with a constant.
    into.terms.push_back(ShareOrAdd(whole.release(), &node));
    into.coefficients.push_back(scale);
}

Variable* RawGFCSolver::LinearVariable(const Linear& form, const RawExpr* source, bool narrow) {
    if (form.terms.size() == 1 && form.coefficients[0] == 1 && form.constant == 0 &&
        form.terms[0]->IsVariable())
        return static_cast<Variable*>(form.terms[0]);
    auto op = std::make_unique<GFCLib::LinearOp>();
    if (narrow)
        op->SetSaturating(true, -(1LL << 30), (1LL << 30) - 1);
    else
        op->SetSaturating(true);
    try {
        Naming(source, [&] { op->InitTerms(form.terms, form.coefficients, form.constant); });
    } catch (const Platform::ResourceError&) {
        // The form's terms (the halves of a product, say) may span more than the expression
        // itself: the refusal counts the expression's own values.
        if (source == nullptr || (source->GetType() != RawType::Times && source->GetType() != RawType::Power))
            throw;
        const RawRanges::Bounds b = RawRanges(*m_problem).Of(*source);
        if (b.lo < GFCLib::IntVar::kMinInt || b.hi > GFCLib::IntVar::kMaxInt) throw;
        const long long count = b.hi - b.lo + 1;
        throw Platform::ResourceError("The domain of an expression has " + std::to_string(count) +
                                      " values; complete search holds at most " +
                                      std::to_string(GFCLib::FiniteDomainSpec::kMaxUniverseSize) + ": " +
                                      Name(*source));
    }
    // Terms that cancel out may leave a single variable.
    if (GFCLib::AffineView only; op->ReadsAsUnit(only) && only.a == 1 && only.b == 0) return only.x;
    return ShareOrAdd(op.release(), source);
}

GFCLib::Constraint* RawGFCSolver::LinearComparison(const RPtr<RawExpr>& expr) {
    // lhs op rhs as (lhs - rhs without its constant) op (- that constant); the second side
    // first, as every comparison is translated.
    Linear rhs;
    Linearize(RawArg(expr, 1), -1, rhs);
    Linear difference;
    Linearize(RawArg(expr, 0), 1, difference);
    difference.Add(rhs, 1, *expr);
    // In 128 bits: the constant may be the least 64-bit integer, whose negation is not one.
    __int128 bound = -static_cast<__int128>(difference.constant);
    difference.constant = 0;
    RawType kind = expr->GetType();
    // One form for every way of writing the comparison: a term given twice is one term, terms
    // follow their variables' creation, and the first coefficient is positive (the comparison
    // mirrored otherwise), so that x - y <> k and y - x <> -k share one induced variable, and a
    // term whose values leave the int range, compared exactly only when it stands alone with
    // coefficient 1, is not lost to a minus sign.
    {
        std::vector<std::pair<GFCLib::Variable*, long long>> merged;
        std::unordered_map<const GFCLib::Variable*, std::size_t> position;
        position.reserve(difference.terms.size());
        for (std::size_t i = 0; i < difference.terms.size(); ++i) {
            if (i % 4096 == 0) CheckStop();
            auto* v = static_cast<GFCLib::Variable*>(difference.terms[i]);
            const auto [at, fresh] = position.emplace(v, merged.size());
            if (fresh)
                merged.emplace_back(v, difference.coefficients[i]);
            else
                merged[at->second].second =
                    Added(merged[at->second].second, difference.coefficients[i], *expr);
        }
        merged.erase(
            std::remove_if(merged.begin(), merged.end(), [](const auto& t) { return t.second == 0; }),
            merged.end());
        std::stable_sort(merged.begin(), merged.end(),
                         [](const auto& a, const auto& b) { return a.first->GetId() < b.first->GetId(); });
        const bool mirror = !merged.empty() && merged.front().second < 0;
        difference.terms.clear();
        difference.coefficients.clear();
        for (const auto& [v, c] : merged) {
            difference.terms.push_back(v);
            difference.coefficients.push_back(mirror ? Checked(Platform::CheckedNeg(c), *expr) : c);
        }
        if (mirror) {
            bound = -bound;
            kind = MirroredComparison(kind);
        }
    }
    // A constant beyond every value of the terms decides the comparison, however far past the
    // int range it lies (2^62, written as a power): it becomes that truth.
    {
        __int128 lo = 0;
        __int128 hi = 0;
        bool known = true;
        for (std::size_t i = 0; i < difference.terms.size() && known; ++i) {
            // A saturated term's ends stand for every value past them: no bounds to decide by.
            const auto* x = dynamic_cast<const GFCLib::IntVar*>(difference.terms[i]);
            if (x == nullptr || LeavesIntRange(*x)) {
                known = false;
                break;
            }
            const __int128 p = static_cast<__int128>(difference.coefficients[i]) * x->MinInt();
            const __int128 q = static_cast<__int128>(difference.coefficients[i]) * x->MaxInt();
            lo += std::min(p, q);
            hi += std::max(p, q);
        }
        if (known && (bound < lo || bound > hi)) {
            const bool below = bound < lo; // every value of the terms is above the constant
            bool holds = false;
            switch (kind) {
            case RawType::NotEqual:
                holds = true;
                break;
            case RawType::Greater:
            case RawType::GreaterEqual:
                holds = below;
                break;
            case RawType::Less:
            case RawType::LessEqual:
                holds = !below;
                break;
            default:
                break;
            }
            return new GFCLib::Equal(OwnValue(GFCLib::Value(0)), OwnValue(GFCLib::Value(holds ? 0 : 1)));
        }
    }
    // A disequality of two variables with unit coefficients of opposite signs (q[i] - q[j] <> k,
    // q[i] + i <> q[j] + j) needs no variable for the difference, while it can take single values
    // out of both; over ranges too wide for that, the difference is held as a sum is.
    if (kind == RawType::NotEqual && difference.terms.size() == 2 && difference.coefficients[0] == 1 &&
        difference.coefficients[1] == -1) {
        auto* a = dynamic_cast<GFCLib::IntVar*>(difference.terms[0]);
        auto* b = dynamic_cast<GFCLib::IntVar*>(difference.terms[1]);
        const auto explicitly = [](const GFCLib::IntVar* v) {
            return v->GetDomain().UniverseSize() <= GFCLib::FiniteDomain::kMaxExplicitSize;
        };
        if (a != nullptr && b != nullptr && explicitly(a) && explicitly(b) && bound >= LLONG_MIN &&
            bound <= LLONG_MAX)
            return new GFCLib::NotEqualOffset(a, b, static_cast<long long>(bound));
    }
    // The constant must lie strictly inside the int range for a saturated side to compare
    // exactly, and a side must span no more values than a domain holds: otherwise the constant
    // moves into the linear form, which is then compared with 0.
    bool narrow = false;
    if (!difference.terms.empty()) {
        __int128 span = 1;
        for (std::size_t i = 0; i < difference.terms.size(); ++i)
            if (const auto* x = dynamic_cast<const GFCLib::IntVar*>(difference.terms[i]))
                span += (static_cast<__int128>(x->MaxInt()) - x->MinInt()) *
                        (difference.coefficients[i] < 0 ? -difference.coefficients[i]
                                                        : difference.coefficients[i]);
        narrow = span > GFCLib::FiniteDomainSpec::kMaxUniverseSize;
    }
    if (narrow || bound <= GFCLib::IntVar::kMinInt || bound >= GFCLib::IntVar::kMaxInt) {
        if (difference.terms.empty()) {
            bound = std::clamp<__int128>(bound, GFCLib::IntVar::kMinInt + 1, GFCLib::IntVar::kMaxInt - 1);
        } else {
            if (-bound < LLONG_MIN || -bound > LLONG_MAX) throw IntegerOverflow(*expr);
            difference.constant = static_cast<long long>(-bound);
            bound = 0;
        }
    }
    CPObject* left = difference.terms.empty()
                         ? OwnValue(GFCLib::Value(0))
                         : static_cast<CPObject*>(LinearVariable(difference, expr.Get(), narrow));
    if (left->IsVariable()) CountComparison(left, static_cast<long long>(bound));
    CPObject* right = OwnValue(GFCLib::Value(static_cast<int>(bound)));
    switch (kind) {
    case RawType::Equal:
        return new GFCLib::Equal(left, right);
    case RawType::NotEqual:
        return new GFCLib::NotEqual(left, right);
    case RawType::Less:
        return new GFCLib::LessThan(left, right);
    case RawType::LessEqual:
        return new GFCLib::LessThanEq(left, right);
    case RawType::Greater:
        return new GFCLib::LessThan(right, left);
    default:
        return new GFCLib::LessThanEq(right, left);
    }
}

GFCLib::Value RawGFCSolver::ToValue(const RPtr<RawExpr>& expr) {
    switch (expr->GetType()) {
    case RawType::BoolVal:
    case RawType::IntVal:
        return GFCLib::Value(expr->GetInt());
    case RawType::FltVal:
        return GFCLib::Value(static_cast<int>(expr->GetFlt()));
    case RawType::SetVal: {
        // The universe lives in the problem, as long as the set value that refers to it.
        auto* universe = new std::vector<GFCLib::Value>(GetValueList(expr));
        m_csp->GetValueLists().push_back(universe);
        return GFCLib::Value(universe, 1);
    }
    case RawType::StrVal:
        return GFCLib::Value(expr->GetStr());
    default:
        return GFCLib::Value();
    }
}

std::vector<GFCLib::Value> RawGFCSolver::GetValueList(const RPtr<RawExpr>& list) {
    if (!list->IsArray() && !list->IsSet() && list->GetType() != RawType::Range)
        throw TranslationError("A list of values was expected: " + Name(*list));
    std::vector<GFCLib::Value> values;
    for (int i = 0; i < list->GetSize(); ++i) {
        if (i % 4096 == 0) CheckStop();
        values.push_back(ToValue(list->GetElement(i)));
    }
    return values;
}

std::vector<CPObject*> RawGFCSolver::GetVariableList(const RPtr<RawExpr>& list) {
    if (!list->IsArray()) throw TranslationError("A list was expected: " + Name(*list));
    // Constants stay constants: the library's list constraints and expressions take them.
    std::vector<CPObject*> terms;
    for (int i = 0; i < list->GetSize(); ++i) {
        CheckStop();
        CPObject* term = TranslateTerm(list->GetElement(i));
        if (term == nullptr) throw TranslationError("Cannot translate " + Name(*list->GetElement(i)));
        terms.push_back(term);
    }
    return terms;
}

} // namespace TavBridges
