/*
 * Edits one linear constraint, made of three parts. The coefficient grid is held by the
 * CoefficientDlg base as m_coefficients. The comparison operator is picked from
 * LPConsDlgModel::Operators. The right-hand side is edited as text. Load and Save handle the grid
 * through m_coefficients first, then the operator index and the rhs text.
 */
#include "workbench/dialogs/widgets/CLPConsDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/NumberGrid.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"grid", "The constraint's coefficient of each variable X[i]: click a cell and type."},
    {"operator", "How the left-hand side compares with the right-hand side: <=, = or >=."},
    {"rhs", "The number on the right-hand side of the constraint."},
};

} // namespace

CLPConsDlg::CLPConsDlg(LPConsDlgModel& model, QtWizardHost& host, QWidget* parent)
    : CoefficientDlg(model, host, parent, [this] { m_operator->setFocus(); }) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_coefficients.Grid());
    auto* form = new QFormLayout();
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("operator"));
    // Items are added in the order of Operators(), so operatorIndex is an index into that list.
    for (const std::string& op : LPConsDlgModel::Operators())
        m_operator->addItem(ToQ(op));
    form->addRow(QStringLiteral("Operator"), m_operator);
    m_rhs = AddEdit(form, QStringLiteral("Right-hand side"), QStringLiteral("rhs"));
    layout->addLayout(form);
    AddButtons(layout);
    OKButton()->setAutoDefault(false);
    CancelButton()->setAutoDefault(false);
    Load();
    TavHelp::ContextHelp::Set(this, "lp-constraint", kFieldHelp);
}

void CLPConsDlg::Load() {
    m_coefficients.Load();
    // The operator index and the rhs text are copied straight from the model, with no check here.
    m_operator->setCurrentIndex(m_model.operatorIndex);
    m_rhs->setText(ToQ(m_model.rhsText));
}

void CLPConsDlg::Save() {
    m_coefficients.Save();
    m_model.operatorIndex = m_operator->currentIndex();
    m_model.rhsText = FromQ(m_rhs->text());
}

QWidget* CLPConsDlg::FocusAfterRefusal() {
    switch (m_model.Focus()) {
    case LPConsDlgModel::Field::Operator:
        return m_operator;
    case LPConsDlgModel::Field::Rhs:
        return m_rhs;
    case LPConsDlgModel::Field::Grid:
        break;
    }
    // The Grid field, like any value not listed, goes to the grid's cell editor.
    return m_coefficients.Grid()->Editor();
}

} // namespace TavDialogs
