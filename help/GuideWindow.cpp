/*
 * Builds the help window and finds it a place on screen. The guide's HTML pages are read from the
 * resource folder once into a static index, and the index's sections become a tree beside a text
 * browser. A click in the tree sets the browser's source. Open looks for the window to reuse, or
 * makes one and places it with PlaceInside, then shows the asked section. Each change of the
 * browser's source goes to FollowSource, which selects the matching tree entry while the tree's
 * signals are blocked.
 */
#include "help/GuideWindow.hpp"

#include "help/ContextHelp.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

// The guide's resource comes from a library: naming its initialiser links it into the program.
static void InitGuideResource() {
    Q_INIT_RESOURCE(tav_guide);
}

namespace TavHelp {

namespace {

constexpr const char* kResourceFolder = ":/guide";
// Each tree item keeps its page's file name under kPageRole and its anchor under kAnchorRole. The
// click handler and FollowSource both read them back.
constexpr int kPageRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;

// The QPointer turns null when its window is deleted, which closing does under WA_DeleteOnClose.
// So Latest returns null after a close, never a dangling pointer.
QPointer<GuideWindow>& LatestWindow() {
    static QPointer<GuideWindow> latest;
    return latest;
}

// Example: page "dialogs.html" with anchor "solve" gives qrc:/guide/dialogs.html#solve. An empty
// anchor sets no fragment, so the page opens at its top.
QUrl PageUrl(const std::string& page, const std::string& anchor = {}) {
    QUrl url(QStringLiteral("qrc:/guide/") + QString::fromStdString(page));
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    return url;
}

QToolButton* Button(QWidget* parent, const QString& text, QStyle::StandardPixmap icon, const char* name,
                    const QString& whatsThis) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setObjectName(QString::fromLatin1(name));
    button->setWhatsThis(whatsThis);
    button->setAutoRaise(true);
    return button;
}

} // namespace

const GuideIndex& GuideWindow::Guide() {
    // The function-local static builds the index only on the first call. A page that cannot be
    // opened is skipped, so the index holds only the readable .html files.
    static const GuideIndex guide = [] {
        InitGuideResource();
        std::vector<GuideIndex::Page> pages;
        const QDir folder(QString::fromLatin1(kResourceFolder));
        for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) continue;
            pages.emplace_back(name.toStdString(), file.readAll().toStdString());
        }
        return GuideIndex(std::move(pages));
    }();
    return guide;
}

GuideWindow* GuideWindow::Latest() {
    return LatestWindow().data();
}

// Owner choice: the running modal dialog if there is one, else the window of `from`. The owner is
// reused if it is itself a guide window, or if it has a guide window as a direct child. With no
// owner at all, the window opened last is reused. Only when none of these turns up is a new window
// made, as a child of the owner, so it is deleted along with that owner.
GuideWindow* GuideWindow::Open(QWidget* from, const std::string& anchor) {
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr && from != nullptr) owner = from->window();
    auto* window = qobject_cast<GuideWindow*>(owner);
    if (window == nullptr && owner != nullptr)
        window = owner->findChild<GuideWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr && owner == nullptr) window = Latest();
    if (window == nullptr) {
        window = new GuideWindow(owner);
        // Placed by hand: a window manager centres it on its owner even where that puts part
        // of it below the screen's edge.
        QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const auto [corner, size] =
                PlaceInside(window->size(), owner != nullptr ? owner->frameGeometry() : QRect(),
                            screen->availableGeometry());
            window->resize(size);
            window->move(corner);
        }
    }
    window->ShowSection(anchor);
    window->show();
    window->raise();
    window->activateWindow();
    // This is recorded for a reused window too, so Latest names the window raised last, not the
    // one made last.
    LatestWindow() = window;
    return window;
}

// Worked example: size 960x680, no owner, and an available area of (0,0) 1280x720. Width stays
// 960, and height becomes min(680, 720-32-16) = 672. The frame is then 976 by 712, and the area's
// centre is (639,359). That gives x = clamp(151, 0, 304) = 151 and y = clamp(3, 0, 8) = 3.
std::pair<QPoint, QSize> GuideWindow::PlaceInside(QSize size, const QRect& over, const QRect& available) {
    // Room for the border and title bar a window manager adds around the inside.
    constexpr int kBorder = 8;
    constexpr int kTitleBar = 32;
    // The std::max(1, ...) keeps the size positive on an area smaller than the border and title
    // bar.
    const int width = std::max(1, std::min(size.width(), available.width() - 2 * kBorder));
    const int height = std::max(1, std::min(size.height(), available.height() - kTitleBar - 2 * kBorder));
    const int frameWidth = width + 2 * kBorder;
    const int frameHeight = height + kTitleBar + kBorder;
    const QPoint centre = over.isEmpty() ? available.center() : over.center();
    // The std::max in the upper bound keeps it no lower than the lower bound, which std::clamp
    // requires. When the frame is wider or taller than the area, this pins the frame to the area's
    // left or top edge.
    const int x = std::clamp(centre.x() - frameWidth / 2, available.left(),
                             std::max(available.left(), available.left() + available.width() - frameWidth));
    const int y = std::clamp(centre.y() - frameHeight / 2, available.top(),
                             std::max(available.top(), available.top() + available.height() - frameHeight));
    return {QPoint(x, y), QSize(width, height)};
}

GuideWindow::GuideWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Deleting on close frees the window and clears the QPointer behind Latest.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("guideWindow"));
    setWindowTitle(QStringLiteral("User's Guide"));
    resize(960, 680);

    m_back = Button(this, QStringLiteral("Back"), QStyle::SP_ArrowBack, "back",
                    QStringLiteral("Goes back to the section shown before (Alt+Left)."));
    m_forward = Button(this, QStringLiteral("Forward"), QStyle::SP_ArrowForward, "forward",
                       QStringLiteral("Goes forward again to the section you came back from (Alt+Right)."));
    m_home = Button(this, QStringLiteral("Contents"), QStyle::SP_DirHomeIcon, "home",
                    QStringLiteral("Shows the guide's first page with its table of contents."));
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    // Both buttons start disabled. The browser's backwardAvailable and forwardAvailable signals
    // then switch them as its history changes.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    m_contents->setWhatsThis(QStringLiteral("The guide's chapters and sections: click one to read it."));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setWhatsThis(
        QStringLiteral("The section of the guide you are reading; links lead to others."));

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_home);
    buttons->addStretch();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    // The browser has no source yet at this point; Open fills it by calling ShowSection.
    BuildContents();
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // An empty anchor makes ShowSection load the guide's start page.
    connect(m_home, &QToolButton::clicked, this, [this] { ShowSection({}); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &GuideWindow::FollowSource);
    connect(m_contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        m_browser->setSource(PageUrl(item->data(0, kPageRole).toString().toStdString(),
                                     item->data(0, kAnchorRole).toString().toStdString()));
    });
    ContextHelp::Set(this, "help-window");
}

// Worked example with section levels 1, 2, 3, 2, 1. The first section goes to the top level and
// the 2 goes under it. The 3 goes under that 2, and the next 2 finds the first 1 as its parent.
// Setting each level erases the deeper ones, so the last 1 goes to the top level again. A heading
// whose higher levels are all absent also goes to the top level.
void GuideWindow::BuildContents() {
    // Each heading hangs under the nearest heading of a higher level before it.
    std::map<int, QTreeWidgetItem*> parents;
    for (const GuideSection& section : Guide().Sections()) {
        QTreeWidgetItem* parent = nullptr;
        for (int level = section.level - 1; level >= 1 && parent == nullptr; --level)
            if (parents.contains(level)) parent = parents[level];
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, QString::fromStdString(section.title));
        item->setData(0, kPageRole, QString::fromStdString(section.page));
        item->setData(0, kAnchorRole, QString::fromStdString(section.anchor));
        parents[section.level] = item;
        for (int deeper = section.level + 1; deeper <= 3; ++deeper)
            parents.erase(deeper);
    }
    // Only the top-level items are expanded, so chapters show their sections and deeper headings
    // stay folded.
    for (int i = 0; i < m_contents->topLevelItemCount(); ++i)
        m_contents->topLevelItem(i)->setExpanded(true);
}

void GuideWindow::ShowSection(const std::string& anchor) {
    const GuideIndex& guide = Guide();
    // PageOf gives nothing for an anchor the index lacks, so an unknown anchor falls back to the
    // start page without a fragment.
    const std::optional<std::string> page = anchor.empty() ? std::nullopt : guide.PageOf(anchor);
    const QUrl url = page ? PageUrl(*page, anchor) : PageUrl(guide.StartPage());
    // The same address again would not scroll back to its anchor.
    if (m_browser->source() == url)
        m_browser->scrollToAnchor(url.fragment());
    else
        m_browser->setSource(url);
}

// This returns the last part of the source's path, e.g. "dialogs.html", and an empty string before
// any page is shown.
std::string GuideWindow::CurrentPage() const {
    return m_browser->source().fileName().toStdString();
}

std::string GuideWindow::CurrentAnchor() const {
    return m_browser->source().fragment().toStdString();
}

// The chosen entry is the item matching both page and anchor, else the first item of that page.
// With no item of that page, best stays null and the selection is cleared. Example: "dialogs.html"
// without a fragment picks that page's item whose anchor is empty, if one exists.
void GuideWindow::FollowSource(const QUrl& url) {
    const QString page = url.fileName();
    const QString anchor = url.fragment();
    QTreeWidgetItem* best = nullptr;
    for (QTreeWidgetItemIterator it(m_contents); *it != nullptr; ++it) {
        if ((*it)->data(0, kPageRole).toString() != page) continue;
        if (best == nullptr) best = *it;
        if ((*it)->data(0, kAnchorRole).toString() == anchor) {
            best = *it;
            break;
        }
    }
    const QSignalBlocker blocker(m_contents);
    m_contents->setCurrentItem(best);
    if (best != nullptr) m_contents->scrollToItem(best);
}

} // namespace TavHelp
