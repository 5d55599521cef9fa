#pragma once
// "External Solvers": the connected external solvers; OK (or Enter) chooses the entry with the
// focus, a double-click chooses one and closes.

#include "workbench/dialogs/solver/ExSolDlgModel.hpp"
#include "workbench/dialogs/widgets/ModelDialog.hpp"

namespace TavDialogs {

class ExSolDlg : public ModelDialog {
    Q_OBJECT
public:
    ExSolDlg(ExSolDlgModel& model, DialogMessages& messages, DialogHost& host, QWidget* parent = nullptr);

protected:
    void Load() override;
    void Save() override;
    bool Check() override { return m_model.OnOK(Messages()); }
    QWidget* FocusAfterRefusal() override { return m_list; }

private:
    ExSolDlgModel& m_model;
    QListWidget* m_list;
};

} // namespace TavDialogs
