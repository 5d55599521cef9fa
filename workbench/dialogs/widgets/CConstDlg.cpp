/*
 * Edits one named constant, given either as a set of comma-separated numbers on one line or as a
 * list in a multi-line box. Load copies the model's id, set text and list text into the widgets,
 * and Save copies them back. FocusAfterRefusal reads the model's focus field and caret and puts
 * the cursor where the model found a problem. The model decides at build time whether the set or
 * the list can be edited, and whether the dialog is read-only.
 */
#include "workbench/dialogs/widgets/CConstDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"
#include "workbench/ui/CListSetEdit.hpp"
#include "workbench/ui/CNameEdit.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"id", "The constant's name: starts with a letter; letters, digits and underscores only."},
    {"set", "The set's numbers separated by commas, such as 1,3,5 (Tav adds the braces); empty for a list."},
    {"list", "The list's elements separated by commas: 1,2,3, or sub-lists such as [1,2],[3,4]."},
};

} // namespace

CConstDlg::CConstDlg(ConstDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : ModelDialog(QStringLiteral("Constant"), messages, host, parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    KeepContentsSize(layout);
    auto* form = new QFormLayout();
    m_id = AddEditOf<TavWorkbench::Ui::CNameEdit>(form, QStringLiteral("Constant ID"), QStringLiteral("id"));
    layout->addLayout(form);
    auto* group = new QGroupBox(QStringLiteral("Enter Set or Value List"), this);
    auto* groupForm = new QFormLayout(group);
    auto* set = new TavWorkbench::Ui::CListSetEdit(group);
    set->SetBrackets(0);
    m_set = set;
    m_set->setObjectName(QStringLiteral("set"));
    m_list = new QPlainTextEdit(group);
    m_list->setObjectName(QStringLiteral("list"));
    groupForm->addRow(QStringLiteral("Set"), m_set);
    groupForm->addRow(QStringLiteral("List"), m_list);
    layout->addWidget(group);
    AddButtons(layout);
    // Only the fields the model allows are enabled; the other one stays greyed out.
    m_set->setEnabled(m_model.IsSetEnabled());
    m_list->setEnabled(m_model.IsListEnabled());
    connect(m_list, &QPlainTextEdit::textChanged, this, [this] {
        // The list box holds at most ConstDlgModel::kListLimit characters.
        if (m_list->toPlainText().size() > static_cast<qsizetype>(ConstDlgModel::kListLimit)) m_list->undo();
    });
    // In read-only mode all three fields can still be read and selected, but none can be changed.
    if (m_model.IsReadOnly()) {
        m_id->setReadOnly(true);
        m_set->setReadOnly(true);
        m_list->setReadOnly(true);
        ShowOnly();
    }
    Load();
    TavHelp::ContextHelp::Set(this, "set-list-constant", kFieldHelp);
}

void CConstDlg::Load() {
    m_id->setText(ToQ(m_model.id));
    m_set->setText(ToQ(m_model.setText));
    // The list is replaced only when its text differs, because setPlainText resets the caret and
    // clears the box's undo history.
    if (FromQ(m_list->toPlainText(), true) != m_model.listText)
        m_list->setPlainText(ToQ(m_model.listText, true));
}

void CConstDlg::Save() {
    m_model.id = FromQ(m_id->text());
    m_model.setText = FromQ(m_set->text());
    m_model.listText = FromQ(m_list->toPlainText(), true);
}

QWidget* CConstDlg::FocusAfterRefusal() {
    if (m_model.GetFocus() == ConstDlgModel::Field::ID) return m_id;
    if (m_model.GetFocus() == ConstDlgModel::Field::List) {
        // A negative caret means the model gave no position, so the cursor stays where the user
        // left it.
        if (m_model.GetCaret() >= 0) {
            QTextCursor cursor = m_list->textCursor();
            // WidgetOffset turns the model's caret into a position within listText as the widget
            // counts it.
            cursor.setPosition(WidgetOffset(m_model.listText, m_model.GetCaret(), true));
            m_list->setTextCursor(cursor);
        }
        return m_list;
    }
    // Any focus other than ID or List lands on the set field, with its cursor placed the same way.
    if (m_model.GetCaret() >= 0) m_set->setCursorPosition(WidgetOffset(m_model.setText, m_model.GetCaret()));
    return m_set;
}

} // namespace TavDialogs
