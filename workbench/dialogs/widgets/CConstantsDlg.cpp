/*
 * Lists every constant in a three-column table that cannot be edited in place, and adds, edits or
 * deletes constants through the model. Each button or double-click calls a model handler with the
 * host or the message sink, then reloads the whole table from the model's rows. Save only records
 * the selected row in the model's selection, which the delete handler reads. Load clears the
 * selection afterwards, so each delete needs a fresh pick.
 */
#include "workbench/dialogs/widgets/CConstantsDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"constants", "Every constant with its type and value; double-click one to edit it."},
    {"addInteger", "Adds an integer constant."},
    {"addListSet", "Adds a set or list constant."},
    {"delete", "Deletes the selected constant (after asking)."},
};

} // namespace

CConstantsDlg::CConstantsDlg(ConstantsDlgModel& model, DialogMessages& messages, DialogHost& host,
                             QWidget* parent)
    : ModelDialog(QStringLiteral("Constants"), messages, host, parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    KeepContentsSize(layout);
    const auto columns = ConstantsDlgModel::Columns();
    m_table = new QTableWidget(0, static_cast<int>(columns.size()), this);
    m_table->setObjectName(QStringLiteral("constants"));
    // Cells never change in place; a double-click opens the model's editor instead.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows are selected, one at most, so Save sees a single row or none.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->setToolTip(QStringLiteral("Double click on Constant to Edit"));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        // The headings come from the model, and every column starts 80 pixels wide.
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(ToQ(columns[static_cast<std::size_t>(c)])));
        m_table->setColumnWidth(c, 80);
    }
    layout->addWidget(m_table);
    auto* buttons = new QHBoxLayout();
    auto* addInteger = new QPushButton(QStringLiteral("Add Integer Constant"), this);
    addInteger->setObjectName(QStringLiteral("addInteger"));
    auto* addListSet = new QPushButton(QStringLiteral("Add List/Set Constant"), this);
    addListSet->setObjectName(QStringLiteral("addListSet"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    remove->setObjectName(QStringLiteral("delete"));
    remove->setToolTip(QStringLiteral("Deletes currently selected Constant from List"));
    for (QPushButton* button : {addInteger, addListSet, remove}) {
        // None of these buttons is auto-default, so Enter does not fire Add or Delete.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    AddButtons(layout);
    ShowOnly();

    connect(addInteger, &QPushButton::clicked, this, [this] {
        m_model.OnAddInteger(Host());
        Load();
    });
    connect(addListSet, &QPushButton::clicked, this, [this] {
        m_model.OnAddListSet(Host());
        Load();
    });
    // Table row r is model row r, because Load fills the rows in the model's order and sorting is
    // never turned on.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_model.OnEdit(row, Host());
        Load();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Save comes first so that the model's selection matches the highlighted row; with nothing
        // highlighted it is -1.
        Save();
        m_model.OnDelete(Messages());
        Load();
    });
    Load();
    TavHelp::ContextHelp::Set(this, "constants-list", kFieldHelp);
}

void CConstantsDlg::Load() {
    // The rows are copied by value before the table is filled.
    const auto rows = m_model.Rows();
    // Setting the row count drops the extra rows when the list shrinks, and setItem replaces each
    // old item.
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        m_table->setItem(r, 0, new QTableWidgetItem(ToQ(row.id)));
        m_table->setItem(r, 1, new QTableWidgetItem(ToQ(row.type)));
        m_table->setItem(r, 2, new QTableWidgetItem(ToQ(row.value)));
    }
    m_table->clearSelection();
}

void CConstantsDlg::Save() {
    const auto selected = m_table->selectionModel()->selectedRows();
    // With single selection at most one row is selected: selecting the third row stores 2, and
    // nothing selected stores -1.
    m_model.selection = selected.isEmpty() ? -1 : selected.front().row();
}

} // namespace TavDialogs
