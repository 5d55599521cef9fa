#pragma once
// The solution store: one column per solution label (variable name), then "Cost" and
// "Soft Cost" when the solutions carry them. The run thread fills it while holding the
// document's solve lock; readers hold the same lock.

#include "workbench/model/CVarSolution.hpp"
#include "workbench/model/OwningArray.hpp"

#include <string>

namespace TavWorkbench {

class CSolutionArray : public OwningArray<CVarSolution> {
public:
    // The column at `index`; when the index is at or past the end, a new column named `id` is
    // appended and returned.
    CVarSolution* GetVarSolution(int index, const std::string& id);
    // The value text of that variable in solution `solution` (from 0): the first column with
    // that id (ignoring case) holding that many values; empty when none does.
    std::string GetValue(const std::string& id, int solution) const;
    // One solution was recorded (its values, if it has any, added to the columns): a solution
    // of a problem without variables has none, and still counts.
    void NoteSolution() { ++m_noted; }
    // The solutions held: the most values of a column, or the solutions noted, if more.
    int GetSolutionCount() const;
    // Deletes every column.
    void Clear() {
        RemoveAll();
        m_noted = 0;
    }

private:
    int m_noted = 0;
};

} // namespace TavWorkbench
