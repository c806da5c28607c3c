// The presenters over narrow and wide windows: what opens, what closes them (their content, the
// barrier, Escape, the close button) and what a result-returning one gives back.

#include "core/common/builders/v_builders.h"
#include "core/common/builders/v_dialog_builder.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/presenter_panel.h"
#include "core/common/modals/v_alert_dialog.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/modals/v_show_popup.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_button.h"
#include "core/responsive/design_scale.h"
#include "core/theme/tokens.h"

#include "async.h"
#include "themed_window.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The tests open a presenter over a themed window, fetch its overlay with top() and drive it by
// mouse or key. Most presenter calls return a pending result, which is kept in a variable while
// the overlay is worked and moved into await() once something has closed it. That result is a
// std::any, filled when the content closes the overlay with a value and empty after a dismissal.
// The loading dialog differs: it returns the overlay itself, for its caller to close. Of the two
// sizes, the wide one yields dialogs and the narrow one sheets along the bottom edge.
constexpr QSize kWide(1200, 900);
constexpr QSize kNarrow(700, 800);

QWidget* sampleContent(const QString& text = QStringLiteral("Choose a citation style"))
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new VLabel(text, textTheme().bodyLarge));
    // The overlay is looked up when the button is pressed, not when the content is built, because
    // the content is made first and only then handed to a presenter.
    auto* choose = new VTextButton(QStringLiteral("APA"), [content] {
        // The value travels as a std::any holding a QString. Tests have to cast to exactly that
        // type, as std::any_cast throws for any other.
        PresenterOverlay::of(content)->close(QStringLiteral("apa"));
    });
    choose->setObjectName(QStringLiteral("choose"));
    layout->addWidget(choose);
    return content;
}

// The newest overlay over the window, settled.
PresenterOverlay* top(QWidget& window)
{
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    if (open.isEmpty()) {
        return nullptr;
    }
    // Settled before it is returned, since callers read the panel's geometry and press at fixed
    // points right away.
    open.back()->settle();
    return open.back();
}

// The point is in the overlay's top left corner, which both a centred dialog and a sheet along the
// bottom leave free. A panel covering the whole window would receive the press itself, so this
// helper does not suit one.
void pressOutside(PresenterOverlay* overlay)
{
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
}

TEST(AlertDialog, ItsBoxFollowsTheWindow)
{
    struct Row {
        QSize window;
        int maxWidth;
        int maxHeight;
    };
    // The height limit is 0.8 of the window's in these rows: 864 of 1080, 480 of 600, 720 of 900.
    // The width limit is no single share: 600 of 1920, 400 of 800, 480 of 1200.
    for (const Row& row : {Row{{1920, 1080}, 600, 864}, Row{{800, 600}, 400, 480}, Row{{1200, 900}, 480, 720}}) {
        ThemedWindow window(Brightness::light, QStringLiteral("en"), row.window);
        EXPECT_EQ(getMaxWidth(&window), row.maxWidth);
        EXPECT_EQ(getMaxHeight(&window), row.maxHeight);
    }
    EXPECT_EQ(getDefaultPadding(), QMargins(24, 24, 24, 24));
}

TEST(AlertDialog, StaysOverPressesOutsideAndEscapeUnlessDismissible)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
    ASSERT_TRUE(window.showReady());
    auto shown = vShowAlertDialog(sampleContent(), &window);
    PresenterOverlay* overlay = top(window);
    ASSERT_NE(overlay, nullptr);
    // For a 1200 pixel window the content may be 480 wide, and the default padding adds 24 on
    // either side, which makes 48.
    EXPECT_LE(overlay->panel()->width(), 480 + 48);
    pressOutside(overlay);
    QTest::keyClick(overlay, Qt::Key_Escape);
    // Checked once after both attempts: the overlay is still there, so neither the press nor the
    // key closed it.
    EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);

    QTest::mouseClick(overlay->findChild<VTextButton*>("choose"), Qt::LeftButton);
    EXPECT_EQ(std::any_cast<QString>(await(std::move(shown))), "apa");
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());

    // The same presses now close it. Dismissal carries no value, so the awaited result is empty,
    // which tells it apart from a choice.
    auto dismissible = vShowAlertDialog(sampleContent(), &window, {.barrierDismissible = true});
    pressOutside(top(window));
    EXPECT_FALSE(await(std::move(dismissible)).has_value());
    auto escaped = vShowAlertDialog(sampleContent(), &window, {.barrierDismissible = true});
    QTest::keyClick(top(window), Qt::Key_Escape);
    EXPECT_FALSE(await(std::move(escaped)).has_value());
}

TEST(AdaptiveSheet, IsADialogWithACloseButtonOnWideWindowsAndASheetOnNarrowOnes)
{
    for (const QSize size : {kWide, kNarrow}) {
        for (const bool mobile : {false, true}) {
            // Of the four combinations only the wide window without the mobile option gives a
            // dialog; asking for mobile forces the sheet even at 1200 pixels.
            const bool dialog = size == kWide && !mobile;
            SCOPED_TRACE(testing::Message() << size.width() << (mobile ? " mobile" : ""));
            ThemedWindow window(Brightness::light, QStringLiteral("en"), size);
            ASSERT_TRUE(window.showReady());
            auto shown = showAdaptiveBottomSheet([] { return sampleContent(); }, &window, {.mobile = mobile});
            PresenterOverlay* overlay = top(window);
            ASSERT_NE(overlay, nullptr);
            const QRect panel = overlay->panel()->geometry();
            auto* close = overlay->findChild<QWidget*>("sheetClose");
            // The close button belongs to the dialog form only, so its presence must match the
            // form exactly.
            EXPECT_EQ(close != nullptr, dialog);
            if (dialog) {
                EXPECT_LE(panel.width(), 500);
                EXPECT_EQ(panel.center().x(), overlay->rect().center().x());
                // QRect::bottom() is top + height - 1, so a panel resting on the lower edge would
                // end at height - 1. Ending above that shows it is not a sheet.
                EXPECT_LT(panel.bottom(), overlay->height() - 1) << "centred, not along the bottom";
                QTest::mouseClick(close, Qt::LeftButton);
                EXPECT_FALSE(await(std::move(shown)).has_value());
            } else {
                EXPECT_EQ(panel.width(), overlay->width());
                // The sheet touches the lower edge: in the 800 pixel high window its last row is
                // 799.
                EXPECT_EQ(panel.bottom(), overlay->height() - 1);
                QTest::mouseClick(overlay->findChild<VTextButton*>("choose"), Qt::LeftButton);
                EXPECT_EQ(std::any_cast<QString>(await(std::move(shown))), "apa");
            }
        }
    }
}

TEST(Popup, OpensAboveItsOpenerOrUnderItWithoutRoomAndKeepsOffTheWindowsEdges)
{
    struct Row {
        const char* where;
        QRect opener;
        bool above;
    };
    // With content 200 high, an opener at y 850 leaves ample room above, while one at y 10 leaves
    // none and sends the popup below. The openers at x 1150 and x 0 stand so near a side edge that
    // a popup 300 wide centred on them would run out of the window.
    const Row rows[] = {{"bottom right corner", QRect(1150, 850, 40, 40), true},
                        {"bottom left corner", QRect(0, 850, 40, 40), true},
                        {"top right corner", QRect(1150, 10, 40, 40), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
        ASSERT_TRUE(window.showReady());
        auto* opener = new QWidget(&window);
        opener->setGeometry(row.opener);
        // A child added to a window that is already visible starts hidden, so it has to be shown
        // by hand.
        opener->show();
        auto* content = sampleContent();
        // A fixed size makes the room needed above the opener the same on every platform, whatever
        // the fonts measure.
        content->setFixedSize(300, 200);
        auto shown = vShowPopup(content, opener);
        PresenterOverlay* overlay = top(window);
        ASSERT_NE(overlay, nullptr);
        const QRect panel = overlay->panel()->geometry();
        const int margin = int(tokens::spaceSm);
        // The overlay's area, shrunk by the small spacing on all sides, must hold the whole panel:
        // touching the edge is already too close.
        EXPECT_TRUE(overlay->rect().marginsRemoved(QMargins(margin, margin, margin, margin)).contains(panel)) << panel.x() << "," << panel.y();
        // Together the two checks demand exactly one side and no vertical overlap, so the popup
        // never covers its opener.
        EXPECT_EQ(panel.bottom() < row.opener.top(), row.above);
        EXPECT_EQ(panel.top() > row.opener.bottom(), !row.above);
        QTest::keyClick(overlay, Qt::Key_Escape);
        EXPECT_FALSE(await(std::move(shown)).has_value());
    }
}

TEST(AdaptiveSheet, ClosesOnAPressOutsideOrEscapeWhileDismissible)
{
    for (const QSize size : {kWide, kNarrow}) {
        ThemedWindow window(Brightness::light, QStringLiteral("en"), size);
        ASSERT_TRUE(window.showReady());
        // No options are given, so this pins the default: an adaptive sheet can be dismissed, in
        // its dialog form as well as in its sheet form.
        auto pressed = showAdaptiveBottomSheet([] { return sampleContent(); }, &window);
        pressOutside(top(window));
        EXPECT_FALSE(await(std::move(pressed)).has_value());
        auto escaped = showAdaptiveBottomSheet([] { return sampleContent(); }, &window);
        QTest::keyClick(top(window), Qt::Key_Escape);
        EXPECT_FALSE(await(std::move(escaped)).has_value());
        EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    }
}

// A press on the sheet's text dragged down: the sheet follows; let go short of half its height it
// settles back, past it the sheet closes. A press on its button stays the button's. On a wide
// window the dialog does not move.
TEST(AdaptiveSheet, WithDragEnabledASheetDraggedDownPastHalfItsHeightCloses)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kNarrow);
    ASSERT_TRUE(window.showReady());
    auto shown = showAdaptiveBottomSheet([] { return sampleContent(); }, &window, {.enableDrag = true});
    PresenterOverlay* overlay = top(window);
    ASSERT_NE(overlay, nullptr);
    QWidget* panel = overlay->panel();
    // The label serves as the grip because the content's button keeps presses for itself.
    auto* text = panel->findChild<VLabel*>();
    const QRect rest = panel->geometry();
    const QPoint grip = text->rect().center();
    // Positions are local to the label, and the label moves with the sheet. One move per press
    // therefore measures from the resting place; a second would count from wherever the label had
    // got to.
    const auto dragTo = [&](int down) { QTest::mouseMove(text, grip + QPoint(0, down)); };

    QTest::mousePress(text, Qt::LeftButton, {}, grip);
    dragTo(rest.height() / 4);
    EXPECT_EQ(panel->y(), rest.y() + rest.height() / 4) << "the sheet follows the press";
    QTest::mouseRelease(text, Qt::LeftButton, {}, grip + QPoint(0, rest.height() / 4));
    // The way back is not instant, so the test waits for the exact resting geometry instead of
    // reading it at once.
    ASSERT_TRUE(waitUntil([&] { return panel->geometry() == rest; })) << "short of half: back in its place";
    EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);

    QTest::mousePress(text, Qt::LeftButton, {}, grip);
    // Two thirds is past the half that decides: a sheet 300 high is dragged by 200, where 150 is
    // the limit.
    dragTo(rest.height() * 2 / 3);
    QTest::mouseRelease(text, Qt::LeftButton, {}, grip + QPoint(0, rest.height() * 2 / 3));
    EXPECT_FALSE(await(std::move(shown)).has_value()) << "closed without a result";
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());

    // Without enableDrag the sheet stays put.
    auto fixed = showAdaptiveBottomSheet([] { return sampleContent(); }, &window);
    overlay = top(window);
    text = overlay->panel()->findChild<VLabel*>();
    const QRect still = overlay->panel()->geometry();
    QTest::mousePress(text, Qt::LeftButton, {}, grip);
    // Dragged by its whole height, far past the point where a draggable sheet would close, so
    // staying put cannot be a matter of distance.
    QTest::mouseMove(text, grip + QPoint(0, still.height()));
    QTest::mouseRelease(text, Qt::LeftButton, {}, grip + QPoint(0, still.height()));
    EXPECT_EQ(overlay->panel()->geometry(), still);
    // The button still answers after the ignored drag, and its value still reaches the caller.
    QTest::mouseClick(overlay->findChild<VTextButton*>("choose"), Qt::LeftButton);
    EXPECT_EQ(std::any_cast<QString>(await(std::move(fixed))), "apa");

    // On a wide window it is a dialog, and a drag does not move it.
    window.resize(kWide);
    // Lets the new size take effect before the next call, which picks dialog or sheet by the
    // window's width.
    QCoreApplication::processEvents();
    auto dialog = showAdaptiveBottomSheet([] { return sampleContent(); }, &window, {.enableDrag = true});
    overlay = top(window);
    text = overlay->panel()->findChild<VLabel*>();
    const QRect centred = overlay->panel()->geometry();
    const QPoint middle = text->rect().center();
    QTest::mousePress(text, Qt::LeftButton, {}, middle);
    QTest::mouseMove(text, middle + QPoint(0, 300));
    QTest::mouseRelease(text, Qt::LeftButton, {}, middle + QPoint(0, 300));
    EXPECT_EQ(overlay->panel()->geometry(), centred);
    // A dialog must neither move nor close, even though dragging is enabled for the call.
    EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);
    QTest::mouseClick(overlay->findChild<QWidget*>("sheetClose"), Qt::LeftButton);
    EXPECT_FALSE(await(std::move(dialog)).has_value());
}

// The sheet's first control takes the keyboard; its ring shows only when the sheet was opened from
// the keyboard, not after a click.
TEST(AdaptiveSheet, ItsFirstControlShowsItsRingOnlyWhenOpenedFromTheKeyboard)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kNarrow);
    auto* opener = window.add(new VTextButton(QStringLiteral("Open"), [] {}));
    ASSERT_TRUE(window.showReady());
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "opened from a key" : "opened after a click");
        if (byKey) {
            // Shift alone triggers nothing on the button but still makes the keyboard the last
            // input used, which is what the ring depends on.
            QTest::keyClick(opener, Qt::Key_Shift);
        } else {
            // The button's action is empty, so the click only makes the mouse the last input; the
            // sheet is opened by the same call in both passes.
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        auto shown = showAdaptiveBottomSheet([] { return sampleContent(); }, &window);
        PresenterOverlay* overlay = top(window);
        ASSERT_NE(overlay, nullptr);
        auto* choose = overlay->findChild<VTextButton*>("choose");
        ASSERT_TRUE(choose->hasFocus());
        // The ring is found by comparison: one picture with focus, one after the focus is cleared.
        // They differ only if focus was drawn, so equal pictures mean no ring, although the button
        // did have the focus.
        const QImage focused = choose->grab().toImage();
        choose->clearFocus();
        EXPECT_EQ(focused != choose->grab().toImage(), byKey);
        QTest::keyClick(overlay, Qt::Key_Escape);
        EXPECT_FALSE(await(std::move(shown)).has_value());
    }
}

TEST(ModalSheet, IsNotClosedByAPressOutsideOrEscapeButByItsCloseButton)
{
    ThemedWindow window(Brightness::dark, QStringLiteral("fr"), kWide);
    ASSERT_TRUE(window.showReady());
    // Opened with default options, which are stricter here than for the adaptive sheet: the press
    // outside and Escape must both leave it open.
    auto shown = vShowModalBottomSheet(sampleContent(), &window);
    PresenterOverlay* overlay = top(window);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->findChild<QWidget*>("sheetBody"), nullptr);
    pressOutside(overlay);
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);
    QTest::mouseClick(overlay->findChild<QWidget*>("sheetClose"), Qt::LeftButton);
    EXPECT_FALSE(await(std::move(shown)).has_value());
}

// A wide window's dialog keeps the theme's radius at every width; a sheet along the bottom edge is
// rounded at its top only, by design units.
TEST(ModalSheet, ADialogIsRoundedAllRoundAndASheetOnlyAtItsTop)
{
    struct Case {
        QSize window;
        qreal top;
        qreal bottom;
    };
    // The two wide rows differ in width but expect the same radius, which shows it does not grow
    // with the window. The narrow row computes its radius through designUnitFor and expects square
    // corners at the bottom.
    for (const Case& c : {Case{kWide, tokens::radiusLarge, tokens::radiusLarge},
                          Case{QSize(2560, 1440), tokens::radiusLarge, tokens::radiusLarge},
                          Case{kNarrow, 16 * designUnitFor(kNarrow.width()), 0}}) {
        SCOPED_TRACE(testing::Message() << c.window.width());
        ThemedWindow window(Brightness::light, QStringLiteral("en"), c.window);
        ASSERT_TRUE(window.showReady());
        auto shown = vShowModalBottomSheet(sampleContent(), &window);
        PresenterOverlay* overlay = top(window);
        ASSERT_NE(overlay, nullptr);
        auto* body = overlay->findChild<PresenterPanel*>("sheetBody");
        ASSERT_NE(body, nullptr);
        // Compared with floating-point tolerance, since the narrow row's radius is the product of
        // a scale and not a whole number by rule.
        EXPECT_DOUBLE_EQ(body->corners().topLeft, c.top);
        EXPECT_DOUBLE_EQ(body->corners().topRight, c.top);
        EXPECT_DOUBLE_EQ(body->corners().bottomLeft, c.bottom);
        EXPECT_DOUBLE_EQ(body->corners().bottomRight, c.bottom);
        // Closed from code without a value, so the awaited result is empty just as after a
        // dismissal.
        overlay->close();
        EXPECT_FALSE(await(std::move(shown)).has_value());
    }
}

TEST(ModalSheet, TakesItsShareOfTheHeightOnANarrowWindow)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kNarrow);
    ASSERT_TRUE(window.showReady());
    auto shown = vShowModalBottomSheet(sampleContent(), &window, {.heightFactor = 0.5, .padding = {16, 16, 16, 16}});
    PresenterOverlay* overlay = top(window);
    ASSERT_NE(overlay, nullptr);
    // Half of the 800 pixel window is 400. The factor sets the panel's full height, padding
    // included, whatever its content would need.
    EXPECT_EQ(overlay->panel()->height(), kNarrow.height() / 2);
    EXPECT_EQ(overlay->panel()->width(), kNarrow.width());
    overlay->close();
    EXPECT_FALSE(await(std::move(shown)).has_value());
}

TEST(FullScreenModal, CoversTheWindowAndItsPageFrameHasOneCloseActionAndNoBackArrow)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
    ASSERT_TRUE(window.showReady());
    auto plain = vFullScreenModal(&window, sampleContent());
    PresenterOverlay* overlay = top(window);
    ASSERT_NE(overlay, nullptr);
    // The panel fills the overlay, so there is no barrier left to press; Escape is the way out
    // tried here.
    EXPECT_EQ(overlay->panel()->geometry(), overlay->rect());
    QTest::keyClick(overlay, Qt::Key_Escape);
    EXPECT_FALSE(await(std::move(plain)).has_value());

    auto framed = vFullScreenModal(&window, sampleContent(), {.addlayout = true});
    overlay = top(window);
    // With addlayout the panel itself is the page frame, so the cast fails if the content was put
    // in without one.
    auto* page = qobject_cast<VLayout*>(overlay->panel());
    ASSERT_NE(page, nullptr);
    // Accepts a frame without a back button as well as one that keeps it hidden; either way only
    // the close action is on offer.
    EXPECT_FALSE(page->backButton() && page->backButton()->isVisible());
    QTest::mouseClick(overlay->findChild<QWidget*>("exitFullScreen"), Qt::LeftButton);
    EXPECT_FALSE(await(std::move(framed)).has_value());
}

TEST(LoadingDialog, StaysUntilItsCallerClosesIt)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        ThemedWindow window(Brightness::light, language, kNarrow);
        ASSERT_TRUE(window.showReady());
        // Returns the overlay and no pending result, as nobody answers a loading dialog. The
        // caller keeps the pointer and must close it when the work is done.
        PresenterOverlay* overlay = vLoadingDialog(&window, QStringLiteral("Uploading your document"));
        ASSERT_NE(overlay, nullptr);
        overlay->settle();
        QStringList texts;
        for (const VLabel* label : overlay->findChildren<VLabel*>()) {
            texts << label->text();
        }
        const QString wait = language == u"fr" ? QStringLiteral("Veuillez patienter…") : QStringLiteral("Please wait...");
        // The whole list is compared, so the order counts and an extra label would fail it. The
        // caller's message is shown as given in both languages; only the waiting line below it is
        // translated.
        EXPECT_EQ(texts, QStringList({"Uploading your document", wait}));
        pressOutside(overlay);
        QTest::keyClick(overlay, Qt::Key_Escape);
        EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);
        // Neither the press nor the key ended it, so this call is what removes it, and the overlay
        // is off the window's list as soon as the call returns.
        overlay->close();
        EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    }
}

TEST(Builders, TheFloatingButtonRunsItsActionAndTheListTileShowsItsRow)
{
    ThemedWindow window;
    int taps = 0;
    auto* button = window.add(buildFloatingButton(new VLabel(QStringLiteral("+"), textTheme().titleLarge),
                                                  [&taps] { ++taps; }, 56));
    auto* total = new VLabel(QStringLiteral("120.00 €"), textTheme().titleMedium);
    auto* tile = window.add(buildListTile(QStringLiteral("Total"), textTheme().bodyLarge, total));
    ASSERT_TRUE(window.showReady());
    // The size passed to the builder is the side of a square, unaffected by the layout it was
    // added to.
    EXPECT_EQ(button->size(), QSize(56, 56));
    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    // One tap from the mouse and one from the Space key: the button must work from the keyboard
    // too, and neither way may run the action twice.
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(tile->isAncestorOf(total));
    // Its left edge must lie beyond the middle: in a tile 400 wide, past 200.
    EXPECT_GT(total->geometry().left(), tile->width() / 2) << "the trailing view sits at the end";
}

} // namespace
} // namespace velmora::test
