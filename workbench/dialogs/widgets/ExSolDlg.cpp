/*
 * Builds the External Solvers dialog: a list with one line per model entry, then OK and Cancel.
 * Load puts the model's current row into the list, and Save writes back the row the user chose, or
 * -1 when the selection was taken away. OK runs the base class's Save-then-Check path. A double
 * click instead tells the model which row was hit and calls accept directly, without Save or
 * Check.
 */
#include "workbench/dialogs/widgets/ExSolDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/ListEditing.hpp"

#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"solvers", "The connected external solver programs: the highlighted one is chosen by OK or Enter, or "
                "double-click one."},
};

} // namespace

ExSolDlg::ExSolDlg(ExSolDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : ModelDialog(QStringLiteral("External Solvers"), messages, host, parent), m_model(model),
      m_list(MakeList(this, "solvers")) {
    auto* layout = new QVBoxLayout(this);
    QListWidget* list = m_list;
    // The model's Line(row) gives each row's text, for rows 0 up to the size of Entries().
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < model.Entries().size(); ++row)
        lines.push_back(model.Line(row));
    FillList(list, lines);
    layout->addWidget(list);
    AddButtons(layout);
    // The list and the model are captured by reference; both outlive the dialog's connections,
    // because the list is a child of this dialog.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, list, &model](QListWidgetItem* item) {
        model.OnDoubleClick(list->row(item));
        accept();
    });
    // The entry with the focus is the one chosen, and is drawn highlighted.
    connect(list, &QListWidget::currentRowChanged, this, [list](int row) {
        // The guard skips the -1 that the list reports when it is cleared or has no rows.
        if (row >= 0) list->item(row)->setSelected(true);
    });
    Load();
    TavHelp::ContextHelp::Set(this, "external-solvers", kFieldHelp);
}

void ExSolDlg::Load() {
    // Setting the current row fires currentRowChanged, and its handler draws the row selected, so
    // ChosenRow reports it unless the user deselects it.
    m_list->setCurrentRow(m_model.current);
}

void ExSolDlg::Save() {
    m_model.current = ChosenRow(m_list);
}

} // namespace TavDialogs
