/*
 * Loads a set or list constant into the dialog's editable texts. On OK it checks the id, that some
 * text is given, the bracket syntax, and finally whether the problem can hold the built constant.
 * OnOK moves m_focus and m_caret as it goes, so after a refusal they name the box that failed.
 */
#include "workbench/dialogs/constants/ConstDlgModel.hpp"

#include "workbench/ConstantRefusal.hpp"
#include "workbench/Validation.hpp"
#include "workbench/dialogs/constants/ConstantIdCheck.hpp"

namespace TavDialogs {

void ConstDlgModel::Load(const TavWorkbench::CConstant& constant, int index, DialogMode mode) {
    m_mode = mode;
    m_index = index;
    m_editedType = constant.GetType();
    id = constant.GetID();
    setText.clear();
    listText.clear();
    // Only the text of the constant's own kind is filled, and a list value longer than kListLimit
    // is cut to that many characters.
    if (m_editedType == TavWorkbench::CConstant::Type::Set)
        setText = constant.GetValue();
    else
        listText = constant.GetValue().substr(0, kListLimit);
}

bool ConstDlgModel::OnOK(DialogMessages& messages) {
    m_focus = Field::ID;
    m_caret = -1;
    if (!CheckConstantID(id, m_index, m_refs, "Please enter a Constant ID", messages)) return false;
    m_focus = Field::Set;
    if (setText.empty() && listText.empty()) {
        messages.ShowBox("Please enter a list, or a set", {});
        return false;
    }
    // A non-empty set text wins: when both texts are filled only the set is checked, matching
    // GetType and GetValue.
    if (setText.empty()) {
        m_focus = Field::List;
        if (!TavWorkbench::CheckListSyntax(listText, false, &m_caret, messages)) return false;
    } else if (!TavWorkbench::CheckListSyntax(setText, true, &m_caret, messages)) {
        return false;
    }
    // The constant is built from the texts that passed the syntax check, and a non-empty reason
    // refuses OK.
    if (const std::string why = TavWorkbench::ConstantRefusal(m_refs.constants, *MakeConstant(), m_index);
        !why.empty()) {
        messages.ShowBox(std::string(setText.empty() ? "The List" : "The Set") +
                             " is not one the problem can hold: " + why,
                         {});
        return false;
    }
    return true;
}

std::unique_ptr<TavWorkbench::CConstant> ConstDlgModel::MakeConstant() const {
    return std::make_unique<TavWorkbench::CConstant>(id, GetValue(), GetType());
}

} // namespace TavDialogs
