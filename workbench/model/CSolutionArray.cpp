/*
 * Implements lookups on the solution store: fetching or appending a column, counting solutions as
 * the longest column or the noted count, whichever is greater, and reading one value by column
 * name and solution number.
 */
#include "workbench/model/CSolutionArray.hpp"

#include "workbench/model/ModelHelpers.hpp"

#include <algorithm>

namespace TavWorkbench {

CVarSolution* CSolutionArray::GetVarSolution(int index, const std::string& id) {
    // A negative index, or one at or past the end, appends a new column: with 2 columns, index 5
    // returns the column at 2.
    if (index < GetSize() && index >= 0) return GetAt(index);
    const int added = Add(std::make_unique<CVarSolution>(id));
    return GetAt(added);
}

int CSolutionArray::GetSolutionCount() const {
    int count = m_noted;
    // For example, 3 solutions noted and columns of 2 values give 3.
    for (const auto& column : *this)
        count = std::max(count, column->GetCount());
    return count;
}

std::string CSolutionArray::GetValue(const std::string& id, int solution) const {
    if (solution < 0) return {};
    // A first matching column that is too short is skipped in favour of a later one with the same
    // id.
    for (const auto& column : *this)
        if (EqualsNoCase(column->GetID(), id) && column->GetCount() > solution)
            return column->GetValues()[static_cast<std::size_t>(solution)];
    return {};
}

} // namespace TavWorkbench
