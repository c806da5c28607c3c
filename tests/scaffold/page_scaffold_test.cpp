// The page scaffold: its variant by width, its app bar and its texts in the window's language, the
// end drawer, the back action and the leave confirmation, clicked and typed at as a person would.

#include "core/common/layout/v_blank_layout.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "features/settings/l10n/settings_texts.h"
#include "fixed_text.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The tests place a page frame in a themed window, or behind a router's root navigator, show it,
// then resize, click or type and read the result from the frame's accessors. Dialogs and the
// drawer are not children the page hands out: they are found as overlays open over the window and
// settled before they are inspected. Width picks the variant, so behaviour meant for both is run
// at one size below 800 and one above. The order is build, add, show, act, because visibility and
// geometry have no meaning before the window is shown.
QWidget* body(const QString& text = QStringLiteral("Your research points"))
{
    return new VLabel(text, textTheme().bodyLarge);
}

QWidget* badge()
{
    auto* flag = new VLabel(QStringLiteral("CM"), textTheme().labelSmall);
    flag->setObjectName(QStringLiteral("badge"));
    return flag;
}

// The window's table changes as the root view changes it: the new table, then one LanguageChange.
void switchLanguage(QWidget& window, const QString& language)
{
    AppLocalizations::provide(&window, lookupAppLocalizations(language));
    QEvent changed(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so callers can compare the new texts on their next
    // line without waiting.
    QCoreApplication::sendEvent(&window, &changed);
}

// The page must have an app bar, since it is dereferenced unchecked. A bar without a title gives a
// marker text, so a comparison fails readably where a null label would crash.
QString titleShown(const VLayout* page)
{
    const auto* title = page->appBar()->findChild<VLabel*>(QStringLiteral("title"));
    return title ? title->text() : QStringLiteral("(no title)");
}

class PageScaffold : public ::testing::Test {
protected:
    // The newest presenter over the window, settled.
    static PresenterOverlay* presented(QWidget* window)
    {
        // The list runs from oldest to newest, so the last entry is the one just opened. With
        // nothing open the result is null, which callers assert on before using it.
        const auto open = PresenterOverlay::openOver(window);
        if (open.isEmpty()) {
            return nullptr;
        }
        open.back()->settle();
        return open.back();
    }
};

TEST_F(PageScaffold, TheWideVariantStartsAtEightHundredAndTheBodyStaysAcrossTheSwap)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(800, 600));
    // Without margins the page is exactly as wide as the window, so 800 and 799 are the page's own
    // widths too and the test stands right on the boundary.
    window.column->setContentsMargins(0, 0, 0, 0);
    QWidget* content = body();
    auto* page = window.add(new VLayout(content, {.title = fixedText(QStringLiteral("Usage"))}));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(page->variant(), DeviceType::desktop);

    window.resize(799, 600);
    ASSERT_TRUE(waitUntil([&] { return page->variant() == DeviceType::mobile; }));
    // The swap must move the very same widget into the other variant. A rebuilt body would lose
    // whatever it held, such as typed text or a scroll position.
    EXPECT_EQ(page->body(), content);
    EXPECT_TRUE(content->isVisible());
    EXPECT_TRUE(page->isAncestorOf(content));
    window.resize(1400, 600);
    ASSERT_TRUE(waitUntil([&] { return page->variant() == DeviceType::desktop; }));
    EXPECT_TRUE(content->isVisible());
}

TEST_F(PageScaffold, TheTitleBadgeStandsAfterATitleOnly)
{
    for (const QString& title : {QString(), QStringLiteral("Settings")}) {
        ThemedWindow window;
        auto* page = window.add(new VLayout(body(), {.title = fixedText(title), .titleBadge = badge()}));
        ASSERT_TRUE(window.showReady());
        // One comparison of two booleans covers both passes: the empty title expects no badge,
        // "Settings" expects one.
        EXPECT_EQ(page->titleBadgeShown() != nullptr, !title.isEmpty()) << title.toStdString();
    }
}

// A page is made before the router places it in its window, so it first reads the English table; its
// app bar speaks the window's language once shown there, and follows every change after, in both
// variants and across a swap of variants.
TEST_F(PageScaffold, TheTitleAndTheBackArrowFollowTheWindowsLanguage)
{
    for (const QSize size : {QSize(600, 700), QSize(1200, 700)}) {
        ThemedWindow window(Brightness::light, QStringLiteral("fr"), size);
        // The title is passed as a function, not as a text, so the frame can ask for it again
        // after a change of language.
        auto* page = new VLayout(body(), {.title = &SettingsTexts::settingsTitle});
        EXPECT_EQ(titleShown(page), "Settings") << "made outside any window";
        window.add(page);
        ASSERT_TRUE(window.showReady());
        EXPECT_EQ(titleShown(page), "Paramètres");
        EXPECT_EQ(accessibleName(page->backButton()), "Retour");

        switchLanguage(window, QStringLiteral("en"));
        EXPECT_EQ(titleShown(page), "Settings");
        EXPECT_EQ(accessibleName(page->backButton()), "Back");

        // The other variant is made in the language of the moment.
        switchLanguage(window, QStringLiteral("fr"));
        // Remembered before the resize because the wait looks for a difference. The pass at 600
        // grows to 1200 and the pass at 1200 shrinks to 600, so the boundary at 800 is crossed in
        // both directions.
        const DeviceType before = page->variant();
        window.resize(size.width() < 800 ? 1200 : 600, size.height());
        ASSERT_TRUE(waitUntil([&] { return page->variant() != before; }));
        EXPECT_EQ(titleShown(page), "Paramètres");
    }
}

TEST_F(PageScaffold, HidingTheAppBarHidesOneGivenToo)
{
    ThemedWindow window;
    auto* own = new QWidget;
    // Both options are set against each other on purpose: hiding wins, and the bar handed in must
    // not turn up elsewhere in the window either.
    auto* page = window.add(new VLayout(body(), {.appBar = own, .hideAppBar = true}));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(page->appBar(), nullptr);
    EXPECT_FALSE(own->isVisible());

    auto* given = new QWidget;
    given->setObjectName(QStringLiteral("givenBar"));
    // With hiding left at its default, the given widget itself becomes the bar, not a copy or a
    // wrapper around it.
    auto* shown = window.add(new VLayout(body(), {.appBar = given}));
    EXPECT_EQ(shown->appBar(), given);
}

// A tab page untitled because its frame shows the title: no empty strip above its body, in either
// variant; a title, an action or a back arrow brings the bar.
TEST_F(PageScaffold, AnAppBarWithNothingToShowIsHidden)
{
    for (const QSize size : {QSize(600, 700), QSize(1200, 700)}) {
        ThemedWindow window(Brightness::light, QStringLiteral("en"), size);
        window.column->setContentsMargins(0, 0, 0, 0);
        QWidget* content = body();
        // Body padding is off so that a bar is the only thing that could push the content down;
        // with padding, the check for y 0 below would fail even without a bar.
        auto* bare = window.add(new VLayout(content, {.bodyPaddingOff = true}));
        auto* titled = window.add(new VLayout(body(), {.title = fixedText(QStringLiteral("Usage"))}));
        auto* action = new QWidget;
        auto* withAction = window.add(new VLayout(body(), {.actions = {action}}));
        ASSERT_TRUE(window.showReady());
        EXPECT_EQ(bare->appBar(), nullptr) << size.width();
        EXPECT_EQ(content->mapTo(bare, QPoint(0, 0)).y(), 0) << "the body starts at the top";
        ASSERT_NE(titled->appBar(), nullptr);
        EXPECT_TRUE(titled->appBar()->isVisible());
        // This page has no title: the action alone is enough to bring the bar.
        ASSERT_NE(withAction->appBar(), nullptr);
        EXPECT_TRUE(action->isVisible());
    }

    // Pushed over another page, the bare page's bar carries the back arrow.
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {{"/home", rootNavigatorKey, [](const PageRequest&) { return RoutePage{new VLayout(body())}; }},
                   {"/tab", rootNavigatorKey,
                    [](const PageRequest&) { return RoutePage{new VLayout(body(), {.bodyPaddingOff = true})}; }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    });
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 700));
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());
    // The initial page is alone on the stack, so there is nothing to go back to and its untitled
    // bar stays away.
    EXPECT_EQ(qobject_cast<VLayout*>(router.rootNavigator()->topPage())->appBar(), nullptr);
    auto pushed = router.push("/tab");
    // Ends the page transition at once, so the page and its back arrow are examined in their final
    // state.
    router.rootNavigator()->finishTransition();
    auto* tab = qobject_cast<VLayout*>(router.rootNavigator()->topPage());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->appBar(), nullptr);
    EXPECT_TRUE(tab->backButton()->isVisible());
}

TEST_F(PageScaffold, OnNarrowWindowsTheTrailingViewOpensTheDrawerWithThePagesContent)
{
    // Counts calls of the drawer's factory. One opening must build the content exactly once; a
    // second call would leave a spare widget.
    int made = 0;
    ThemedWindow window(Brightness::dark, QStringLiteral("fr"), QSize(600, 700));
    auto* plain = window.add(new VLayout(body(), {.title = fixedText(QStringLiteral("Accueil"))}));
    // The avatar is a plain label without an action of its own, so the frame has to be the one
    // that turns a click on it into opening the drawer.
    auto* avatar = new VLabel(QStringLiteral("A"), textTheme().titleLarge);
    auto* page = window.add(new VLayout(body(), {.title = fixedText(QStringLiteral("Accueil")),
                                                 .trailing = avatar,
                                                 .endDrawer = [&made] {
                                                     ++made;
                                                     return new VLabel(QStringLiteral("Side navigation"),
                                                                       textTheme().bodyLarge);
                                                 }}));
    ASSERT_TRUE(window.showReady());
    EXPECT_FALSE(plain->hasEndDrawer());
    // A page given no drawer content answers with null instead of opening an empty panel.
    EXPECT_EQ(plain->openEndDrawer(), nullptr);

    QTest::mouseClick(avatar, Qt::LeftButton);
    PresenterOverlay* drawer = presented(&window);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->panel()->objectName(), "endDrawer");
    // QRect::right() is left + width - 1, so a panel flush with the edge of this 600 pixel window
    // ends at 599.
    EXPECT_EQ(drawer->panel()->geometry().right(), window.width() - 1) << "from the right edge";
    EXPECT_EQ(drawer->panel()->height(), window.height());
    EXPECT_EQ(made, 1);
    EXPECT_NE(drawer->panel()->findChild<VLabel*>(), nullptr) << "the page's content stands in the drawer";
    QTest::keyClick(drawer, Qt::Key_Escape);
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    // Closing the drawer does not use it up: the page still offers one afterwards.
    EXPECT_TRUE(page->hasEndDrawer());
}

TEST_F(PageScaffold, LeaveClosesTheApplicationWhenThePageSaysNothingElse)
{
    for (const QSize size : {QSize(600, 800), QSize(1200, 800)}) {
        ThemedWindow window(Brightness::light, QStringLiteral("en"), size);
        // canPop = false makes Escape ask first. No onLeave is given, so agreeing falls back to
        // closing the window.
        auto* page = window.add(new VLayout(body(), {.title = fixedText(QStringLiteral("Checkout")), .canPop = false}));
        ASSERT_TRUE(window.showReady());
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Escape);
        PresenterOverlay* dialog = presented(&window);
        ASSERT_NE(dialog, nullptr);
        const auto* message = dialog->findChild<VLabel*>("leaveMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), "Are you sure you want to close?\n\nAny unsaved changes or progress will be lost.");
        // The barrier does not close it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(PresenterOverlay::openOver(&window).size(), 1);

        // The dialog is still open from the first Escape, as the press on the barrier left it
        // there; its own button is what ends it.
        QTest::mouseClick(dialog->findChild<QAbstractButton*>("leave"), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible()) << "the window, and with it the application, closes";
    }
}

TEST_F(PageScaffold, StayLeavesThePageAsItWasWithNoFieldFocused)
{
    ThemedWindow window(Brightness::light, QStringLiteral("fr"), QSize(1200, 800));
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    auto* field = new QLineEdit;
    column->addWidget(field);
    // The message is the page's own here, in place of the standard question, while the buttons
    // keep the texts of the window's language.
    auto* page = window.add(new VLayout(form, {.title = fixedText(QStringLiteral("Commande")), .canPop = false,
                                               .popMessage = fixedText(QStringLiteral("Quitter la commande ?"))}));
    ASSERT_TRUE(window.showReady());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("These"));
    // Sent to the line edit, which does not consume Escape, so the key travels up through its
    // parents to the frame. Leaving must work from inside a form as well as from the page itself.
    QTest::keyClick(field, Qt::Key_Escape);
    PresenterOverlay* dialog = presented(&window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<VLabel*>("leaveMessage")->text(), "Quitter la commande ?");
    auto* stay = dialog->findChild<QAbstractButton*>("stay");
    EXPECT_EQ(stay->text(), "Rester dans l'application");
    QTest::mouseClick(stay, Qt::LeftButton);
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(field->text(), "These");
    // Focus is not given back to the field when the dialog closes, though the text typed so far is
    // kept.
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(PageScaffold, LeaveWithItsOwnActionClosesTheDialogFirstThenRunsItOnce)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(600, 800));
    int left = 0;
    bool dialogGoneFirst = false;
    VLayout* page = nullptr;
    page = window.add(new VLayout(body(), {.canPop = false, .onLeave = [&] {
                                               ++left;
                                               // Read inside the action, at the moment it runs. A
                                               // check after the click would find the dialog gone
                                               // in either order and prove nothing about which came
                                               // first.
                                               dialogGoneFirst = PresenterOverlay::openOver(&window).isEmpty();
                                           }}));
    ASSERT_TRUE(window.showReady());
    // Calls the back action directly, which must lead to the same question as Escape does.
    page->back();
    PresenterOverlay* dialog = presented(&window);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>("leave"), Qt::LeftButton);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(dialogGoneFirst);
    // The page's own action takes the place of the default one, so the window stays open.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(PageScaffold, TheBackArrowShowsWhenThePageCanBePoppedAndPopsIt)
{
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {{"/list", rootNavigatorKey, [](const PageRequest&) {
                        return RoutePage{new VLayout(body(QStringLiteral("Orders")), {.title = fixedText(QStringLiteral("Orders"))})};
                    }},
                   {"/detail", rootNavigatorKey, [](const PageRequest&) {
                        return RoutePage{new VLayout(body(QStringLiteral("Order")), {.title = fixedText(QStringLiteral("Order"))})};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/list"),
    });
    ThemedWindow window;
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());
    auto* list = qobject_cast<VLayout*>(router.rootNavigator()->topPage());
    ASSERT_NE(list, nullptr);
    // The arrow exists on the first page as well and is only hidden, since the title already keeps
    // the bar in place.
    EXPECT_FALSE(list->backButton()->isVisible());

    auto pushed = router.push("/detail");
    router.rootNavigator()->finishTransition();
    auto* detail = qobject_cast<VLayout*>(router.rootNavigator()->topPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->backButton()->isVisible());
    QTest::mouseClick(static_cast<QAbstractButton*>(detail->backButton()), Qt::LeftButton);
    // Checked right after the click: the router has dropped the location by then, without the test
    // finishing a transition first.
    EXPECT_EQ(router.locations(), QStringList{"/list"});
}

TEST_F(PageScaffold, TheBlankFramePadsItsChildInDesignUnits)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(750, 700));
    window.column->setContentsMargins(0, 0, 0, 0);
    QWidget* child = body();
    // The vertical padding comes first, then the horizontal one. At 2 pixels a unit, 5 and 10
    // become 10 pixels from the top and 20 from the left, hence QPoint(20, 10).
    auto* blank = window.add(new VBlankLayout(child, 5, 10, nullptr));
    ASSERT_TRUE(window.showReady());
    // 750 wide: a design unit is 2 pixels.
    const QPoint at = child->mapTo(blank, QPoint(0, 0));
    EXPECT_EQ(at, QPoint(20, 10));
}

TEST_F(PageScaffold, PageDownAndPageUpThatNoControlTookScrollTheBody)
{
    ThemedWindow window;
    window.column->setContentsMargins(0, 0, 0, 0);
    QStringList lines;
    for (int i = 0; i < 120; ++i) {
        lines << QStringLiteral("Line %1 of a text with nothing to press").arg(i);
    }
    auto* scroll = new ResponsiveScroll(body(lines.join(u'\n')));
    auto* action = new VIconButton(QStringLiteral("more_vert"), 20, ThemeColor(&ColorScheme::onSurface),
                                   QStringLiteral("More"));
    window.add(new VLayout(scroll, {.title = fixedText(QStringLiteral("Notes")), .actions = {action}}));
    ASSERT_TRUE(window.showReady());
    QScrollBar* bar = scroll->verticalScrollBar();
    // The text must really overflow. With a maximum of 0 the bar could not move and the checks for
    // 0 at the end would hold by themselves.
    ASSERT_GT(bar->maximum(), 0);
    // Since the area takes no focus, keys are not typed at it directly; they have to reach it by
    // way of the frame.
    ASSERT_EQ(scroll->focusPolicy(), Qt::NoFocus) << "the area is no Tab stop";
    action->setFocus(Qt::TabFocusReason);

    // The focused icon button has no use for Page Down and lets it pass, so the frame receives it
    // and scrolls its body.
    QTest::keyClick(action, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageStep());
    QTest::keyClick(action, Qt::Key_PageDown);
    // The second step may meet the end of the text. With a page step of 500 and a maximum of 800
    // the bar stops at 800, not at 1000.
    EXPECT_EQ(bar->value(), std::min(2 * bar->pageStep(), bar->maximum()));
    // Two steps up undo two steps down even after such a stop: from 800 to 300, then held at 0.
    QTest::keyClick(action, Qt::Key_PageUp);
    QTest::keyClick(action, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 0);
    // Pressed from the top, where any step taken by mistake would show as a value above 0.
    QTest::keyClick(action, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0) << "a modified key is not a page step";
}

} // namespace
} // namespace velmora::test
