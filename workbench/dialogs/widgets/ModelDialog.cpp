/*
 * Implements the shared base of model-backed dialogs. It sets up a modal window with a visible
 * title, the OK and Cancel row, and the OK sequence. OnOK saves the widgets into the model and
 * swaps Messages() for a HeldRefusals buffer while Check runs. After a refusal it reloads the
 * widgets and shows the held boxes, prefixed with the label of the field that gets the focus.
 * LabelOf finds that label through form rows first, then through label buddies.
 */
#include "workbench/dialogs/widgets/ModelDialog.hpp"

#include "workbench/ui/TitleWidth.hpp"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

namespace TavDialogs {

ModelDialog::ModelDialog(const QString& title, DialogMessages& messages, DialogHost& host, QWidget* parent)
    : QDialog(parent), m_messages(&messages), m_host(host) {
    setWindowTitle(title);
    setModal(true);
    TavWorkbench::Ui::KeepTitleVisible(*this);
}

void ModelDialog::KeepContentsSize(QBoxLayout* layout) {
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    // The strut lets the contents plus both margins reach the title width; for example, a title
    // width of 300 with margins of 11 each gives a strut of 278.
    layout->addStrut(TavWorkbench::Ui::TitleWidth(*this) - margins.left() - margins.right());
}

void ModelDialog::AddButtons(QBoxLayout* layout, const QString& okText) {
    auto* row = new QHBoxLayout();
    row->addStretch();
    m_ok = new QPushButton(okText, this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Only OK may become the default button, so Enter never cancels.
    m_cancel->setAutoDefault(false);
    // Every dialog's own table may say more where its buttons do more.
    m_ok->setWhatsThis(
        QStringLiteral("Accepts the dialog; if a field is wrong, says which and keeps the dialog open."));
    m_cancel->setWhatsThis(QStringLiteral("Closes the dialog and changes nothing."));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    // OK goes through OnOK, not straight to accept, so the model can refuse.
    connect(m_ok, &QPushButton::clicked, this, &ModelDialog::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ModelDialog::ShowOnly(bool hideOK) {
    if (m_ok != nullptr) {
        // OK is disabled as well as hidden, so with hideOK false it shows but cannot accept. Both
        // null checks make a call before AddButtons do nothing.
        m_ok->setEnabled(false);
        m_ok->setVisible(!hideOK);
    }
    if (m_cancel != nullptr) m_cancel->setText(QStringLiteral("Close"));
}

namespace {

// Holds a check's refusals until the field they are about is known; questions and notices go
// through at once (after what is held, to keep the order).
class HeldRefusals : public DialogMessages {
public:
    explicit HeldRefusals(DialogMessages& next) : m_next(next) {}
    void ShowBox(const std::string& text, const std::string& caption) override {
        m_held.push_back({text, caption});
    }
    void ShowInfo(const std::string& text, const std::string& caption) override {
        // Held refusals are shown first, unprefixed, so boxes appear in the order the check raised
        // them.
        Release({});
        m_next.ShowInfo(text, caption);
    }
    bool AskBox(const std::string& question, const std::string& caption) override {
        Release({});
        return m_next.AskBox(question, caption);
    }
    // Shows what is held, each text led by `field` unless it names it already.
    void Release(const QString& field) {
        for (const auto& [text, caption] : m_held) {
            const bool named =
                field.isEmpty() || QString::fromUtf8(text).contains(field, Qt::CaseInsensitive);
            m_next.ShowBox(named ? text : field.toStdString() + ": " + text, caption);
        }
        m_held.clear();
    }

private:
    DialogMessages& m_next;
    std::vector<std::pair<std::string, std::string>> m_held;
};

} // namespace

QString ModelDialog::LabelOf(const QWidget* field) const {
    if (field == nullptr) return {};
    QString text;
    // The first form whose labelForField is a QLabel wins; the buddy search runs only when no form
    // row gave a non-empty text.
    for (const QFormLayout* form : findChildren<QFormLayout*>()) {
        if (const auto* label =
                qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field)))) {
            text = label->text();
            break;
        }
    }
    if (text.isEmpty())
        for (const QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == field) {
                text = label->text();
                break;
            }
    // For example, "&Time Limit:" becomes "Time Limit".
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void ModelDialog::OnOK() {
    // Save runs first so that Check judges what the widgets show.
    Save();
    DialogMessages* const next = m_messages;
    HeldRefusals held(*next);
    // While Check runs, every model call through Messages() reaches the buffer, not the real
    // messages.
    m_messages = &held;
    bool accepted = false;
    try {
        accepted = Check();
    } catch (...) {
        // On an exception, the real messages are restored and anything held is shown before
        // rethrowing, so no refusal is lost.
        m_messages = next;
        held.Release({});
        throw;
    }
    m_messages = next;
    if (accepted) {
        // Boxes raised by an accepting check are still shown, without a field prefix.
        held.Release({});
        accept();
        return;
    }
    // Load runs before the boxes appear, so the widgets show the model's values, including any
    // Check changed, while the user reads them.
    Load();
    QWidget* focus = FocusAfterRefusal();
    held.Release(LabelOf(focus));
    if (focus != nullptr) focus->setFocus();
}

} // namespace TavDialogs
