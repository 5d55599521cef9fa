#pragma once
// Identifier boxes that may also take "," (lists of identifiers) once allowed. Like CNameEdit
// they keep what is typed and name a character outside the rule in a tip.

#include "workbench/ui/FilteredEdit.hpp"
#include "workbench/views/KeyFilters.hpp"

namespace TavWorkbench::Ui {

class CSpecialEdit : public FilteredEdit {
    Q_OBJECT
public:
    using FilteredEdit::FilteredEdit;

    void SetAllowComma(bool allow) { m_allowComma = allow; }

protected:
    std::optional<char32_t> Filter(char32_t ch) const override { return ch; }
    std::string NoteText(char32_t ch) const override {
        return SpecialEditAccepts(ch, m_allowComma) ? std::string() : NameNote(ch, m_allowComma);
    }

private:
    bool m_allowComma = false;
};

} // namespace TavWorkbench::Ui
