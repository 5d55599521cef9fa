/*
 * Keeps a table, indexed by constraint id, of the features that the problem's constraints and
 * objective create for their conjuncts. Lookups of penalties and weighted costs go through this
 * table; an id with no feature, or a feature that is not present, adds no penalty.
 */
#include "localsearch/search/FeatureWrapper.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/Con.hpp"
#include "localsearch/GLSCSP.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/features/Feature.hpp"
#include "localsearch/search/IdTable.hpp"

namespace GLSLib {

void FeatureWrapper::Grow() {
    const auto count = static_cast<unsigned>(Con::GetCount());
    GrowIdTable(m_features, count, nullptr);
}

// Each conjunct listed by CollectConjuncts gets its own feature under its own id. Grow first sizes
// the table to every id known so far.
void FeatureWrapper::AddConstraint(Con* c) {
    Grow();
    std::vector<Con*> parts;
    c->CollectConjuncts(parts);
    for (Con* part : parts)
        Set(part->GetId(), part->CreateFeature());
}

void FeatureWrapper::Build(GLSCSP& problem) {
    m_features.assign(static_cast<unsigned>(Con::GetCount()), nullptr);
    for (Con* c : problem.GetConstraints())
        AddConstraint(c);
    if (problem.HasObjective()) AddConstraint(problem.GetObjective());
}

// Ids past the end of the table grow it, so an id created after Build can still be stored.
void FeatureWrapper::Set(int id, Feature* f) {
    if (static_cast<unsigned>(id) >= m_features.size())
        m_features.resize(static_cast<unsigned>(id) + 1, nullptr);
    m_features[static_cast<unsigned>(id)] = f;
}

int FeatureWrapper::PenaltyTerm(int id) const {
    const Feature* f = Get(id);
    return f != nullptr && f->IsPresent() ? f->GetPenalty() : 0;
}

int FeatureWrapper::PreviousPenaltyTerm(int id) const {
    const Feature* f = Get(id);
    return f != nullptr && f->IsPresent() ? f->GetPreviousPenalty() : 0;
}

void FeatureWrapper::Notify(int id, int position, int valueIndex) {
    if (Feature* f = Get(id)) f->UpdateVariable(position, valueIndex);
}

// A satisfied constraint costs 0 whatever its penalty. With no present feature the cost is the
// violation truncated to int. Otherwise penaltyDelta shifts the penalty, floored at 0: for example
// penalty 0 with delta -1 is weighed at penalty 0.
int FeatureWrapper::WeightedCost(double violation, const Feature* f, int penaltyDelta) {
    if (violation == 0.0) return 0;
    if (f == nullptr || !f->IsPresent()) return TruncateToInt(violation);
    int penalty = f->GetPenalty() + penaltyDelta;
    if (penalty < 0) penalty = 0;
    return PenalisedCost(violation, f->Lambda(), true, penalty);
}

int FeatureWrapper::WeightedCost(const Con* c) const {
    const double violation = c->GetViolation();
    if (violation == 0.0) return 0;
    return WeightedCost(violation, Get(c->GetId()));
}

} // namespace GLSLib
