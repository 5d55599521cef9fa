#pragma once
// Identifier boxes. They keep what is typed, so that the dialog's OK can say which characters it
// removes ("Illegal characters removed from ID") instead of their vanishing unnoticed; a typed
// character outside the identifier rule is named in a tip at once.

#include "workbench/ui/FilteredEdit.hpp"
#include "workbench/views/KeyFilters.hpp"

namespace TavWorkbench::Ui {

class CNameEdit : public FilteredEdit {
    Q_OBJECT
public:
    using FilteredEdit::FilteredEdit;

protected:
    std::optional<char32_t> Filter(char32_t ch) const override { return ch; }
    std::string NoteText(char32_t ch) const override {
        return NameEditAccepts(ch) ? std::string() : NameNote(ch);
    }
};

} // namespace TavWorkbench::Ui
