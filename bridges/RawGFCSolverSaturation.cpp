// The complete-search bridge: induced variables shared by expressions that print alike, and the uses of
// those whose values leave the int range.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/RawGFCHelpers.hpp"
#include "bridges/TranslationError.hpp"

#include "complete/CSP.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"
#include "complete/induced/IntBinOp.hpp"
#include "complete/induced/LinearOp.hpp"

#include <algorithm>
#include <string>
#include <string_view>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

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

} // namespace TavBridges
