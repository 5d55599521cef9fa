/*
 * Builds the Expert Solver dialog: a list of solver names, a time-limit edit and a Clear Stats
 * button above OK and Cancel. Load and Save move only the time-limit text between the model and
 * its edit. The name list is filled once, here, from the model's Names(). Clear Stats acts on the
 * model at once, outside the Save and Check path that OK takes.
 */
#include "workbench/dialogs/widgets/ExpertDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/ListEditing.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"ordering", "The order in which the Expert choice will try the solvers, best first."},
    {"timeLimit", "How many seconds each solver may run before the next one gets its turn."},
    {"clearStats", "Forgets how well each solver did, so that all start equal again."},
};

} // namespace

ExpertDlg::ExpertDlg(ExpertDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : ModelDialog(QStringLiteral("Expert Solver"), messages, host, parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    // The top layout's size is fixed to its contents, widened to at least the title's width.
    KeepContentsSize(layout);
    auto* form = new QFormLayout();
    // No move handler is given, so the rows cannot be dragged to a new order.
    QListWidget* ordering = MakeList(this, "ordering");
    FillList(ordering, m_model.Names());
    form->addRow(QStringLiteral("Reccomended Ordering"), ordering);
    m_timeLimit = AddEdit(form, QStringLiteral("Time Limit (sec)"), QStringLiteral("timeLimit"));
    layout->addLayout(form);
    auto* clear = new QPushButton(QStringLiteral("Clear Stats"), this);
    clear->setObjectName(QStringLiteral("clearStats"));
    // Without auto-default the button never becomes the default when focused, so Enter in the
    // time-limit edit still presses OK.
    clear->setAutoDefault(false);
    layout->addWidget(clear);
    AddButtons(layout);
    connect(clear, &QPushButton::clicked, this, [this] { m_model.OnClearStats(); });
    Load();
    TavHelp::ContextHelp::Set(this, "expert-solver", kFieldHelp);
}

void ExpertDlg::Load() {
    m_timeLimit->setText(ToQ(m_model.timeLimitText));
}

void ExpertDlg::Save() {
    // The text is stored unparsed; OnOK calls Check right after this Save, and the model decides
    // there whether it is valid.
    m_model.timeLimitText = FromQ(m_timeLimit->text());
}

QWidget* ExpertDlg::FocusAfterRefusal() {
    // After a refused OK, the time-limit edit gets the focus, and its label leads any refusal text
    // that does not name it.
    return m_timeLimit;
}

} // namespace TavDialogs
