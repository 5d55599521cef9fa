/*
 * Shows the model's table in a NumberGrid and writes each edited cell straight back to the model,
 * which is why Save has nothing to do. Row 0 and column 0 of the model hold the headings, so the
 * grid body is one smaller in each direction. The editor's Tab, Enter, Shift+Tab and arrow signals
 * ask the model to move its editor position, and the grid then reopens the editor where the model
 * now says. Back closes the dialog with QtWizardHost::kBack.
 */
#include "workbench/dialogs/widgets/CGridDlg.hpp"

#include "help/ContextHelp.hpp"
#include "workbench/dialogs/widgets/NumberGrid.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"

#include <QPushButton>
#include <QVBoxLayout>

namespace TavDialogs {

namespace {

// What each field is for, as What's This tells it.
constexpr TavHelp::FieldLine kFieldHelp[] = {
    {"grid", "The numbers of the problem: click a cell and type; Tab and the arrow keys move."},
    {"back", "Goes back to the previous dialog."},
};

} // namespace

CGridDlg::CGridDlg(GridDlgModel& model, QtWizardHost& host, QWidget* parent)
    : ModelDialog(ToQ(model.Title()), host.Messages(), host.Elements(), parent), m_model(model),
      m_grid(new NumberGrid(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    AddButtons(layout);
    OKButton()->setAutoDefault(false);
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("back"));
    back->setAutoDefault(false);
    layout->addWidget(back);
    // done(kBack) gives a result code of its own, apart from the ones OK and Cancel give.
    connect(back, &QPushButton::clicked, this, [this] { done(QtWizardHost::kBack); });
    connect(m_grid, &NumberGrid::cellEdited, this, [this](int row, int col, const QString& text) {
        m_model.SetCell(row, col, FromQ(text));
        // In City mode the shown grid is kept symmetric: typing 12 at row 2, column 3 also shows
        // 12 at row 3, column 2. Here SetCell is called only for the cell that was typed in.
        if (m_model.GetMode() == GridDlgModel::Mode::City) m_grid->SetCellText(col, row, text);
    });
    connect(m_grid, &NumberGrid::bodyCellClicked, this,
            [this](int row, int col) { m_model.MoveEditor(row, col); });
    // The keys the editor reports move it as the model says.
    const auto moved = [this](void (GridDlgModel::*move)()) {
        return [this, move] {
            (m_model.*move)();
            m_grid->OpenEditor(m_model.EditorRow(), m_model.EditorCol());
        };
    };
    CGridEdit* editor = m_grid->Editor();
    connect(editor, &CGridEdit::tabPressed, this, moved(&GridDlgModel::MoveEditorNext));
    // Enter moves on to the next cell, as Tab does.
    connect(editor, &CGridEdit::enterPressed, this, moved(&GridDlgModel::MoveEditorNext));
    connect(editor, &CGridEdit::backtabPressed, this, moved(&GridDlgModel::MoveEditorPrevious));
    connect(editor, &CGridEdit::arrowPressed, this, [this](bool down) {
        if (down)
            m_model.MoveEditorDown();
        else
            m_model.MoveEditorUp();
        m_grid->OpenEditor(m_model.EditorRow(), m_model.EditorCol());
    });
    resize(720, 420);
    Load();
    TavHelp::ContextHelp::Set(
        this, m_model.GetMode() == GridDlgModel::Mode::City ? "template-salesman" : "template-nurses",
        kFieldHelp);
}

void CGridDlg::Load() {
    // The body size leaves out the heading row and column, so a model of 5 rows by 4 columns gives
    // a body of 4 by 3.
    m_grid->SetBodySize(m_model.Rows() - 1, m_model.Cols() - 1);
    // The grid is addressed with the model's own indices, starting at 1, so the model's cell (r,
    // c) goes to the grid's cell (r, c).
    for (int c = 1; c < m_model.Cols(); ++c)
        m_grid->SetColumnHeading(c, ToQ(m_model.Text(0, c)));
    for (int r = 1; r < m_model.Rows(); ++r) {
        m_grid->SetRowHeading(r, ToQ(m_model.Text(r, 0)));
        for (int c = 1; c < m_model.Cols(); ++c) {
            m_grid->SetCellText(r, c, ToQ(m_model.Text(r, c)));
            // Load only ever sets cells grey and never clears them.
            if (m_model.IsGrey(r, c)) m_grid->SetGrey(r, c);
        }
    }
    // The editor is opened at the model's position so that typing starts there.
    m_grid->OpenEditor(m_model.EditorRow(), m_model.EditorCol());
}

} // namespace TavDialogs
