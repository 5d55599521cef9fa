/*
 * Caches each of the two arguments as an integer, so comparisons can read their bounds, and
 * narrows two integer arguments so that first + gap <= second can still hold.
 */
#include "complete/BinaryConstraint.hpp"

#include "complete/IntVar.hpp"

namespace GFCLib {

// Rebuilds the argument and variable lists from scratch and reindexes them. A variable side counts
// as integer only when it is an IntVar with an integer spec; a constant side counts when its value
// is an int or a bool.
void BinaryConstraint::SetArgs(CPObject* a, CPObject* b) {
    m_args.clear();
    m_vars.clear();
    AppendArg(a);
    AppendArg(b);
    IndexVars();
    for (int k = 0; k < 2; ++k) {
        const CPObject* o = m_args[static_cast<std::size_t>(k)];
        Side& side = m_sides[k];
        side = Side();
        if (o->IsVariable()) {
            side.var = dynamic_cast<IntVar*>(m_args[static_cast<std::size_t>(k)]);
            side.integer = side.var != nullptr && side.var->GetIntSpec() != nullptr;
        } else if (o->GetValue().GetTag() == Value::kInt || o->GetValue().GetTag() == Value::kBool) {
            side.integer = true;
            side.constant = o->GetValue().GetInt();
        }
    }
}

// Caps the first variable at High(b) - gap, then raises the second to Low(a) + gap; the final test
// covers constant sides. Example: a in [3, 9], b in [0, 5], gap 1 gives [3, 4] and [4, 5].
bool BinaryConstraint::KeepOrdered(int a, int b, long long gap) {
    IntVar* x = m_sides[a].var;
    IntVar* y = m_sides[b].var;
    if (x != nullptr && !x->Restrict(IntVar::kMinInt - gap, High(b) - gap)) return false;
    if (y != nullptr && !y->Restrict(Low(a) + gap, IntVar::kMaxInt + gap)) return false;
    return Low(a) + gap <= High(b);
}

} // namespace GFCLib
