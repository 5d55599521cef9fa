#include "workbench/dialogs/widgets/QtDialogMessages.hpp"

#include "workbench/dialogs/widgets/TextBytes.hpp"
#include "workbench/ui/TitleWidth.hpp"

#include <QApplication>
#include <QMessageBox>

namespace TavDialogs {

namespace {

QString Caption(const std::string& caption) {
    return caption.empty() ? QStringLiteral("Tav") : ToQ(caption);
}

// A box about a dialog's field stands over that dialog (the modal one running), so that it is seen
// beside the field and F1 in it finds the dialog's help.
QWidget* Owner(QWidget* owner) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : owner;
}

// A modal box wide enough for its whole caption ("No Data Type Chosen" over a short text).
QMessageBox::StandardButton Run(QWidget* owner, QMessageBox::Icon icon, const std::string& caption,
                                const std::string& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, Caption(caption), ToQ(text), buttons, Owner(owner));
    TavWorkbench::Ui::KeepTitleVisible(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtDialogMessages::ShowBox(const std::string& text, const std::string& caption) {
    Run(m_owner, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

void QtDialogMessages::ShowInfo(const std::string& text, const std::string& caption) {
    Run(m_owner, QMessageBox::Information, caption, text, QMessageBox::Ok);
}

bool QtDialogMessages::AskBox(const std::string& question, const std::string& caption) {
    return Run(m_owner, QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace TavDialogs
