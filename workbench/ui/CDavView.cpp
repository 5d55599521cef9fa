/*
 * Shows the document's problem tree as a read-only tree view and runs the commands offered in each
 * element's context menu. ActionsAt remembers the item under a point as a persistent index, and
 * the chosen command then acts on it through ActionItem. BuildTree forgets that item whenever the
 * tree is rebuilt. RunElementCommand hands the command to its provider and watches for model
 * resets while it runs. A reset during a command means the problem was replaced: this is announced
 * once through ProblemReplaced, and ModelChanged and StateChanged follow.
 */
#include "workbench/ui/CDavView.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/views/ActionsMenu.hpp"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace TavWorkbench::Ui {

CDavView::CDavView(CTavDoc& doc, ActionProviders& providers, QWidget* parent)
    : QTreeView(parent), m_doc(doc), m_providers(providers), m_tree(doc.GetModel()),
      m_model(std::make_unique<ProblemTreeModel>(m_tree)) {
    setModel(m_model.get());
    setHeaderHidden(true);
    // Long names and information lines scroll sideways rather than being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // A reset expands the new tree's top two levels. Inside a command it also marks the problem as
    // replaced, for RunElementCommand to announce.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        ExpandGroups();
        if (m_inCommand) m_replaced = true;
    });
}

void CDavView::SetFrameHooks(std::function<void()> setModified, std::function<CommandContext()> context) {
    m_setModified = std::move(setModified);
    m_context = std::move(context);
}

void CDavView::BuildTree(const std::string& title) {
    m_tree.BuildTree(title);
    // The remembered item belongs to the old tree.
    m_actionItem = QPersistentModelIndex();
}

// Expands the root (row 0) and each of its direct children, and leaves deeper levels folded.
void CDavView::ExpandGroups() {
    const QModelIndex root = m_model->index(0, 0);
    expand(root);
    for (int row = 0; row < m_model->rowCount(root); ++row)
        expand(m_model->index(row, 0, root));
}

void CDavView::SetRootText(const std::string& title) {
    m_tree.SetRootText(title);
}

ProblemTree::Item* CDavView::ActionItem() const {
    // The item the last menu was opened on, looked up from the persistent index, which follows
    // rows as they move. Commands get it writable through ActionContext.
    return const_cast<ProblemTree::Item*>(m_model->ItemOf(m_actionItem));
}

std::vector<MenuEntry> CDavView::ActionsAt(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    // Remembered even when the index is empty, so a menu over blank space leaves no stale item
    // behind.
    m_actionItem = QPersistentModelIndex(index);
    const ProblemTree::Item* item = m_model->ItemOf(index);
    if (item == nullptr) return {};
    // Uses the frame's context when its hooks are set, otherwise a context made from the document
    // alone.
    const CommandContext context = m_context ? m_context() : DocumentContext(m_doc);
    return ActionsMenuFor(item->Kind(), context);
}

void CDavView::contextMenuEvent(QContextMenuEvent* event) {
    // Keyboard menus carry the current item's position; mouse menus the click's.
    QPoint pos = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        pos = visualRect(currentIndex()).center();
    const std::vector<MenuEntry> entries = ActionsAt(pos);
    if (entries.empty()) return;
    // The item the menu acts on becomes the current one, so the view and the keyboard both show
    // it.
    setCurrentIndex(m_actionItem);
    QMenu menu(this);
    for (const MenuEntry& entry : entries) {
        if (entry.separatorBefore) menu.addSeparator();
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setEnabled(entry.enabled);
        action->setWhatsThis(QString::fromUtf8(WhatsThisOf(entry.command)));
        // The command travels in the action's data as an int and is cast back once it is chosen.
        action->setData(static_cast<int>(entry.command));
    }
    QAction* chosen = menu.exec(viewport()->mapToGlobal(pos));
    if (chosen != nullptr) RunElementCommand(static_cast<CommandId>(chosen->data().toInt()));
}

void CDavView::RunElementCommand(CommandId id) {
    ElementActions* provider = m_providers.For(id);
    // A command with no provider does nothing.
    if (provider == nullptr) return;
    // The root's text before the command runs, used to tell whether the command renamed the
    // problem.
    const std::string title = m_tree.Root() != nullptr ? m_tree.Root()->text : std::string();
    // A wizard or template names its problem in the document's title.
    const auto announceReplaced = [this, title] {
        if (!m_doc.GetTitle().empty() && m_doc.GetTitle() != title) SetRootText(m_doc.GetTitle());
        // Cleared before emitting, so a replacement is announced only once, whether setModified or
        // the call after Run gets here first.
        if (m_replaced) {
            m_replaced = false;
            emit ProblemReplaced();
        }
    };
    // A command that goes on after it replaced the problem (a template's Back shows the list
    // again) shows the new problem, its name and its empty results at once.
    const auto setModified = [this, announceReplaced] {
        if (m_setModified) m_setModified();
        announceReplaced();
    };
    ActionContext context{m_doc, ActionItem(), this, setModified, title};
    // Set only around Run, so resets caused anywhere else do not count as a replacement.
    m_inCommand = true;
    m_replaced = false;
    provider->Run(id, context);
    m_inCommand = false;
    announceReplaced();
    emit ModelChanged();
    emit StateChanged();
}

} // namespace TavWorkbench::Ui
