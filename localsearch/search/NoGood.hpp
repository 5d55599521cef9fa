#pragma once
// A learnt constraint that forbids one assignment of its arguments: violated (1000) exactly
// when every argument holds its forbidden value. Kept incrementally from the number of
// arguments whose value differs from the forbidden one; an undefined argument differs.

#include "localsearch/NaryIntCon.hpp"

#include <vector>

namespace GLSLib {

class IntVar;

class NoGood : public NaryIntCon {
public:
    // Forbids args[i] == forbidden[i] for every i together. Throws ModelError when the two
    // lists differ in length.
    NoGood(const std::vector<IntObj*>& args, const std::vector<int>& forbidden);
    // A no-good over the variables forbidding their current values (values, not indexes).
    static NoGood* ForbidCurrent(const std::vector<IntVar*>& vars);
    // The variables' current values, and a no-good forbidding values taken so earlier: an engine
    // notes a solution's values when it finds it (cheap) and learns the no-good only when a
    // later run needs it, so that a run ends at once on its solution.
    static std::vector<int> CurrentValues(const std::vector<IntVar*>& vars);
    static NoGood* Forbid(const std::vector<IntVar*>& vars, const std::vector<int>& values);

    std::string GetName() const override { return "NoGood"; }
    // Initialises the arguments, then counts the mismatches afresh.
    void Initialise() override;
    void Update(int position, std::int64_t value) override;
    void UpdateUndefined(int position) override;
    double GetViolation() const override { return m_mismatches > 0 ? 0.0 : 1000.0; }
    double GetMaxViolation() const override { return 2000.0; }
    // A NoGoodFeature on this constraint.
    Feature* CreateFeature() override;

    int GetMismatches() const { return m_mismatches; }
    const std::vector<int>& GetForbiddenValues() const { return m_forbidden; }

private:
    void SetArgument(int position, bool defined, std::int64_t value);

    std::vector<int> m_forbidden;
    std::vector<int> m_current;
    // 1 where the argument holds its forbidden value.
    std::vector<char> m_matches;
    // Arguments not matching; all of them until the first Initialise.
    int m_mismatches;
};

} // namespace GLSLib
