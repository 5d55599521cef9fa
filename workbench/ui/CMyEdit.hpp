#pragma once
// Integer boxes: digits, editing keys and one "-". Anything else typed stays in the box, with a
// note, so that OK names the box and what was typed is not silently lost.

#include "workbench/ui/FilteredEdit.hpp"
#include "workbench/views/KeyFilters.hpp"

namespace TavWorkbench::Ui {

class CMyEdit : public FilteredEdit {
    Q_OBJECT
public:
    using FilteredEdit::FilteredEdit;

protected:
    std::optional<char32_t> Filter(char32_t ch) const override { return ch; }
    std::string NoteText(char32_t ch) const override {
        return MyEditAccepts(ch, TextUtf8()) ? std::string() : WholeNumberNote(ch);
    }
};

} // namespace TavWorkbench::Ui
