/*
 * Takes a range of values as three texts, From, To and Step, copied between three CMyEdit fields
 * and the model's fromText, toText and stepText. FocusAfterRefusal maps the field the model's
 * GetFocus reports to its edit.
 */
#include "workbench/dialogs/widgets/CRangeDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"
#include "workbench/ui/CMyEdit.hpp"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"from", "The first value of the range."},
    {"to", "The last value the range may reach (below ten million)."},
    {"step", "The gap between two values of the range, at least 1."},
};

} // namespace

CRangeDlg::CRangeDlg(RangeDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : ModelDialog(QStringLiteral("Create A Range Of Values"), messages, host, parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    m_from = AddEditOf<TavWorkbench::Ui::CMyEdit>(form, QStringLiteral("From"), QStringLiteral("from"));
    m_to = AddEditOf<TavWorkbench::Ui::CMyEdit>(form, QStringLiteral("To"), QStringLiteral("to"));
    m_step = AddEditOf<TavWorkbench::Ui::CMyEdit>(form, QStringLiteral("Step"), QStringLiteral("step"));
    layout->addLayout(form);
    // AddButtons comes after the form, so the buttons sit below the three fields.
    AddButtons(layout);
    Load();
    TavHelp::ContextHelp::Set(this, "set-domain", kFieldHelp);
}

void CRangeDlg::Load() {
    // The three texts are copied as they are, with no parsing here.
    m_from->setText(ToQ(m_model.fromText));
    m_to->setText(ToQ(m_model.toText));
    m_step->setText(ToQ(m_model.stepText));
}

void CRangeDlg::Save() {
    m_model.fromText = FromQ(m_from->text());
    m_model.toText = FromQ(m_to->text());
    m_model.stepText = FromQ(m_step->text());
}

QWidget* CRangeDlg::FocusAfterRefusal() {
    // Only To and Step have cases of their own. From, and any other value, go to the From edit.
    switch (m_model.GetFocus()) {
    case RangeDlgModel::Field::To:
        return m_to;
    case RangeDlgModel::Field::Step:
        return m_step;
    default:
        return m_from;
    }
}

} // namespace TavDialogs
