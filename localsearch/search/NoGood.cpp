/*
 * A constraint that forbids one tuple of values. Forbid and ForbidCurrent build it over variables
 * with new. Initialise counts the mismatches from the arguments' values. Update and
 * UpdateUndefined adjust that count from the per-argument match flags, then forward the change.
 * The search reads its cost through the NoGoodFeature it creates.
 */
#include "localsearch/search/NoGood.hpp"

#include "localsearch/IntVar.hpp"
#include "localsearch/ModelError.hpp"
#include "localsearch/features/NoGoodFeature.hpp"

namespace GLSLib {

namespace {
std::vector<IntObj*> AsArguments(const std::vector<IntVar*>& vars) {
    return std::vector<IntObj*>(vars.begin(), vars.end());
}
// The check runs in the member initialiser, before anything is sized from args. Returning
// forbidden lets the check sit inside that initialiser.
const std::vector<int>& CheckedLength(const std::vector<IntObj*>& args, const std::vector<int>& forbidden) {
    if (args.size() != forbidden.size())
        throw ModelError("NoGood needs one forbidden value per argument (" + std::to_string(args.size()) +
                         " arguments, " + std::to_string(forbidden.size()) + " values)");
    return forbidden;
}
} // namespace

NoGood::NoGood(const std::vector<IntObj*>& args, const std::vector<int>& forbidden)
    : NaryIntCon(args), m_forbidden(CheckedLength(args, forbidden)), m_current(args.size(), 0),
      m_matches(args.size(), 0), m_mismatches(static_cast<int>(args.size())) {}

std::vector<int> NoGood::CurrentValues(const std::vector<IntVar*>& vars) {
    std::vector<int> values;
    values.reserve(vars.size());
    for (IntVar* v : vars)
        values.push_back(v->GetValue());
    return values;
}

NoGood* NoGood::ForbidCurrent(const std::vector<IntVar*>& vars) {
    return Forbid(vars, CurrentValues(vars));
}

NoGood* NoGood::Forbid(const std::vector<IntVar*>& vars, const std::vector<int>& values) {
    return new NoGood(AsArguments(vars), values);
}

void NoGood::Initialise() {
    NaryIntCon::Initialise();
    m_mismatches = 0;
    // An argument without a value counts as a mismatch and leaves its m_current entry as it was.
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        bool match = false;
        if (const IntResult v = m_args[i]->Value()) {
            m_current[i] = static_cast<int>(*v); // a variable's value
            match = m_current[i] == m_forbidden[i];
        }
        m_matches[i] = match ? 1 : 0;
        if (!match) ++m_mismatches;
    }
}

// Take forbidden {3,5} and current {3,4}, which give 1 mismatch. Update(1,5) matches where the
// flag was 0, so the count falls to 0 and the violation becomes 1000. UpdateUndefined(0) then
// clears a match, and the count is 1 again.
void NoGood::SetArgument(int position, bool defined, std::int64_t value) {
    const auto i = static_cast<unsigned>(position);
    const bool match = defined && value == m_forbidden[i];
    // Its arguments are variables: their values are ints.
    if (defined) m_current[i] = static_cast<int>(value);
    // Only a change of match state moves the count, so repeating an update with the same value
    // leaves it unchanged.
    if (match != (m_matches[i] != 0)) m_mismatches += match ? -1 : 1;
    m_matches[i] = match ? 1 : 0;
}

void NoGood::Update(int position, std::int64_t value) {
    SetArgument(position, true, value);
    ForwardConChange();
}

void NoGood::UpdateUndefined(int position) {
    SetArgument(position, false, 0);
    ForwardConChange();
}

Feature* NoGood::CreateFeature() {
    return new NoGoodFeature(this);
}

} // namespace GLSLib
