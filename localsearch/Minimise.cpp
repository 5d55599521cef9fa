/*
 * Makes the objective a constraint whose violation is the distance above the best value found so
 * far. Construction rejects bounds outside int and links the node to its expression. Initialise
 * caches the bounds and a positive range used as the divisor. GetViolation compares the current
 * value with the problem's best objective and lowers that best when the search stands beside a
 * feasible assignment. Post marks the variables under the expression as belonging to this
 * objective.
 */
#include "localsearch/Minimise.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/GGLS.hpp"
#include "localsearch/IntVar.hpp"
#include "localsearch/ModelError.hpp"
#include "localsearch/ModelState.hpp"
#include "localsearch/features/NumericFeature.hpp"

#include <climits>
#include <sstream>

namespace GLSLib {

Minimise::Minimise(IntObj* objective) : m_objective(objective) {
    // The engines compare and scale costs as ints.
    if (objective->GetMin() < INT_MIN || objective->GetMax() > INT_MAX) {
        std::ostringstream text;
        text << "Local search cannot minimise " << *objective << ": its values leave the 32-bit integers";
        throw ModelError(text.str());
    }
    // Attaching only after the check keeps a rejected objective out of its expression's
    // dependents.
    AttachToArguments();
}

std::ostream& Minimise::Print(std::ostream& os) const {
    return os << "Minimise(" << *m_objective << ")\n";
}

void Minimise::Initialise() {
    m_objective->Initialise();
    // Within the int range, as construction checked.
    m_min = static_cast<int>(m_objective->GetMin());
    m_max = static_cast<int>(m_objective->GetMax());
    // Wide arithmetic: bounds far apart must not wrap into a negative range.
    const std::int64_t range = static_cast<std::int64_t>(m_max) - m_min;
    // Equal bounds give a range of 0, which becomes 1 so the divisions never divide by zero.
    m_range = range <= 0 ? 1 : SaturateToInt(range);
}

Feature* Minimise::CreateFeature() {
    return new NumericFeature(this, State().values.currentEngine);
}

double Minimise::GetViolation() const {
    const IntResult objective = m_objective->Value();
    if (!objective) return GetMaxViolation();
    const int value = static_cast<int>(*objective); // within the bounds
    ModelValues& values = State().values;
    // A lower value costs nothing. It becomes the new best only when besideFeasible is set, so an
    // infeasible assignment never lowers the bar.
    if (value < values.bestObjective) {
        if (values.besideFeasible) values.bestObjective = value;
        return 0.0;
    }
    // Example: value 120, best 100, weight 2, range 400 gives 1000*20*2/400 = 100. 128-bit
    // products cannot overflow before the division, which truncates toward zero.
    const __int128 excess = static_cast<__int128>(value) - values.bestObjective;
    const __int128 scaled =
        static_cast<__int128>(GGLS::UtilityScale()) * excess * values.objectiveWeight / m_range;
    // Both ends are clamped, since a negative weight can make the product negative.
    if (scaled > INT_MAX) return 2147483647.0;
    if (scaled < INT_MIN) return -2147483648.0;
    return static_cast<double>(static_cast<int>(scaled));
}

namespace {
void MarkObjective(ExprObj* node, Minimise* objective) {
    // Only variables among the leaves are marked; other leaves are skipped.
    if (node->NumArgs() == 0) {
        if (node->IsVariable()) static_cast<IntVar*>(node)->SetObjective(objective);
        return;
    }
    for (unsigned i = 0; i < node->NumArgs(); ++i)
        MarkObjective(node->GetArg(static_cast<int>(i)), objective);
}
} // namespace

void Minimise::Post() {
    for (unsigned i = 0; i < NumArgs(); ++i)
        MarkObjective(GetArg(static_cast<int>(i)), this);
}

int Minimise::GetObjectiveValue() const {
    const IntResult v = m_objective->Value();
    // An undefined value reports 2147483647, the same figure as "no solution".
    return v ? static_cast<int>(*v) : INT_MAX;
}

double Minimise::ScaledAbove(int value, int reference) const {
    if (value <= reference) return 0.0;
    // The same measure as GetViolation but in doubles, neither truncated nor saturated:
    // 1000*3*1/400 gives 7.5.
    return static_cast<double>(GGLS::UtilityScale()) * (static_cast<double>(value) - reference) *
           State().values.objectiveWeight / m_range;
}

int Minimise::BestValue() const {
    // Reads the objective's own problem, while the static GetBestValue reads the current one.
    return State().values.bestObjective;
}

int Minimise::GetBestValue() {
    return CurrentState().values.bestObjective;
}

void Minimise::SetObjectiveWeight(int weight) {
    CurrentState().values.objectiveWeight = weight;
}

int Minimise::GetObjectiveWeight() {
    return CurrentState().values.objectiveWeight;
}

} // namespace GLSLib
