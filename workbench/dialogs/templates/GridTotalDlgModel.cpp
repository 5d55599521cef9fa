/*
 * Reads a from-row and a to-row against the bounds m_lower to m_upper. It focuses each field
 * before checking it and stores both rows only when both pass.
 */
#include "workbench/dialogs/templates/GridTotalDlgModel.hpp"

#include "workbench/dialogs/NumberFields.hpp"

namespace TavDialogs {

bool GridTotalDlgModel::OnOK(DialogMessages& messages) {
    unsigned from = 0, to = 0;
    m_focus = Field::FromRow;
    // The last argument follows the lower bound: 0 when the bound is below 1, otherwise 1.
    if (!ReadUIntField(fromText, from, messages, m_lower < 1 ? 0u : 1u) ||
        !CheckIntRange(from, m_lower, m_upper, messages))
        return false;
    m_focus = Field::ToRow;
    if (!ReadUIntField(toText, to, messages, m_lower < 1 ? 0u : 1u) ||
        !CheckIntRange(to, m_lower, m_upper, messages))
        return false;
    m_from = static_cast<int>(from);
    m_to = static_cast<int>(to);
    return true;
}

} // namespace TavDialogs
