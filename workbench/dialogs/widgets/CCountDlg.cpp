/*
 * Edits one text field that holds the most solutions to search for, kept as text in the model.
 * Load and Save copy countText between the field and the model. After any refusal the focus goes
 * back to the same field, since it is the only one.
 */
#include "workbench/dialogs/widgets/CCountDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"count", "The most solutions the solve should look for (1 or more)."},
};

} // namespace

CCountDlg::CCountDlg(CountDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : ModelDialog(QStringLiteral("Number Of Solutions"), messages, host, parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    KeepContentsSize(layout);
    auto* form = new QFormLayout();
    m_count =
        AddEdit(form, QStringLiteral("Maximum number of solutions to search for"), QStringLiteral("count"));
    layout->addLayout(form);
    AddButtons(layout);
    // Fills the field from the model before the dialog is first shown.
    Load();
    TavHelp::ContextHelp::Set(this, "number-of-solutions", kFieldHelp);
}

void CCountDlg::Load() {
    m_count->setText(ToQ(m_model.countText));
}

void CCountDlg::Save() {
    m_model.countText = FromQ(m_count->text());
}

QWidget* CCountDlg::FocusAfterRefusal() {
    return m_count;
}

} // namespace TavDialogs
