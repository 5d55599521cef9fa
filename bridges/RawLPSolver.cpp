/*
 * Turns a raw problem's real variables, real constraints and objective into rows and an objective
 * for LPLib, and solves the result as one linear programme. The constructor maps each variable's
 * id to its position, refuses problems this solver cannot take, then builds one row per real
 * constraint and the objective. BuildRow and SetObjectiveFromProblem both reduce an expression to
 * a LinearForm through formOf and CollectTerms. Solve runs the LP solver once and checks its
 * answer with FirstUnmet before appending labels and a cost. A later Solve finds nothing.
 */
#include "bridges/RawLPSolver.hpp"

#include "bridges/TranslationError.hpp"
#include "language/raw/RawCompound.hpp"
#include "language/raw/RawFlt.hpp"
#include "platform/MessageSink.hpp"

#include <cmath>
#include <ostream>
#include <utility>

using namespace TavLanguage;

namespace TavBridges {

namespace {

// Every refusal message starts with this prefix.
const std::string kNotLinear = "Not a linear problem: ";

// Being noreturn lets SenseOf's default case end without returning a value.
[[noreturn]] void refuse(const std::string& why) {
    throw RawLPSolver::ModelError(kNotLinear + why);
}

// Integer and real constants both count as numbers; each is read through GetFlt.
bool isNumber(const RawExpr& node) {
    return node.GetType() == RawType::IntVal || node.GetType() == RawType::FltVal;
}

// Variable kinds other than FltVar. They are picked out only to give a clearer refusal message.
bool isDecisionVariableKind(RawType type) {
    return type == RawType::BoolVar || type == RawType::IntVar || type == RawType::SetVar ||
           type == RawType::StrVar;
}

} // namespace

// Appends the other form's terms without merging them, so one index can appear twice. For example,
// {x:2, constant 3} plus {x:1, constant 5} scaled by -1 gives terms x:2 and x:-1, with constant
// -2.
void RawLPSolver::LinearForm::addScaled(const LinearForm& other, double factor) {
    for (const auto& [index, coefficient] : other.terms)
        terms.emplace_back(index, factor * coefficient);
    constant += factor * other.constant;
    hasVariables = hasVariables || other.hasVariables;
}

// m_position maps an id to the index of the first real variable that has it, and holds -1 at every
// other slot. With ids 3 and 0 at indices 0 and 1, it becomes [1, -1, -1, 0].
RawLPSolver::RawLPSolver(RawCSP* problem) : RawSolver(problem) {
    if (problem == nullptr) throw ModelError("No problem to solve");
    const auto& variables = problem->GetRealVariables();
    m_variableCount = static_cast<int>(variables.size());
    for (int i = 0; i < m_variableCount; ++i) {
        const int id = variables[static_cast<std::size_t>(i)]->GetId();
        if (id < 0) continue; // found by no lookup: refused when a constraint uses it
        if (static_cast<std::size_t>(id) >= m_position.size())
            m_position.resize(static_cast<std::size_t>(id) + 1, -1);
        if (m_position[static_cast<std::size_t>(id)] < 0) m_position[static_cast<std::size_t>(id)] = i;
    }
    // An empty variable list is refused before any row is built.
    if (m_variableCount == 0) refuse("the problem has no real variables");
    // Any constraint in the general list is refused, raised through AtSourceLine with the line of
    // the first such constraint. Soft constraints are refused the same way.
    if (!problem->GetConstraints().empty())
        TavBridges::AtSourceLine(problem->ConstraintLine(0),
                                 [] { refuse("constraints posted before the real variables"); });
    if (problem->HasSoftConstraints())
        TavBridges::AtSourceLine(problem->SoftConstraintLine(0),
                                 [] { refuse("soft constraints cannot be solved by the linear solver"); });
    // Rows and objective need m_position and m_variableCount, so they must be built after the loop
    // above.
    AddConstraintRows();
    SetObjectiveFromProblem();
}

RawLPSolver::~RawLPSolver() = default;

// Rows are pushed in constraint order, so a row's index is its constraint's index. Solve relies on
// this when it reports what FirstUnmet returns.
void RawLPSolver::AddConstraintRows() {
    const std::vector<RPtr<RawCon>>& constraints = m_problem->GetRealConstraints();
    for (std::size_t i = 0; i < constraints.size(); ++i)
        m_rows.push_back(TavBridges::AtSourceLine(m_problem->RealConstraintLine(i),
                                                  [&] { return BuildRow(constraints[i]); }));
}

// The objective's constant is kept apart from its coefficients, and Solve adds it back to the
// cost.
void RawLPSolver::SetObjectiveFromProblem() {
    const RPtr<RawOpt>& objective = m_problem->GetRealObjective();
    if (!objective) refuse("there is no objective to minimise or maximise");
    TavBridges::AtSourceLine(m_problem->RealObjectiveLine(), [&] {
        const LinearForm form = formOf(objective->GetExpression());
        m_objectiveConstant = form.constant;
        if (!std::isfinite(m_objectiveConstant)) refuse("a number out of range in " + objective->ToString());
        m_objective =
            std::make_unique<LPLib::LPObjective>(coefficientsOf(form, *objective), objective->IsMinimise());
    });
}

// Only =, <= and >= have a sense; any other comparison, such as a strict one, is refused.
char RawLPSolver::SenseOf(const RPtr<RawExpr>& constraint) {
    switch (constraint->GetType()) {
    case RawType::Equal:
        return LPLib::LPConstraint::kEqual;
    case RawType::GreaterEqual:
        return LPLib::LPConstraint::kAtLeast;
    case RawType::LessEqual:
        return LPLib::LPConstraint::kAtMost;
    default:
        refuse("the constraint " + constraint->ToString() + " is not an =, <= or >= comparison");
    }
}

// Moves everything to the left side. For example, 2x + 3 <= y + 7 gives terms x:2 and y:-1 with
// constant -4, so the right-hand side is 4. Adding 0.0 turns -0.0 into 0.0.
std::unique_ptr<LPLib::LPConstraint> RawLPSolver::BuildRow(const RPtr<RawExpr>& constraint) const {
    const char sense = SenseOf(constraint);
    if (constraint->GetArgCount() != 2)
        refuse("the constraint " + constraint->ToString() + " has no two sides");
    LinearForm form = formOf(constraint->GetArg(0));
    form.addScaled(formOf(constraint->GetArg(1)), -1.0);
    const double rightHandSide = -form.constant + 0.0;
    if (!std::isfinite(rightHandSide)) refuse("a number out of range in " + constraint->ToString());
    std::vector<LPLib::LPConstraint::Term> terms;
    terms.reserve(form.terms.size());
    for (const auto& [index, coefficient] : form.terms)
        terms.push_back({index, coefficient});
    auto row = std::make_unique<LPLib::LPConstraint>(m_variableCount, std::move(terms), sense, rightHandSide);
    // Coefficients are checked as the built row holds them, after the LPConstraint constructor has
    // received the terms.
    for (const LPLib::LPConstraint::Term& term : row->terms())
        if (!std::isfinite(term.coefficient)) refuse("a number out of range in " + constraint->ToString());
    return row;
}

// Each call starts a fresh form at factor 1.
RawLPSolver::LinearForm RawLPSolver::formOf(const RPtr<RawExpr>& node) const {
    LinearForm form;
    CollectTerms(1.0, node, form);
    return form;
}

// Sums and differences are walked with a work list rather than recursion, so that the long
// chains of "+" that generated problems contain cannot exhaust the stack. The list holds plain
// pointers: every node is kept alive by the root.
void RawLPSolver::CollectTerms(double factor, const RPtr<RawExpr>& root, LinearForm& form) const {
    std::vector<std::pair<const RawExpr*, double>> work{{root.Get(), factor}};
    while (!work.empty()) {
        const RawExpr* node = work.back().first;
        const double f = work.back().second;
        work.pop_back();
        // A missing argument anywhere in the tree is refused.
        if (node == nullptr) throw ModelError(kNotLinear + "missing expression");
        const RawType type = node->GetType();
        // A real variable contributes the current factor at its position.
        if (type == RawType::FltVar) {
            form.terms.emplace_back(positionOf(*node), f);
            form.hasVariables = true;
            continue;
        }
        if (type == RawType::IntVal || type == RawType::FltVal) {
            form.constant += f * node->GetFlt();
            continue;
        }
        // A leaf that is neither a number nor a real variable is refused. Other decision variables
        // get a message that names them.
        if (!node->IsOp()) {
            if (isDecisionVariableKind(type))
                refuse("the variable " + node->GetName() + " is not a real variable");
            refuse("cannot use " + RawTypeName(type) + " in " + node->ToString());
        }
        const auto argList = static_cast<const RawCompound*>(node)->GetArgList();
        const std::size_t args = argList.size();
        switch (type) {
        // Arguments are pushed in reverse so they are popped left to right, keeping terms in
        // source order.
        case RawType::Plus:
            for (std::size_t i = args; i-- > 0;)
                work.emplace_back(argList[i].Get(), f);
            break;
        // Handles unary negation and binary difference. In a difference, the right side is pushed
        // first so the left side is taken first.
        case RawType::Minus:
            if (args == 1) {
                work.emplace_back(argList[0].Get(), -f);
            } else if (args == 2) {
                work.emplace_back(argList[1].Get(), -f);
                work.emplace_back(argList[0].Get(), f);
            } else {
                refuse("malformed subtraction " + node->ToString());
            }
            break;
        // Sum accepts only a single array argument, and each element is added with the same
        // factor.
        case RawType::Sum: {
            if (args != 1 || !argList[0]->IsArray()) refuse("cannot use " + node->ToString());
            const auto& elements = static_cast<const RawCol&>(*argList[0]).GetElements();
            for (std::size_t i = elements.size(); i-- > 0;)
                work.emplace_back(elements[i].Get(), f);
            break;
        }
        // A product is linear only if one side has no variables. For example, 3 * (x + 2) at
        // factor 1 gives term x:3 and constant 6.
        case RawType::Times: {
            if (args != 2) refuse("malformed product " + node->ToString());
            // A number times a real variable, the bulk of a large programme: its term directly,
            // computed exactly as the general case below would.
            const RawExpr& left = *argList[0];
            const RawExpr& right = *argList[1];
            const RawExpr* number = isNumber(left) ? &left : isNumber(right) ? &right : nullptr;
            const RawExpr* variable = number == &left ? &right : &left;
            if (number != nullptr && variable->GetType() == RawType::FltVar) {
                const double scale = f * (0.0 + number->GetFlt());
                form.terms.emplace_back(positionOf(*variable), scale * 1.0);
                form.constant += scale * 0.0;
                form.hasVariables = true;
                break;
            }
            // Only products and quotients recurse, through formOf. Sums never do.
            const LinearForm a = formOf(argList[0]);
            const LinearForm b = formOf(argList[1]);
            if (!a.hasVariables)
                form.addScaled(b, f * a.constant);
            else if (!b.hasVariables)
                form.addScaled(a, f * b.constant);
            else
                refuse("product of variables in " + node->ToString());
            break;
        }
        // The divisor must reduce to a nonzero constant. A zero divisor throws without the prefix
        // for a non-linear problem.
        case RawType::Divide: {
            if (args != 2) refuse("malformed division " + node->ToString());
            const LinearForm a = formOf(argList[0]);
            const LinearForm b = formOf(argList[1]);
            if (b.hasVariables) refuse("division by a variable in " + node->ToString());
            if (b.constant == 0.0) throw ModelError("Division by zero in " + node->ToString());
            form.addScaled(a, f / b.constant);
            break;
        }
        default:
            refuse("cannot use " + RawTypeName(type) + " in " + node->ToString());
        }
    }
}

// The id lookup is then confirmed by identity. A node whose id matches but which is not the
// declared variable object itself is refused.
int RawLPSolver::positionOf(const RawExpr& variable) const {
    const int id = variable.GetId();
    const int position = id >= 0 && static_cast<std::size_t>(id) < m_position.size()
                             ? m_position[static_cast<std::size_t>(id)]
                             : -1;
    const auto& variables = m_problem->GetRealVariables();
    if (position < 0 || variables[static_cast<std::size_t>(position)].Get() != &variable)
        refuse("the variable " + variable.GetName() + " is not declared in the problem");
    return position;
}

// Builds a dense vector with one entry per variable, summing repeated terms, so x:2 and x:-1 give
// 1. Adding 0.0 clears negative zeros.
LPLib::CVector RawLPSolver::coefficientsOf(const LinearForm& form, const RawExpr& context) const {
    LPLib::CVector coefficients(m_variableCount);
    double* entries = coefficients.GetData();
    for (const auto& [index, coefficient] : form.terms)
        entries[index] += coefficient;
    for (double& c : coefficients) {
        if (!std::isfinite(c)) refuse("a number out of range in " + context.ToString());
        c += 0.0;
    }
    return coefficients;
}

void RawLPSolver::Stop() {
    m_solver.Stop();
}

// The first call does the whole solve and records how it ended. A second call reports that search
// is over without solving again.
bool RawLPSolver::Solve() {
    // One linear programme has one answer: a second call finds nothing new.
    if (m_solveStarted) {
        // A second call turns an Optimum end into Exhausted, since no further solution exists.
        if (GetEnd() == SolveEnd::Optimum) SetEnd(SolveEnd::Exhausted);
        return false;
    }
    m_solveStarted = true;
    SetFinished(false);
    SetSolved(false);

    // The solver receives plain pointers, while m_rows keeps ownership of the rows.
    std::vector<const LPLib::LPConstraint*> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : m_rows)
        rows.push_back(row.get());
    m_solver.Setup(rows, m_variableCount, *m_objective);
    // A failed solve records the LP solver's message and maps its status to how the search ended.
    // No solution is added.
    if (!m_solver.Solve()) {
        m_message = m_solver.message();
        switch (m_solver.status()) {
        case LPLib::LPSolver::Status::Infeasible:
            SetEnd(SolveEnd::Exhausted);
            break;
        case LPLib::LPSolver::Status::Unbounded:
            SetEnd(SolveEnd::Unbounded);
            break;
        case LPLib::LPSolver::Status::Stopped:
            SetEnd(SolveEnd::Stopped);
            break;
        default: // the pivot limit, rounding trouble: nothing proved
            SetEnd(SolveEnd::GaveUp);
            break;
        }
        SetFinished(true);
        return false;
    }

    const auto& values = m_solver.GetSolution();
    // The answer is checked against the rows and nonnegativity. A negative result r names variable
    // -1 - r, so -1 means variable 0.
    if (const std::optional<int> unmet = FirstUnmet(m_rows, values); unmet) {
        // A fault of ours, not of the problem: said as such, and nothing is proved.
        const auto& constraints = m_problem->GetRealConstraints();
        const std::string what =
            *unmet >= 0 ? constraints.at(static_cast<std::size_t>(*unmet))->ToString()
                        : m_problem->GetRealVariables().at(static_cast<std::size_t>(-1 - *unmet))->GetName() +
                              " >= 0";
        m_message = "Internal error: solution dropped: it does not satisfy the problem (" + what + ")";
        SetEnd(SolveEnd::GaveUp);
        SetFinished(true);
        return false;
    }
    // Labels follow variable order, because values[k] belongs to the variable at position k.
    RawSolution& solution = m_solutions.AddSolution();
    const auto& variables = m_problem->GetRealVariables();
    for (int i = 0; i < m_variableCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        solution.AddLabel(RawLabel(variables[k]->GetName(), MakeR<RawFlt>(values[k] + 0.0)));
    }
    // The cost adds back the objective constant that was left out of the LP objective.
    solution.SetCost(MakeR<RawFlt>(m_solver.GetObjectiveValue() + m_objectiveConstant + 0.0));
    SetEnd(SolveEnd::Optimum);
    SetSolved(true);
    SetFinished(true);
    return true;
}

// Returns the first violation found, with nonnegativity checked before the rows. The tolerance is
// relative: 1e-6 times (1 + |rhs| + the sum of |a·v| over the row's terms). For x + y <= 10 with x
// = 6 and y = 4.000001, the slack is about 2.1e-5, so the row is met. A NaN value fails every
// test.
std::optional<int> RawLPSolver::FirstUnmet(const std::vector<std::unique_ptr<LPLib::LPConstraint>>& rows,
                                           const std::vector<double>& values) {
    constexpr double kShare = 1e-6;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!(values[k] >= -kShare * (1.0 + std::fabs(values[k])))) return -1 - static_cast<int>(k);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LPLib::LPConstraint& row = *rows[i];
        double left = 0.0;
        double size = 1.0 + std::fabs(row.rightHandSide());
        for (const LPLib::LPConstraint::Term& term : row.terms()) {
            // A term index outside the solution reads as 0.
            const double value = term.index >= 0 && static_cast<std::size_t>(term.index) < values.size()
                                     ? values[static_cast<std::size_t>(term.index)]
                                     : 0.0;
            left += term.coefficient * value;
            size += std::fabs(term.coefficient * value);
        }
        const double slack = kShare * size;
        const double gap = left - row.rightHandSide();
        bool met = false;
        switch (row.sense()) {
        case LPLib::LPConstraint::kAtMost:
            met = gap <= slack;
            break;
        case LPLib::LPConstraint::kAtLeast:
            met = gap >= -slack;
            break;
        // Every sense other than <= and >= is checked as an equality.
        default:
            met = std::fabs(gap) <= slack;
            break;
        }
        if (!met) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Shows the last failure message, if Solve left one.
void RawLPSolver::reportMessage() const {
    if (!m_message.empty()) Platform::ShowMessage(m_message);
}

std::ostream& RawLPSolver::PrintStatistics(std::ostream& out) {
    out << "No statistics available for LPSolver\n";
    return out;
}

} // namespace TavBridges
