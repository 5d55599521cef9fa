/*
 * Translates a raw problem into a local-search model owned by one of four engines, runs that
 * engine, and reads its assignment back as labels. Build works in a fixed order: parameters,
 * domains, variables, then the variable table is sorted, then the objective and hard constraints,
 * then integer variables join the engine's problem, and last the soft constraints. Raw
 * constraints, integer expressions and set expressions are turned into engine objects through
 * three static tables that map raw kinds to factories. Sums of many terms skip those tables and
 * become one ScalProd. Integer variables are found by node address and, failing that, by name; set
 * variables only by name.
 */
#include "bridges/RawGenericSolver.hpp"

#include "bridges/AllDifferentForm.hpp"
#include "bridges/LongSum.hpp"
#include "bridges/NotMemberForm.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "bridges/TranslationError.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawOp.hpp"
#include "language/raw/RawRange.hpp"
#include "language/raw/RawSet.hpp"
#include "platform/FatalError.hpp"

#include "localsearch/Con.hpp"
#include "localsearch/GGLS.hpp"
#include "localsearch/GLSCSP.hpp"
#include "localsearch/IntListDom.hpp"
#include "localsearch/IntRangeDom.hpp"
#include "localsearch/IntVar.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/Obj.hpp"
#include "localsearch/SetDom.hpp"
#include "localsearch/SetVar.hpp"
#include "localsearch/SoftCon.hpp"
#include "localsearch/cons/AllDifferent.hpp"
#include "localsearch/cons/Element.hpp"
#include "localsearch/cons/Equals.hpp"
#include "localsearch/cons/GreaterThan.hpp"
#include "localsearch/cons/GreaterThanEquals.hpp"
#include "localsearch/cons/Member.hpp"
#include "localsearch/cons/NotEquals.hpp"
#include "localsearch/cons/Sequence.hpp"
#include "localsearch/expr/AbsOp.hpp"
#include "localsearch/expr/Cardinality.hpp"
#include "localsearch/expr/CountOp.hpp"
#include "localsearch/expr/DivOp.hpp"
#include "localsearch/expr/IndexOp.hpp"
#include "localsearch/expr/IntVal.hpp"
#include "localsearch/expr/Maximum.hpp"
#include "localsearch/expr/Minimum.hpp"
#include "localsearch/expr/MinusOp.hpp"
#include "localsearch/expr/ModOp.hpp"
#include "localsearch/expr/PlusOp.hpp"
#include "localsearch/expr/Power.hpp"
#include "localsearch/expr/ScalProd.hpp"
#include "localsearch/expr/Sum.hpp"
#include "localsearch/expr/TimesOp.hpp"
#include "localsearch/logic/And.hpp"
#include "localsearch/logic/Iff.hpp"
#include "localsearch/logic/Implies.hpp"
#include "localsearch/logic/Not.hpp"
#include "localsearch/logic/Or.hpp"
#include "localsearch/logic/Xor.hpp"
#include "localsearch/sets/AllDisjoint.hpp"
#include "localsearch/sets/Intersection.hpp"
#include "localsearch/sets/SetCountOp.hpp"
#include "localsearch/sets/SetVal.hpp"
#include "localsearch/sets/Subset.hpp"
#include "localsearch/sets/Union.hpp"

#include "localsearch/ga/GGA_ND.hpp"
#include "localsearch/gls/GGLS_ND.hpp"
#include "localsearch/glsnds/GLS_NDS.hpp"
#include "localsearch/tabu/TABU.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <ostream>

using namespace GLSLib;
using namespace TavLanguage;

namespace TavBridges {

namespace {

// The one 0..1 domain that every boolean variable shares. It is made when the first boolean
// variable is translated.
constexpr const char* kBoolDomain = "__BoolDomain";

// The printed form of an expression, quoted in refusal messages.
std::string Text(const RawExpr& expr) {
    return expr.ToString();
}

// Orders the entries of a table by raw node, by address.
struct ByNode {
    // std::less gives a total order even on unrelated pointers, which a plain < does not promise.
    // Sorting by node address needs that.
    template <class Entry> bool operator()(const Entry& a, const Entry& b) const {
        return std::less<const RawExpr*>()(a.first, b.first);
    }
    // The mixed form lets lower_bound compare a table entry directly with a bare node pointer.
    template <class Entry> bool operator()(const Entry& a, const RawExpr* b) const {
        return std::less<const RawExpr*>()(a.first, b);
    }
};

} // namespace

// ---- engines ----

bool RawGenericSolver::IsEngineAvailable(int solverType) {
    // Accepts exactly the numbers CreateEngine has cases for.
    return solverType >= 1 && solverType <= 4;
}

// Maps an engine number to a fresh engine; any number outside 1 to 4 throws a ParameterError.
std::unique_ptr<GGLS> RawGenericSolver::CreateEngine(int solverType) {
    switch (solverType) {
    case 1:
        return std::make_unique<GGLS_ND>();
    case 2:
        return std::make_unique<GGA_ND>();
    case 3:
        return std::make_unique<TABU>();
    case 4:
        return std::make_unique<GLS_NDS>();
    default:
        throw Platform::ParameterError("Invalid Solver Type\n");
    }
}

// ---- construction, solving, statistics ----

RawGenericSolver::RawGenericSolver(RawCSP* problem, const AlgParams* params, int solverType,
                                   BridgeContext context)
    : RawBridge(problem, std::move(context)) {
    // Both the parameters and the engine number are checked before any engine is made.
    if (params == nullptr) throw Platform::InternalError("RawGenericSolver: no parameters");
    if (solverType < 1 || solverType > 4) throw Platform::ParameterError("Invalid Solver Type\n");
    // Each engine's problem starts from fresh values and owns its model, so bridges live side by
    // side; a failed build frees its model with its engine.
    m_engine = CreateEngine(solverType);
    // Diagnostics are attached before Build, so reports made during translation reach the bridge's
    // context.
    m_engine->SetDiagnostics(Context().diagnostics);
    Build(params);
}

// Takes an engine already made by the caller; a null engine or null parameters throw before any
// translation.
RawGenericSolver::RawGenericSolver(RawCSP* problem, const AlgParams* params, std::unique_ptr<GGLS> engine,
                                   BridgeContext context)
    : RawBridge(problem, std::move(context)), m_engine(std::move(engine)) {
    if (params == nullptr || !m_engine)
        throw Platform::InternalError("RawGenericSolver: no parameters or engine");
    m_engine->SetDiagnostics(Context().diagnostics);
    Build(params);
}

// Translates the whole raw problem into the engine's problem. A refusal thrown here leaves a
// partly built model, which the engine owns.
void RawGenericSolver::Build(const AlgParams* params) {
    // Real variables and the constraints over them live in lists of their own that only linear
    // programming reads: solving without them would report assignments that ignore them.
    if (!m_problem->GetRealVariables().empty())
        throw TranslationError(
            "Local search cannot handle real variables: use the linear-programming solver");
    // The model's objects belong to the engine's problem, whatever other problems this thread
    // has made meanwhile.
    const ModelScope scope(*m_engine->GetCSP());
    {
        SetParameters(params);
        for (std::size_t i = 0; i < m_problem->GetDomains().size(); ++i) {
            CheckStop();
            AtSourceLine(m_problem->DomainLine(i), [&] { TranslateDomain(m_problem->GetDomains()[i]); });
        }
        for (std::size_t i = 0; i < m_problem->GetVariables().size(); ++i) {
            CheckStop();
            AtSourceLine(m_problem->VariableLine(i), [&] { TranslateVariable(m_problem->GetVariables()[i]); });
        }
        // Sorted once all variables exist and before the objective and constraints are translated,
        // because FindIntVar binary-searches this table.
        std::sort(m_intByNode.begin(), m_intByNode.end(), ByNode());
        if (m_problem->GetObjective())
            AtSourceLine(m_problem->ObjectiveLine(), [&] { TranslateObjective(m_problem->GetObjective()); });
        // Every hard constraint is posted before any integer variable joins the problem (see
        // below).
        PostConstraints();
        // Integer variables join the problem after every constraint and the objective exist.
        for (IntVar* v : m_intVars) {
            m_engine->GetCSP()->AddVariable(v);
            v->ReleaseSpareRoom();
        }
        // Soft constraints are translated and posted one by one after the variables have joined;
        // each goes to the problem wrapped with its weight.
        const std::vector<RPtr<RawSoftCon>>& softs = m_problem->GetSoftConstraints();
        for (std::size_t i = 0; i < softs.size(); ++i) {
            CheckStop();
            m_engine->GetCSP()->AddSoftConstraint(
                AtSourceLine(m_problem->SoftConstraintLine(i), [&] { return TranslateSoftConstraint(softs[i]); }));
        }
    }
}

// The engine is held by unique_ptr and goes with the bridge.
RawGenericSolver::~RawGenericSolver() = default;

// Parameters with ids from 1 to 14 are forwarded to the engine's SetParameter.
void RawGenericSolver::SetParameters(const AlgParams* params) {
    ApplyParameters(*params, 1, 14, [this](int id, int value) { m_engine->SetParameter(id, value); });
}

void RawGenericSolver::Stop() {
    m_engine->Stop();
}

// When a solution listener is present, each new best the engine reports is read into a fresh
// solution and offered, and the result of the offer is ignored. The final assignment is read into
// the candidate only when Solve succeeds; otherwise the candidate is left untouched.
bool RawGenericSolver::FindCandidate(RawSolution& candidate) {
    // Whoever listens hears each new best of an optimising run as the engine finds it.
    if (Context().onSolution) {
        m_engine->SetNewBestCallback([this](int) {
            RawSolution best;
            ReadAssignment(best);
            (void)Offer(best);
        });
    }
    if (Context().onSetUp) m_engine->SetSetUpCallback(Context().onSetUp);
    if (!m_engine->Solve()) return false;
    ReadAssignment(candidate);
    return true;
}

// Labels integer and boolean variables first, in declaration order, then set variables. A set's
// value is the domain values k for which IsMember holds.
void RawGenericSolver::ReadAssignment(RawSolution& candidate) const {
    for (IntVar* v : m_intVars)
        candidate.AddLabel(RawLabel(v->GetName(), RPtr<RawExpr>(new RawInt(v->GetValue()))));
    for (SetVar* s : m_setVars) {
        auto members = MakeR<RawSet>();
        for (int k = 0; k < s->NumValues(); ++k)
            if (s->IsMember(k)) members->AddElement(RPtr<RawExpr>(new RawInt(s->ValueAt(k))));
        candidate.AddLabel(RawLabel(s->GetName(), members));
    }
}

std::ostream& RawGenericSolver::PrintStatistics(std::ostream& out) {
    return m_engine->PrintStatistics(out);
}

// Asks the engine for fresh statistics and returns the last text it produced.
std::string RawGenericSolver::StatisticsWhileSearching() {
    m_engine->RequestStatistics();
    return m_engine->LastStatistics();
}

// ---- domains, variables, objective, constraints ----

void RawGenericSolver::TranslateDomain(const RPtr<RawDom>& domain) {
    // Integer arrays become list domains and ranges become range domains. Set domains take their
    // values as integer constants, and a non-integer element throws. Any other domain kind is
    // reported as a diagnostic and registers nothing.
    GLSCSP* csp = m_engine->GetCSP();
    const std::string name = domain->GetName();
    const RPtr<RawCol>& values = domain->GetValues();
    switch (domain->GetType()) {
    case RawType::IntDom:
        if (values->GetType() == RawType::Array) {
            csp->AddIntDomain(new IntListDom(name.c_str(), GetIntConstants(values)));
        } else if (values->GetType() == RawType::Range) {
            const auto& range = static_cast<const RawRange&>(*values);
            csp->AddIntDomain(new IntRangeDom(name.c_str(), range.GetLow(), range.GetHigh()));
        } else {
            Platform::Report(Context().diagnostics, "Illegal domain type");
        }
        return;
    case RawType::SetDom:
        csp->AddSetDomain(new SetDom(name.c_str(), GetIntConstants(values)));
        return;
    default:
        Platform::Report(Context().diagnostics, "No support for this domain type");
    }
}

// Integer and boolean variables are only recorded here; Build adds them to the problem once
// everything else exists. Set variables join the problem at once and are indexed by name. A
// missing domain throws NoDomainError.
void RawGenericSolver::TranslateVariable(const RPtr<RawVar>& variable) {
    GLSCSP* csp = m_engine->GetCSP();
    const std::string name = variable->GetName();
    const std::string domainName = variable->GetDomainName();
    switch (variable->GetType()) {
    case RawType::IntVar: {
        IntDom* domain = csp->FindIntDomain(domainName);
        if (domain == nullptr) throw NoDomainError(name, domainName);
        m_intVars.push_back(new IntVar(name.c_str(), domain));
        m_intByNode.emplace_back(variable.Get(), m_intVars.back());
        return;
    }
    case RawType::BoolVar: {
        IntDom* domain = csp->FindIntDomain(kBoolDomain);
        if (domain == nullptr) {
            domain = new IntListDom(kBoolDomain, {0, 1});
            csp->AddIntDomain(domain);
        }
        m_intVars.push_back(new IntVar(name.c_str(), domain));
        m_intByNode.emplace_back(variable.Get(), m_intVars.back());
        return;
    }
    case RawType::SetVar: {
        SetDom* domain = csp->FindSetDomain(domainName);
        if (domain == nullptr) throw NoDomainError(name, domainName);
        // A universe of a million values takes a while: the stop request cuts it short, and
        // the incomplete variable goes with the model.
        auto* set =
            new SetVar(name.c_str(), domain->GetValues(), [this] { return Context().IsStopRequested(); });
        // The stop request is read after the set is built and before it is registered anywhere.
        CheckStop();
        csp->AddSetVariable(set);
        m_setVars.push_back(set);
        m_setByName.emplace(name, set);
        return;
    }
    default:
        throw TranslationError("Local search does not support the variable type of " + name);
    }
}

// A maximised expression is wrapped in a one-argument Minus, which the Minus handler translates as
// 0 minus it. For example, maximising x over 2..9 minimises -x, whose best is -9. The objective is
// posted before it is set on the problem.
void RawGenericSolver::TranslateObjective(RPtr<RawOpt> objective) {
    RPtr<RawExpr> expression = objective->GetExpression();
    // A maximisation is the minimisation of 0 minus the expression.
    if (objective->GetType() == RawType::Maximise)
        expression = RPtr<RawExpr>(new RawOp(RawType::Minus, expression));
    auto* minimise = new Minimise(TranslateIntExpr(expression));
    minimise->Post();
    m_engine->GetCSP()->SetObjective(minimise);
}

void RawGenericSolver::PostConstraints() {
    GLSCSP* csp = m_engine->GetCSP();
    const std::vector<RPtr<RawCon>>& constraints = m_problem->GetConstraints();
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CheckStop();
        Con* c = AtSourceLine(m_problem->ConstraintLine(i), [&] { return TranslateConstraint(constraints[i]); });
        // A constraint that is not a conjunction is posted and added as it stands.
        if (!c->IsConjunction()) {
            c->Post();
            csp->AddConstraint(c);
            continue;
        }
        // Each conjunct is posted on its own, in conjunct order; the conjunctions themselves
        // go once the walk has ended. The walk follows the arguments, not conjunct numbers:
        // finding conjunct k of a conjunction walks it, and a forall can make one of tens of
        // thousands of conjuncts.
        std::vector<Con*> conjunctions;
        // Arguments are pushed last to first, so they pop first to last: for And(a, b, c) the
        // stack holds c, b, a, and a is posted first.
        std::vector<Con*> pending{c};
        while (!pending.empty()) {
            Con* node = pending.back();
            pending.pop_back();
            // Null arguments are skipped rather than posted.
            if (node == nullptr) continue;
            if (!node->IsConjunction()) {
                node->Post();
                csp->AddConstraint(node);
                continue;
            }
            conjunctions.push_back(node);
            for (unsigned arg = node->NumArgs(); arg-- > 0;)
                pending.push_back(static_cast<Con*>(node->GetArg(static_cast<int>(arg))));
        }
        // Only the conjunction wrappers are deleted, each detached from its arguments first. Their
        // conjuncts were already posted and added above.
        for (Con* conjunction : conjunctions) {
            conjunction->DetachFromArguments();
            delete conjunction;
        }
    }
}

// The inner constraint is not posted on its own; only the weighted wrapper is posted, and Build
// adds it to the problem.
Con* RawGenericSolver::TranslateSoftConstraint(const RPtr<RawSoftCon>& soft) {
    Con* c = TranslateConstraint(soft->GetConstraint());
    auto* softCon = new SoftCon(c, soft->GetWeight());
    softCon->Post();
    return softCon;
}

// ---- factories ----

Con* RawGenericSolver::TranslateCondition(const RPtr<RawExpr>& expr) {
    // A constraint kind goes through the constraint table. Any other value becomes `value != 0`,
    // so a boolean variable b holds as b != 0.
    if (expr->IsCon()) return TranslateConstraint(expr);
    // A value used as a condition (a boolean variable, an expression): true when not 0.
    return new NotEquals(TranslateIntExpr(expr), new IntVal(0));
}

// Reading the stop request at each constraint node lets a huge nested constraint be interrupted
// part way through.
Con* RawGenericSolver::TranslateConstraint(const RPtr<RawExpr>& expr) {
    CheckStop();
    // A kind outside the table is refused: dropping it would return solutions that violate
    // the problem.
    return ConstraintTable().Visit(*this, expr);
}

// Two sets are equal when each is a subset of the other.
Con* RawGenericSolver::SetEquality(const RPtr<RawExpr>& expr) {
    SetObj* s0 = TranslateSetExpr(RawArg(expr, 0));
    SetObj* s1 = TranslateSetExpr(RawArg(expr, 1));
    return new And(new Subset(s0, s1), new Subset(s1, s0));
}

// The separate statement fixes the order: argument 0 is translated before argument 1.
std::pair<IntObj*, IntObj*> RawGenericSolver::IntPair(const RPtr<RawExpr>& expr) {
    IntObj* a = TranslateIntExpr(RawArg(expr, 0));
    return {a, TranslateIntExpr(RawArg(expr, 1))};
}

std::pair<Con*, Con*> RawGenericSolver::ConditionPair(const RPtr<RawExpr>& expr) {
    Con* a = TranslateCondition(RawArg(expr, 0));
    return {a, TranslateCondition(RawArg(expr, 1))};
}

namespace {

// Equal and NotEqual compare sets only when both operands are set-valued; otherwise they compare
// integers.
bool BothSets(const RPtr<RawExpr>& expr) {
    return RawArg(expr, 0)->IsSetValued() && RawArg(expr, 1)->IsSetValued();
}

} // namespace

// Short names for the handlers of the translation tables below.
using Self = RawGenericSolver;
using N = const RPtr<RawExpr>&;

// With Swapped the operands are exchanged, so `a < b` becomes GreaterThan(b, a) and `a <= b`
// becomes GreaterThanEquals(b, a).
template <class Made, class Result, bool Swapped>
Result* RawGenericSolver::OverIntPair(RawGenericSolver& s, const RPtr<RawExpr>& expr) {
    auto [a, b] = s.IntPair(expr);
    if constexpr (Swapped)
        return new Made(b, a);
    else
        return new Made(a, b);
}

template <class Made>
Con* RawGenericSolver::OverConditionPair(RawGenericSolver& s, const RPtr<RawExpr>& expr) {
    auto [a, b] = s.ConditionPair(expr);
    return new Made(a, b);
}

// Argument 0 must be a list; each element is translated as an integer expression.
template <class Made> IntObj* RawGenericSolver::OverIntList(RawGenericSolver& s, const RPtr<RawExpr>& expr) {
    return new Made(s.TranslateIntExprList(RawArg(expr, 0)));
}

// Argument 0 is a list of integer expressions and argument 1 a list of integer constants, for
// example a count's values or a scalar product's coefficients.
template <class Made, class Result>
Result* RawGenericSolver::OverListAndConstants(RawGenericSolver& s, const RPtr<RawExpr>& expr) {
    std::vector<IntObj*> list = s.TranslateIntExprList(RawArg(expr, 0));
    return new Made(list, s.GetIntConstants(RawArg(expr, 1)));
}

const RawGenericSolver::ConstraintKinds& RawGenericSolver::ConstraintTable() {
    // Handles both Member and NotMember. For NotMember, when NotMemberNeedsDefinedElement holds
    // for the element, an Equals of the element with itself is added as a conjunct beside the
    // negated membership.
    auto member = [](Self& s, N expr) -> Con* {
        IntObj* element = s.TranslateIntExpr(RawArg(expr, 0));
        Con* m = new Member(element, s.TranslateSetExpr(RawArg(expr, 1)));
        if (expr->GetType() == RawType::Member) return m;
        if (!TavBridges::NotMemberNeedsDefinedElement(*RawArg(expr, 0))) return new Not(m);
        return new And(new Not(m), new Equals(element, element));
    };
    // The two-argument form builds a binary And or Or. A single list argument is opened element by
    // element, so And([a,b,c]) gets three operands. Any other count uses each argument as one
    // operand.
    auto andOr = [](Self& s, N expr) -> Con* {
        const bool isAnd = expr->GetType() == RawType::And;
        if (expr->GetArgCount() == 2) {
            auto [a, b] = s.ConditionPair(expr);
            if (isAnd) return new And(a, b);
            return new Or(a, b);
        }
        std::vector<Con*> operands;
        if (expr->GetArgCount() == 1 && RawArg(expr, 0)->IsArray()) {
            RPtr<RawExpr> list = RawArg(expr, 0);
            for (int i = 0; i < list->GetSize(); ++i)
                operands.push_back(s.TranslateCondition(list->GetElement(i)));
        } else {
            for (int i = 0; i < expr->GetArgCount(); ++i)
                operands.push_back(s.TranslateCondition(RawArg(expr, i)));
        }
        if (isAnd) return new And(operands);
        return new Or(operands);
    };
    static const ConstraintKinds table(
        "Local search", "constraint",
        {
            {RawType::AllDifferent,
             [](Self& s, N expr) -> Con* {
                 const std::vector<IntObj*> v = s.TranslateIntExprList(RawArg(expr, 0));
                 // AllDifferentAsPairs decides from the count whether to build pairwise
                 // inequalities. n operands give n(n-1)/2 NotEquals, for example 4 give 6.
                 if (!TavBridges::AllDifferentAsPairs(static_cast<int>(v.size()))) return new AllDifferent(v);
                 std::vector<Con*> pairs;
                 for (std::size_t i = 0; i < v.size(); ++i)
                     for (std::size_t j = i + 1; j < v.size(); ++j)
                         pairs.push_back(new NotEquals(v[i], v[j]));
                 return new And(pairs);
             }},
            {RawType::Sequence, &OverListAndConstants<Sequence, Con>},
            {RawType::Element,
             [](Self& s, N expr) -> Con* {
                 IntObj* index = s.TranslateIntExpr(RawArg(expr, 0));
                 std::vector<int> values = s.GetIntConstants(RawArg(expr, 1));
                 return new Element(index, values, s.TranslateIntExpr(RawArg(expr, 2)));
             }},
            {{RawType::Member, RawType::NotMember}, member},
            {RawType::AllDisjoint,
             [](Self& s, N expr) -> Con* {
                 return new AllDisjoint(s.TranslateSetExprList(RawArg(expr, 0)));
             }},
            {RawType::Subset,
             [](Self& s, N expr) -> Con* {
                 SetObj* a = s.TranslateSetExpr(RawArg(expr, 0));
                 return new Subset(a, s.TranslateSetExpr(RawArg(expr, 1)));
             }},
            {RawType::StrictSubset,
             [](Self& s, N expr) -> Con* {
                 SetObj* s0 = s.TranslateSetExpr(RawArg(expr, 0));
                 SetObj* s1 = s.TranslateSetExpr(RawArg(expr, 1));
                 // A strict subset is a subset whose superset has the larger cardinality.
                 return new And(new Subset(s0, s1),
                                new GreaterThan(new Cardinality(s1), new Cardinality(s0)));
             }},
            {RawType::Equal,
             [](Self& s, N expr) -> Con* {
                 if (BothSets(expr)) return s.SetEquality(expr);
                 return OverIntPair<Equals, Con>(s, expr);
             }},
            {RawType::NotEqual,
             [](Self& s, N expr) -> Con* {
                 if (BothSets(expr)) return new Not(s.SetEquality(expr));
                 return OverIntPair<NotEquals, Con>(s, expr);
             }},
            // < and <= are > and >= with the operands exchanged.
            {RawType::Greater, &OverIntPair<GreaterThan, Con>},
            {RawType::GreaterEqual, &OverIntPair<GreaterThanEquals, Con>},
            {RawType::Less, &OverIntPair<GreaterThan, Con, true>},
            {RawType::LessEqual, &OverIntPair<GreaterThanEquals, Con, true>},
            {{RawType::And, RawType::Or}, andOr},
            {RawType::Implies, &OverConditionPair<Implies>},
            {RawType::Iff, &OverConditionPair<Iff>},
            {RawType::Xor, &OverConditionPair<Xor>},
            {RawType::Not,
             [](Self& s, N expr) -> Con* { return new Not(s.TranslateCondition(RawArg(expr, 0))); }},
        });
    return table;
}

// A constraint can stand as an integer expression; such kinds are translated by the constraint
// table. A long sum is tried before the expression table.
IntObj* RawGenericSolver::TranslateIntExpr(const RPtr<RawExpr>& expr) {
    // One constraint may be as large as the problem: the stop request is read at every node.
    CheckStop();
    if (expr->IsCon()) return TranslateConstraint(expr);
    if (IntObj* sum = TranslateLongSum(expr)) return sum;
    return IntExpressionTable().Visit(*this, expr);
}

// An empty term list means the expression is not a long sum, and the caller falls back to the
// table. Each term is translated once, and its sign becomes its coefficient in a single ScalProd.
IntObj* RawGenericSolver::TranslateLongSum(const RPtr<RawExpr>& expr) {
    const LongSum sum = LongSum::Of(expr);
    if (sum.terms.empty()) return nullptr;
    std::vector<IntObj*> args;
    std::vector<int> coefficients;
    args.reserve(sum.terms.size());
    coefficients.reserve(sum.terms.size());
    for (const auto& [term, sign] : sum.terms) {
        args.push_back(TranslateIntExpr(term));
        coefficients.push_back(sign);
    }
    return new ScalProd(args, coefficients);
}

const RawGenericSolver::IntExpressionKinds& RawGenericSolver::IntExpressionTable() {
    static const IntExpressionKinds table(
        "Local search", "expression",
        {
            {RawType::Minimum, &OverIntList<Minimum>},
            {RawType::Maximum, &OverIntList<Maximum>},
            {RawType::Sum, &OverIntList<Sum>},
            {RawType::Cardinality,
             [](Self& s, N expr) -> IntObj* { return new Cardinality(s.TranslateSetExpr(RawArg(expr, 0))); }},
            {RawType::Count, &OverListAndConstants<CountOp, IntObj>},
            {RawType::CountSets,
             [](Self& s, N expr) -> IntObj* {
                 std::vector<SetObj*> sets = s.TranslateSetExprList(RawArg(expr, 0));
                 return new SetCountOp(sets, s.GetIntConstants(RawArg(expr, 1)));
             }},
            {RawType::ScalProd, &OverListAndConstants<ScalProd, IntObj>},
            {RawType::Plus, &OverIntPair<PlusOp, IntObj>},
            {RawType::Minus,
             [](Self& s, N expr) -> IntObj* {
                 // Unary minus is 0 minus the operand.
                 if (expr->GetArgCount() == 1) {
                     IntObj* zero = new IntVal(0);
                     return new MinusOp(zero, s.TranslateIntExpr(RawArg(expr, 0)));
                 }
                 return OverIntPair<MinusOp, IntObj>(s, expr);
             }},
            {RawType::Times, &OverIntPair<TimesOp, IntObj>},
            {RawType::Divide, &OverIntPair<DivOp, IntObj>},
            {RawType::Modulo, &OverIntPair<ModOp, IntObj>},
            {RawType::Abs,
             [](Self& s, N expr) -> IntObj* { return new AbsOp(s.TranslateIntExpr(RawArg(expr, 0))); }},
            {RawType::Power,
             [](Self& s, N expr) -> IntObj* {
                 IntObj* base = s.TranslateIntExpr(RawArg(expr, 0));
                 // The exponent must be a constant; its integer value is read directly from the
                 // raw node.
                 return new Power(base, new IntVal(RawArg(expr, 1)->GetInt()));
             }},
            {RawType::Index,
             [](Self& s, N expr) -> IntObj* {
                 IntObj* index = s.TranslateIntExpr(RawArg(expr, 0));
                 return new IndexOp(index, s.GetIntConstants(RawArg(expr, 1)));
             }},
            {{RawType::BoolVar, RawType::IntVar},
             [](Self& s, N expr) -> IntObj* { return s.FindIntVar(*expr); }},
            {{RawType::IntVal, RawType::BoolVal},
             [](Self&, N expr) -> IntObj* { return new IntVal(expr->GetInt()); }},
        });
    return table;
}

SetObj* RawGenericSolver::TranslateSetExpr(const RPtr<RawExpr>& expr) {
    return SetExpressionTable().Visit(*this, expr);
}

const RawGenericSolver::SetExpressionKinds& RawGenericSolver::SetExpressionTable() {
    static const SetExpressionKinds table(
        "Local search", "set expression",
        {
            {RawType::Union,
             [](Self& s, N expr) -> SetObj* { return new Union(s.TranslateSetExprList(RawArg(expr, 0))); }},
            {RawType::Intersection,
             [](Self& s, N expr) -> SetObj* {
                 return new Intersection(s.TranslateSetExprList(RawArg(expr, 0)));
             }},
            {RawType::SetVar,
             [](Self& s, N expr) -> SetObj* {
                 // Set variables are found only by name; emplace in TranslateVariable keeps the
                 // first set of each name.
                 const auto found = s.m_setByName.find(expr->GetName());
                 if (found == s.m_setByName.end())
                     throw TranslationError("Local search has no set variable " + expr->GetName());
                 return found->second;
             }},
            {RawType::SetVal, [](Self& s, N expr) -> SetObj* { return new SetVal(s.GetIntConstants(expr)); }},
        });
    return table;
}

// The stop request is read at each element, so a long list can be interrupted part way through.
std::vector<IntObj*> RawGenericSolver::TranslateIntExprList(const RPtr<RawExpr>& list) {
    if (!list->IsArray()) throw TranslationError("A list was expected: " + Text(*list));
    std::vector<IntObj*> result;
    for (int i = 0; i < list->GetSize(); ++i) {
        CheckStop();
        result.push_back(TranslateIntExpr(list->GetElement(i)));
    }
    return result;
}

// Accepts arrays, set values and ranges. Every element must be an integer constant, otherwise this
// throws.
std::vector<int> RawGenericSolver::GetIntConstants(const RPtr<RawExpr>& list) {
    if (!list->IsArray() && !list->IsSet() && list->GetType() != RawType::Range)
        throw TranslationError("A list of integers was expected: " + Text(*list));
    std::vector<int> result;
    for (int i = 0; i < list->GetSize(); ++i) {
        RPtr<RawExpr> element = list->GetElement(i);
        if (!element->IsInt()) throw TranslationError("An integer constant was expected: " + Text(*element));
        result.push_back(element->GetInt());
    }
    return result;
}

std::vector<SetObj*> RawGenericSolver::TranslateSetExprList(const RPtr<RawExpr>& list) {
    if (!list->IsArray()) throw TranslationError("A list of sets was expected: " + Text(*list));
    std::vector<SetObj*> result;
    for (int i = 0; i < list->GetSize(); ++i)
        result.push_back(TranslateSetExpr(list->GetElement(i)));
    return result;
}

// A binary search over the sorted node table finds the declaration itself. On a miss, the name map
// is built once from every integer variable, and emplace keeps the first variable of each name.
IntVar* RawGenericSolver::FindIntVar(const RawExpr& variable) {
    const auto node = std::lower_bound(m_intByNode.begin(), m_intByNode.end(), &variable, ByNode());
    if (node != m_intByNode.end() && node->first == &variable) return node->second;
    // A reference made apart from the declaration: by name, the first variable of that name.
    const std::string name = variable.GetName();
    if (m_intByName.empty())
        for (IntVar* v : m_intVars)
            m_intByName.emplace(v->GetName(), v);
    const auto found = m_intByName.find(name);
    if (found == m_intByName.end()) throw TranslationError("Local search has no integer variable " + name);
    return found->second;
}

} // namespace TavBridges
