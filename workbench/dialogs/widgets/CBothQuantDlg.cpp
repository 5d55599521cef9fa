/*
 * Shows what each source supplies and what each destination demands as two one-column number grids
 * side by side, and edits the model's rows in place. Each cell edit writes straight into the
 * quantity of the matching model row. Clicks, arrows, Tab, Enter and Backtab ask the model to move
 * its single editor position, and ShowActiveEditor then opens the editor on whichever grid the
 * model names as active. Load rebuilds both grids from the model, and it runs again after Remove
 * Dummy changes the rows.
 */
#include "workbench/dialogs/widgets/CBothQuantDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/NumberGrid.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"sources", "What each source S[i] supplies: type, then Tab or Enter for the next cell (the sources, "
                "then the destinations, then OK)."},
    {"destinations", "What each destination D[j] demands: click a cell and type."},
    {"removeDummy", "Removes the dummy row that balanced the totals."},
};

} // namespace

CBothQuantDlg::CBothQuantDlg(BothQuantDlgModel& model, QtWizardHost& host, QWidget* parent)
    : ModelDialog(QString::fromLatin1(BothQuantDlgModel::kTitle), host.Messages(), host.Elements(), parent),
      m_model(model), m_host(host), m_sources(new NumberGrid(this)), m_destinations(new NumberGrid(this)) {
    m_sources->setObjectName(QStringLiteral("sources"));
    m_destinations->setObjectName(QStringLiteral("destinations"));
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout();
    grids->addWidget(m_sources);
    grids->addWidget(m_destinations);
    layout->addLayout(grids);
    m_remove = new QPushButton(QStringLiteral("Remove Dummy"), this);
    m_remove->setObjectName(QStringLiteral("removeDummy"));
    // Not auto-default, so Enter typed in a grid cell never presses Remove Dummy.
    m_remove->setAutoDefault(false);
    layout->addWidget(m_remove);
    AddButtons(layout);
    // OK is not auto-default either; the next lambda below makes it the default only once Tab or
    // Enter runs past the last destination.
    OKButton()->setAutoDefault(false);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        m_model.RemoveDummy();
        // Removing the dummy changes the row count, so both grids are resized and refilled, and
        // the button is enabled again or not.
        Load();
    });
    Connect(BothQuantDlgModel::Grid::Sources);
    Connect(BothQuantDlgModel::Grid::Destinations);
    // Load ends with ShowActiveEditor, so the dialog opens with the editor already on the model's
    // active cell.
    Load();
    TavHelp::ContextHelp::Set(this, "transport-quantities", kFieldHelp);
}

void CBothQuantDlg::Connect(BothQuantDlgModel::Grid which) {
    NumberGrid* grid = Grid(which);
    connect(grid, &NumberGrid::cellEdited, this, [this, which](int row, int, const QString& text) {
        // Body rows count from 1, as Load sets them, so an edit in grid row 3 writes the quantity
        // of Rows(which)[2].
        m_model.Rows(which).at(static_cast<std::size_t>(row - 1)).quantity = FromQ(text);
    });
    connect(grid, &NumberGrid::bodyCellClicked, this, [this, which](int row, int) {
        // The model picks the cell, and the editor follows whatever position the model settles on.
        m_model.OpenEditor(which, row);
        ShowActiveEditor();
    });
    const auto move = [this](bool down) {
        if (down)
            m_model.MoveEditorDown();
        else
            m_model.MoveEditorUp();
        ShowActiveEditor();
    };
    // arrowPressed carries true for down and false for up.
    connect(grid->Editor(), &CGridEdit::arrowPressed, this, move);
    // Tab and Enter go on through the sources, then the destinations, then to OK: never back
    // over the cells just typed.
    const auto next = [this] {
        if (m_model.MoveEditorNext())
            ShowActiveEditor();
        else {
            // Enter there presses OK, as on any focused button.
            OKButton()->setDefault(true);
            // With the focus on OK, the next Enter accepts the dialog instead of moving the
            // editor.
            OKButton()->setFocus(Qt::TabFocusReason);
        }
    };
    connect(grid->Editor(), &CGridEdit::tabPressed, this, next);
    connect(grid->Editor(), &CGridEdit::enterPressed, this, next);
    connect(grid->Editor(), &CGridEdit::backtabPressed, this, [this] {
        // At the first source cell MoveEditorPrevious returns false, and the editor stays where it
        // is.
        if (m_model.MoveEditorPrevious()) ShowActiveEditor();
    });
}

void CBothQuantDlg::Load() {
    for (BothQuantDlgModel::Grid which :
         {BothQuantDlgModel::Grid::Sources, BothQuantDlgModel::Grid::Destinations}) {
        NumberGrid* grid = Grid(which);
        const auto& rows = m_model.Rows(which);
        // The editor is hidden while the grid is resized and refilled; ShowActiveEditor at the end
        // opens it again at the model's position.
        grid->Editor()->hide();
        grid->SetBodySize(static_cast<int>(rows.size()), 1);
        grid->SetColumnHeading(1, QStringLiteral("Quantity"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            grid->SetRowHeading(static_cast<int>(i) + 1, ToQ(rows[i].label));
            grid->SetCellText(static_cast<int>(i) + 1, 1, ToQ(rows[i].quantity));
        }
    }
    // The model decides whether there is a dummy row to remove.
    m_remove->setEnabled(m_model.RemoveDummyEnabled());
    ShowActiveEditor();
}

void CBothQuantDlg::ShowActiveEditor() {
    // One editor at a time: the one that shows is the one that takes the typing.
    const auto active = m_model.ActiveGrid();
    const auto other = active == BothQuantDlgModel::Grid::Sources ? BothQuantDlgModel::Grid::Destinations
                                                                  : BothQuantDlgModel::Grid::Sources;
    // The other grid's editor is closed first, so only the active grid shows an editor.
    Grid(other)->CloseEditor();
    Grid(active)->OpenEditor(m_model.EditorRow(), 1);
}

QWidget* CBothQuantDlg::FocusAfterRefusal() {
    // After a refusal, the focus goes back to the editor of the grid the model marks as active.
    return Grid(m_model.ActiveGrid())->Editor();
}

} // namespace TavDialogs
