#pragma once
// The number of set arguments that hold at least one of the counted values. It mirrors each
// argument's membership and keeps, per argument, how many counted values it holds, so that a
// change of one element costs a constant amount and passes a change on only when a set starts
// or stops being counted.

#include "localsearch/IntObj.hpp"
#include "localsearch/SetObj.hpp"
#include "localsearch/sets/MembershipMirror.hpp"

#include <cstdint>
#include <vector>

namespace GLSLib {

class SetCountOp : public IntObj {
public:
    SetCountOp(const std::vector<SetObj*>& args, const std::vector<int>& values);
    // "Count([", the arguments, "],[", the counted values ascending, "])".
    std::ostream& Print(std::ostream& os) const override;
    ExprObj* GetArg(int i) const override { return m_args[static_cast<unsigned>(i)]; }
    unsigned NumArgs() const override { return static_cast<unsigned>(m_args.size()); }
    bool TakesElementUpdates() const override { return true; }
    bool IsArithmetic() override { return false; }
    // Initialises the arguments, then rebuilds the mirror and the counts.
    void Initialise() override;
    void UpdateElement(int position, int index, bool isMember) override;
    IntResult Value() const override { return m_count; }
    std::int64_t GetMin() const override { return 0; }
    std::int64_t GetMax() const override { return static_cast<std::int64_t>(m_args.size()); }

private:
    void Rebuild();

    std::vector<SetObj*> m_args;
    std::vector<int> m_values; // distinct, ascending
    MembershipMirror m_mirror;
    // Per value index of the mirror, whether the value is counted.
    std::vector<unsigned char> m_counted;
    // Per argument, the counted values it holds.
    std::vector<int> m_held;
    int m_count = 0;
};

} // namespace GLSLib
