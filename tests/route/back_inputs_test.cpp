// Going back through the real router over small pages of its own, as a person asks for it: Escape,
// Alt+Left and the mouse's back button pop the page wherever the keyboard focus is, ask first on a
// page that may not be popped, leave a popup and a presenter their own Escape (a full-screen one is
// closed by each), and pop a page that has no scaffold of its own too.

#include "core/common/layout/v_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/modals/v_full_screen_modal.h"
#include "core/common/widgets/v_label.h"
#include "core/route/app_router.h"
#include "core/route/router_provider.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "back_gestures.h"
#include "fixed_text.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// A page in the scaffold with a field to type in.
QWidget* formPage(const QString& title, VLayoutOptions options = {})
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("field"));
    column->addWidget(new VLabel(title, textTheme().bodyLarge, std::nullopt, body));
    column->addWidget(field);
    column->addStretch(1);
    options.title = fixedText(title);
    options.alignment = {};
    return new VLayout(body, std::move(options));
}

RouteDefinition route(const char* path, std::function<QWidget*()> make)
{
    return {QString::fromLatin1(path), rootNavigatorKey, [make = std::move(make)](const PageRequest&) {
                return RoutePage{make()};
            }};
}

class BackInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router.rootNavigator(), 1);
        ASSERT_TRUE(window.showReady());
        list = router.topPage();
    }

    // Pushes the location and lets its transition end, so presses land on the page itself.
    QWidget* push(const QString& location)
    {
        [[maybe_unused]] auto pushed = router.push(location);
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        return router.topPage();
    }

    // The newest presenter over the window, settled; null when none is open.
    PresenterOverlay* presented()
    {
        const auto open = PresenterOverlay::openOver(&window);
        if (open.isEmpty()) {
            return nullptr;
        }
        open.back()->settle();
        return open.back();
    }

    ServiceLocator locator;
    AppRouter router{AppRouter::Config{
        .routes = {route("/list", [] { return formPage(QStringLiteral("Orders")); }),
                   route("/detail", [] { return formPage(QStringLiteral("Order")); }),
                   route("/checkout", [] { return formPage(QStringLiteral("Checkout"), {.canPop = false}); }),
                   route("/drawing", [] { return new VLabel(QStringLiteral("A page drawing its own frame"),
                                                            textTheme().bodyLarge); })},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/list"),
    }};
    ThemedWindow window;
    QPointer<QWidget> list;
};

// Where the keyboard focus is when the person asks to go back.
enum class Focus { field, backArrow, nowhere };

TEST_F(BackInputs, EachGesturePopsThePageWhereverTheFocusIs)
{
    const std::pair<Focus, const char*> places[] = {
        {Focus::field, "typing in a field"},
        // A focused button takes the arrow keys for moving the focus: Alt+Left must still go back.
        {Focus::backArrow, "on the back arrow"},
        {Focus::nowhere, "no focus"},
    };
    for (const BackGesture gesture : kBackGestures) {
        for (const auto& [focus, place] : places) {
            SCOPED_TRACE(std::string(nameOf(gesture)) + ", " + place);
            QWidget* detail = push(QStringLiteral("/detail"));
            ASSERT_EQ(router.locations(), (QStringList{"/list", "/detail"}));
            QWidget* arrow = VLayout::scaffoldOf(detail)->backButton();
            ASSERT_TRUE(arrow->isVisible());
            auto* field = detail->findChild<QLineEdit*>(QStringLiteral("field"));
            if (focus == Focus::field) {
                field->setFocus();
                QTest::keyClicks(field, QStringLiteral("draft"));
            } else if (focus == Focus::backArrow) {
                arrow->setFocus(Qt::TabFocusReason);
            } else if (QWidget* focused = QApplication::focusWidget()) {
                focused->clearFocus();
            }
            giveBack(window, gesture);
            EXPECT_EQ(router.locations(), QStringList{"/list"});
            EXPECT_EQ(router.topPage(), list.data());
            EXPECT_TRUE(list->isVisible());
        }
    }
}

TEST_F(BackInputs, APageThatMayNotBePoppedAsksFirstForEachGesture)
{
    push(QStringLiteral("/checkout"));
    for (const BackGesture gesture : kBackGestures) {
        SCOPED_TRACE(nameOf(gesture));
        giveBack(window, gesture);
        PresenterOverlay* dialog = presented();
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("leaveConfirmation")), nullptr);
        EXPECT_EQ(router.locations(), (QStringList{"/list", "/checkout"}));
        // The dialog keeps every gesture while it is open: none pops the page beneath it.
        for (const BackGesture again : {BackGesture::altLeft, BackGesture::backButton}) {
            giveBack(window, again);
            EXPECT_EQ(router.locations(), (QStringList{"/list", "/checkout"})) << nameOf(again);
        }
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("stay")), Qt::LeftButton);
        EXPECT_EQ(presented(), nullptr);
    }
}

TEST_F(BackInputs, AnOpenPopupOrPresenterTakesTheGestureAndThePageStays)
{
    QWidget* detail = push(QStringLiteral("/detail"));
    QMenu menu(detail);
    menu.addAction(QStringLiteral("Duplicate"));
    menu.popup(detail->mapToGlobal(detail->rect().center()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    giveBack(window, BackGesture::escape);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"})) << "Escape closed the menu only";

    for (const bool dismissible : {true, false}) {
        auto* content = new VLabel(QStringLiteral("Share the order"), textTheme().bodyLarge);
        PresenterOverlay::open(detail, content, {.escapeDismissible = dismissible});
        ASSERT_NE(presented(), nullptr);
        giveBack(window, BackGesture::escape);
        EXPECT_EQ(presented() == nullptr, dismissible);
        EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"}));
        if (PresenterOverlay* open = presented()) {
            open->close();
        }
    }

    // A page of its own over the window closes by each gesture, and the page beneath stays.
    for (const BackGesture gesture : kBackGestures) {
        [[maybe_unused]] auto modal =
            vFullScreenModal(detail, new VLabel(QStringLiteral("Preview"), textTheme().bodyLarge), {.addlayout = true});
        ASSERT_NE(presented(), nullptr);
        giveBack(window, gesture);
        EXPECT_EQ(presented(), nullptr) << nameOf(gesture);
        EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"})) << nameOf(gesture);
    }
}

TEST_F(BackInputs, APageWithoutAScaffoldIsPoppedByEachGestureToo)
{
    for (const BackGesture gesture : kBackGestures) {
        SCOPED_TRACE(nameOf(gesture));
        push(QStringLiteral("/drawing"));
        ASSERT_EQ(VLayout::scaffoldOf(router.topPage()), nullptr);
        giveBack(window, gesture);
        EXPECT_EQ(router.locations(), QStringList{"/list"});
    }
}

// A page pushed as an object, without a route of its own (a task editor over its board): it comes with
// its transition, stands over the location beneath, completes with what it is popped with, and each
// gesture pops it as it pops a routed page.
TEST_F(BackInputs, APushedPageReturnsItsResultAndEachGesturePopsIt)
{
    push(QStringLiteral("/detail"));
    QPointer<QWidget> detail = router.topPage();
    for (const BackGesture gesture : kBackGestures) {
        SCOPED_TRACE(nameOf(gesture));
        QPointer<QWidget> editor = formPage(QStringLiteral("Edit the task"));
        auto pushed = router.pushPage(RouterProvider::buildPage(editor, TransitionType::modal, QString()));
        ASSERT_NE(router.rootNavigator()->runningTransition(), nullptr) << "it comes with its transition";
        EXPECT_EQ(router.rootNavigator()->pages().back().transition, &PageTransition::of(TransitionType::modal));
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        ASSERT_EQ(router.topPage(), editor.data());
        EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"})) << "no location of its own";
        EXPECT_TRUE(VLayout::scaffoldOf(editor)->backButton()->isVisible());

        editor->findChild<QLineEdit*>(QStringLiteral("field"))->setFocus();
        giveBack(window, gesture);
        router.rootNavigator()->finishTransition();
        EXPECT_FALSE(await(std::move(pushed)).has_value()) << "popped by the gesture, without a result";
        EXPECT_EQ(router.topPage(), detail.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull()) << "destroyed once popped";
    }

    // The page pops itself with its result, as a Save button does.
    auto* editor = formPage(QStringLiteral("Edit the task"));
    auto saved = router.pushPage(RouterProvider::buildPage(editor, TransitionType::slide, QString()));
    router.rootNavigator()->finishTransition();
    AppRouter::of(editor)->pop(QStringLiteral("saved"));
    const std::any result = await(std::move(saved));
    ASSERT_EQ(result.type(), typeid(QString));
    EXPECT_EQ(std::any_cast<QString>(result), "saved");
    EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"}));
}

TEST_F(BackInputs, AHeldEscapeGoesBackOnePageOnly)
{
    push(QStringLiteral("/detail"));
    push(QStringLiteral("/detail"));
    QWidget* field = router.topPage()->findChild<QLineEdit*>(QStringLiteral("field"));
    field->setFocus();
    QTest::keyPress(field, Qt::Key_Escape);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &held);
    }
    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_EQ(router.locations(), (QStringList{"/list", "/detail"}));
}

// The router made before its window, its navigator put in a frame that goes into the window later,
// as the root view does it: the gestures follow it there.
TEST(BackInputsWindow, FollowTheNavigatorIntoTheWindowThatShowsItLater)
{
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {route("/list", [] { return formPage(QStringLiteral("Orders")); }),
                   route("/detail", [] { return formPage(QStringLiteral("Order")); })},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/list"),
    });
    auto* frame = new QWidget;
    (new QVBoxLayout(frame))->addWidget(router.rootNavigator());
    ThemedWindow window;
    window.add(frame);
    ASSERT_TRUE(window.showReady());
    for (const BackGesture gesture : kBackGestures) {
        [[maybe_unused]] auto pushed = router.push(QStringLiteral("/detail"));
        router.rootNavigator()->finishTransition();
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        giveBack(window, gesture);
        EXPECT_EQ(router.locations(), QStringList{"/list"}) << nameOf(gesture);
    }
}

TEST_F(BackInputs, OnTheFirstPageNothingIsPoppedAndNothingAsked)
{
    for (const BackGesture gesture : kBackGestures) {
        giveBack(window, gesture);
        EXPECT_EQ(router.locations(), QStringList{"/list"}) << nameOf(gesture);
        EXPECT_EQ(presented(), nullptr) << nameOf(gesture);
    }
}

} // namespace
} // namespace velmora::test
