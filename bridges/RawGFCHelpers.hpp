#pragma once
// What the files of the complete-search bridge (RawGFCSolver*.cpp) share: free helpers over raw
// nodes and the library's variables, and the wrapper that runs the translation of one entry of
// the problem.

#include "bridges/RawGFCSolver.hpp"
#include "bridges/TranslationError.hpp"
#include "language/raw/RawExpr.hpp"
#include "platform/FatalError.hpp"

#include <string>
#include <utility>

namespace GFCLib {
class CPObject;
class Variable;
} // namespace GFCLib

namespace TavBridges {

namespace RawGFCHelpers {

// The library's names the files use unqualified.
using GFCLib::CPObject;
using GFCLib::Variable;

// The expression as a refusal names it.
std::string Name(const TavLanguage::RawExpr& expr);

// The library's integer aggregates take set variables without complaint and then count, add or
// compare nothing, so a set in their list would give plainly wrong solutions: it is refused.
void RefuseSets(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr, int listIndex);

// The kinds that make linear arithmetic (a product only when one side is a constant).
bool IsArithmetic(const TavLanguage::RawExpr& expr);

// The value of an operator over constants that has one (the parser keeps such an operator
// where its value is beyond the 32-bit integers): the linear forms hold it exactly.
bool ExactConstant(const TavLanguage::RawExpr& expr, long long& value);

// A comparison with arithmetic on either side compares one linear form with a constant.
bool HasArithmeticSide(const TavLanguage::RPtr<TavLanguage::RawExpr>& expr);

// Runs build, which computes the domain of the induced variable for source (its operands
// already built): a domain too large to hold is refused naming the expression.
template <typename F> void Naming(const TavLanguage::RawExpr* source, F&& build) {
    try {
        build();
    } catch (const Platform::ResourceError& e) {
        if (source == nullptr) throw;
        throw Platform::ResourceError(std::string(e.what()) + ": " + Name(*source));
    }
}

// Whether an induced variable's values can leave the int range (it then saturates).
bool LeavesIntRange(const GFCLib::Variable& v);

} // namespace RawGFCHelpers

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

} // namespace TavBridges
