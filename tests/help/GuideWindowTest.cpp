// The help window over the built-in guide, offscreen: it opens at a section or at the start,
// its contents list every section and follows the page shown, and Back, Forward and Contents
// retrace the sections read.

#include "help/GuideWindow.hpp"

#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

using TavHelp::GuideWindow;

namespace {

std::string Shown(const GuideWindow& window) {
    return window.CurrentPage() + "#" + window.CurrentAnchor();
}

QToolButton* Button(GuideWindow& window, const char* name) {
    return window.findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

TEST(GuideWindow, OpensAtASectionOrAtTheStartAndListsEverySection) {
    GuideWindow window;
    window.ShowSection("melvane");
    EXPECT_EQ(Shown(window), "external.html#melvane");
    EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("Melvane")));
    window.ShowSection("no-such-section");
    EXPECT_EQ(Shown(window), "index.html#");
    window.ShowSection({});
    EXPECT_EQ(Shown(window), "index.html#");

    int items = 0;
    for (QTreeWidgetItemIterator it(window.Contents()); *it != nullptr; ++it)
        ++items;
    EXPECT_EQ(items, static_cast<int>(GuideWindow::Guide().Sections().size()));
    EXPECT_EQ(window.Contents()->topLevelItemCount(), static_cast<int>(GuideWindow::Guide().Pages().size()));
}

TEST(GuideWindow, TheContentsLeadToASectionAndFollowThePageShown) {
    GuideWindow window;
    window.show();
    QTreeWidgetItem* target = nullptr;
    for (QTreeWidgetItemIterator it(window.Contents()); *it != nullptr; ++it)
        if ((*it)->text(0) == QStringLiteral("Guided local search (GLS)")) target = *it;
    ASSERT_NE(target, nullptr);
    window.Contents()->scrollToItem(target);
    QTest::mouseClick(window.Contents()->viewport(), Qt::LeftButton, {},
                      window.Contents()->visualItemRect(target).center());
    EXPECT_EQ(Shown(window), "solvers.html#gls-solver");

    window.ShowSection("template-queens");
    ASSERT_NE(window.Contents()->currentItem(), nullptr);
    EXPECT_EQ(window.Contents()->currentItem()->text(0), QStringLiteral("N Queens"));
}

TEST(GuideWindow, BackForwardAndContentsRetraceTheSectionsRead) {
    GuideWindow window;
    window.show();
    QToolButton* back = Button(window, "back");
    QToolButton* forward = Button(window, "forward");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(back->isEnabled());
    window.ShowSection("integer-domain");
    window.ShowSection("gls-parameters");
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(Shown(window), "dialogs.html#integer-domain");
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(Shown(window), "solvers.html#gls-parameters");
    QTest::mouseClick(Button(window, "home"), Qt::LeftButton);
    EXPECT_EQ(Shown(window), "index.html#");
    // A link within the page is followed like a click on it.
    window.Browser()->setSource(QUrl(QStringLiteral("qrc:/guide/workbench.html#menu-tools")));
    EXPECT_EQ(window.Contents()->currentItem()->text(0), QStringLiteral("Tools"));
}

TEST(GuideWindow, OneWindowPerOwnerAndOwnedByTheModalDialogWhileOneRuns) {
    QWidget owner;
    owner.show();
    GuideWindow* first = GuideWindow::Open(&owner, "menu-file");
    GuideWindow* again = GuideWindow::Open(&owner, "menu-edit");
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->parentWidget(), &owner);
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(Shown(*first), "workbench.html#menu-edit");
    EXPECT_EQ(GuideWindow::Latest(), first);

    // A modal dialog blocks every other window: the guide opened meanwhile is the dialog's.
    QDialog modal(&owner);
    modal.setModal(true);
    modal.show();
    GuideWindow* fromDialog = GuideWindow::Open(&owner, "menu-view");
    EXPECT_NE(fromDialog, first);
    EXPECT_EQ(fromDialog->parentWidget(), &modal);
    modal.hide();

    first->close();
    fromDialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GuideWindow::Latest(), nullptr);
}

// A new help window lies inside the screen's free area, smaller where it must be, whatever its
// owner's place: a 1000-pixel-high screen with the owner low on it, and a small screen.
TEST(GuideWindow, OpensInsideTheAvailableScreen) {
    struct Case {
        const char* name;
        QRect owner;
        QRect available;
    };
    const Case cases[] = {
        {"owner low on a 1000-pixel screen", QRect(100, 500, 800, 480), QRect(0, 0, 1600, 1000)},
        {"owner near the right edge", QRect(1400, 100, 600, 400), QRect(0, 0, 1600, 1000)},
        {"a screen smaller than the window", QRect(0, 0, 300, 200), QRect(0, 24, 800, 576)},
        {"no owner", QRect(), QRect(0, 0, 1280, 800)},
    };
    for (const Case& c : cases) {
        const auto [corner, size] = GuideWindow::PlaceInside(QSize(960, 680), c.owner, c.available);
        // The frame: the inside with a border and a title bar around it.
        const QRect frame(corner, QSize(size.width() + 16, size.height() + 40));
        EXPECT_TRUE(c.available.contains(frame)) << c.name;
        EXPECT_LE(size.width(), 960) << c.name;
        EXPECT_GT(size.height(), 100) << c.name;
    }
    // Where it fits it keeps its size, centred on its owner.
    const auto [corner, size] =
        GuideWindow::PlaceInside(QSize(960, 680), QRect(300, 100, 1000, 800), QRect(0, 0, 1600, 1000));
    EXPECT_EQ(size, QSize(960, 680));
    // (QRect's centre rounds down.)
    EXPECT_LE((corner + QPoint(488, 360) - QPoint(800, 500)).manhattanLength(), 2);

    // The road the program takes: the window opened from a widget is placed so.
    QWidget owner;
    owner.setGeometry(QRect(QPoint(0, 0), owner.screen()->availableGeometry().size()));
    owner.show();
    GuideWindow* opened = GuideWindow::Open(&owner);
    ASSERT_NE(opened, nullptr);
    const QRect available = owner.screen()->availableGeometry();
    EXPECT_LE(opened->height() + 40, available.height());
    EXPECT_LE(opened->width() + 16, available.width());
    EXPECT_TRUE(available.contains(QRect(opened->pos(), opened->size())));
    delete opened;
}
