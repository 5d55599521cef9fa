// The input boxes typed into as a user types (their filters themselves are tested headless),
// and the constant-value tips of the id box and the constants list.

#include "workbench/model/CConstArray.hpp"
#include "workbench/ui/CCommaIntEdit.hpp"
#include "workbench/ui/CContentsList.hpp"
#include "workbench/ui/CFloaterEdit.hpp"
#include "workbench/ui/CHelpWnd.hpp"
#include "workbench/ui/CListSetEdit.hpp"
#include "workbench/ui/CMyEdit.hpp"
#include "workbench/ui/CNameEdit.hpp"
#include "workbench/ui/CPopupEdit.hpp"
#include "workbench/ui/CPopupTip.hpp"
#include "workbench/ui/CSpecialEdit.hpp"
#include "workbench/views/KeyFilters.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace TavWorkbench;
using namespace TavWorkbench::Ui;

namespace {

// Shows the box, then sends each character as its own key click and returns the whole text, so a
// second call on the same box adds to what is already there.
QString Typed(QLineEdit& edit, const QString& keys) {
    edit.show();
    QTest::keyClicks(&edit, keys);
    return edit.text();
}

// Sends a move with no button held straight to the target and waits for it to be handled, so the
// hover code has placed or removed its tip before the next check reads it.
void MoveMouse(QWidget* target, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

TEST(InputControls, IdBoxesKeepWhatIsTypedAndNameWhatTheRuleTakesOut) {
    // The dialog's OK removes what the rule does not allow, and says so: the box must not drop it
    // unnoticed first.
    CNameEdit name;
    // The space stays in the text; only the note names it, in the words NameNote gives.
    EXPECT_EQ(Typed(name, "my var_1"), "my var_1");
    EXPECT_EQ(name.CharacterNote().toStdString(), NameNote(U' '));
    CSpecialEdit special;
    EXPECT_EQ(Typed(special, "a,b"), "a,b");
    EXPECT_EQ(special.CharacterNote().toStdString(), NameNote(U','));
    CSpecialEdit list;
    // Once commas are allowed, the same typing raises no note at all.
    list.SetAllowComma(true);
    EXPECT_EQ(Typed(list, "a,b"), "a,b");
    EXPECT_TRUE(list.CharacterNote().isEmpty());
}

TEST(InputControls, IntegerBoxesKeepWhatIsTypedAndSayWhatOKWillRefuse) {
    // "12x" must not become 12 unnoticed: the box keeps it, says so, and OK names the box.
    CMyEdit integer;
    EXPECT_EQ(Typed(integer, "12"), "12");
    EXPECT_TRUE(integer.CharacterNote().isEmpty());
    // Typed adds to the "12" already there, so the box holds "12x" and the note names the x.
    EXPECT_EQ(Typed(integer, "x"), "12x");
    EXPECT_EQ(integer.CharacterNote().toStdString(), WholeNumberNote(U'x'));
    CMyEdit twoSigns;
    // The first minus is a valid sign; the note names the second one.
    EXPECT_EQ(Typed(twoSigns, "-1-2"), "-1-2");
    EXPECT_EQ(twoSigns.CharacterNote().toStdString(), WholeNumberNote(U'-'));
}

TEST(InputControls, BoxesKeepOnlyWhatTheyAccept) {
    CFloaterEdit real;
    // Traced: '-', '1', '.' and '2' are kept, the second '.' is dropped, '3' is kept, and the
    // trailing '-' is dropped, leaving "-1.23".
    EXPECT_EQ(Typed(real, "-1.2.3-"), "-1.23");
    CListSetEdit list;
    list.SetBrackets(1);
    // With SetBrackets(1) the square brackets are kept and the braces are dropped.
    EXPECT_EQ(Typed(list, "[1,2]{3}"), "[1,2]3");
}

TEST(InputControls, DimensionBoxTurnsSeparatorsIntoCommasAndBackspaceDeletes) {
    CCommaIntEdit dimensions;
    // The space and the semicolon each become a comma.
    EXPECT_EQ(Typed(dimensions, "3 4;5"), "3,4,5");
    // Each backspace removes one character: first the 5, then the comma before it.
    QTest::keyClick(&dimensions, Qt::Key_Backspace);
    EXPECT_EQ(dimensions.text(), "3,4,");
    QTest::keyClick(&dimensions, Qt::Key_Backspace);
    EXPECT_EQ(dimensions.text(), "3,4");
}

TEST(InputControls, IdBoxShowsTheConstantsValue) {
    CConstArray constants;
    constants.Add(std::make_unique<CConstant>("N", 8));
    CPopupEdit edit;
    edit.SetConstants(&constants);
    edit.resize(120, 24);
    edit.show();
    edit.setText("q");
    // "q" names no constant, so hovering shows nothing.
    MoveMouse(&edit, QPoint(10, 10));
    EXPECT_EQ(edit.Tip(), nullptr) << "an id that names no constant shows nothing";
    // The lowercase "n" still finds the constant "N".
    edit.setText("n");
    MoveMouse(&edit, QPoint(10, 10));
    ASSERT_NE(edit.Tip(), nullptr);
    EXPECT_EQ(edit.Tip()->Text(), "Current Value = 8");
    EXPECT_EQ(edit.Tip()->GetShape(), CPopupTip::RoundedRectangle);
    // x = 500 lies outside the 120-pixel-wide box, so the tip goes away.
    MoveMouse(&edit, QPoint(500, 10));
    EXPECT_EQ(edit.Tip(), nullptr);
}

TEST(InputControls, ConstantsListShowsAndHidesTips) {
    CConstArray constants;
    constants.Add(std::make_unique<CConstant>("N", 8));
    constants.Add(std::make_unique<CConstant>("S", "1,2", CConstant::Type::Set));
    CContentsList list;
    list.SetConstants(&constants);
    list.AddConstantItem("N", 0);
    list.AddConstantItem("S", 1);
    list.resize(150, 200);
    list.show();
    // The point is in viewport coordinates, because the list reads its mouse events on the
    // viewport.
    const QPoint second = list.visualItemRect(list.item(1)).center();
    MoveMouse(list.viewport(), second);
    ASSERT_NE(list.Tip(), nullptr);
    EXPECT_EQ(list.TipRow(), 1);
    EXPECT_EQ(list.Tip()->Text(), "Current Value = 1,2");
    EXPECT_FALSE(list.Tip()->IsHighlighted());
    // Clicking the row under the tip highlights the tip instead of hiding it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    ASSERT_NE(list.Tip(), nullptr);
    EXPECT_TRUE(list.Tip()->IsHighlighted());
    // Below the last item: no tip.
    MoveMouse(list.viewport(), QPoint(10, 190));
    EXPECT_EQ(list.Tip(), nullptr);
    EXPECT_EQ(list.TipRow(), -1);
}

TEST(InputControls, TipsStayOnTheScreen) {
    // The tip at x = 100, 50 wide, fits on a 1280-wide screen and stays put. At x = 1250 it would
    // end at 1300, so it is moved left to 1280 - 50 - 6 = 1224.
    EXPECT_EQ(CPopupTip::PlaceX(100, 50, 1280), 100);
    EXPECT_EQ(CPopupTip::PlaceX(1250, 50, 1280), 1280 - 50 - 6);
    CPopupTip tip(nullptr);
    tip.SetText("Current Value = 1");
    ASSERT_TRUE(tip.ShowAt(10, 10, 7));
    // A tip shown this way is a plain rectangle, while the id box's tip is rounded.
    EXPECT_EQ(tip.GetShape(), CPopupTip::Rectangle);
    // A help note keeps its width and grows downwards with its text.
    const QRect one = CHelpWnd::LayoutFor("short", HelpFont(), 5, 5);
    // Eighty words wrap onto many lines at the fixed width, so the note grows taller than three
    // minimum heights.
    const QRect many = CHelpWnd::LayoutFor(QString("word ").repeated(80), HelpFont(), 5, 5);
    EXPECT_EQ(one.width(), CHelpWnd::kWidth);
    EXPECT_EQ(one.height(), CHelpWnd::kMinHeight);
    EXPECT_EQ(many.width(), CHelpWnd::kWidth);
    EXPECT_GT(many.height(), 3 * CHelpWnd::kMinHeight);
}
