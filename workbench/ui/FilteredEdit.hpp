#pragma once
// An edit box that decides about each typed character before it is inserted: the base of the
// workbench's input boxes. Keys without text (arrows, Home, Delete) keep their usual effect. A
// box may say something about a typed character in a tip beside it: why it left it out, or
// what will become of it.

#include <QLineEdit>

#include <optional>
#include <string>

namespace TavWorkbench::Ui {

class FilteredEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // The box's text as UTF-8 and where a typed character would go (the selection's start).
    std::string TextUtf8() const { return text().toStdString(); }
    int InsertPosition() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    // The last tip the box showed about a typed character; empty when none.
    const QString& CharacterNote() const { return m_note; }

protected:
    // The character to insert for a typed `ch` (itself, or a replacement); nothing refuses it.
    virtual std::optional<char32_t> Filter(char32_t ch) const = 0;
    // What the box tells the user about a typed `ch` (left out or kept); empty: it says nothing.
    virtual std::string NoteText(char32_t ch) const {
        (void)ch;
        return {};
    }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Note(char32_t ch);

    QString m_note;
};

} // namespace TavWorkbench::Ui
