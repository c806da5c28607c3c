// The wizard frame in a wide and a narrow window, driven with clicks as a flow's user would.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/step_counter.h"
#include "core/common/layout/step_progress_bar.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"

#include "async.h"
#include "back_gestures.h"
#include "themed_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

// The two sizes differ only in width, so width alone decides which frame a test gets: 900 gives
// the desktop one, 700 the mobile one.
constexpr QSize kWide(900, 700);
constexpr QSize kNarrow(700, 700);

// Counts the calls a layout makes back to its flow. The callbacks hold this object's address, so
// it must stay in place while a layout can still call them; a copy would leave them counting on
// the original.
struct Flow {
    int backs = 0;
    int nexts = 0;

    // The step counts from zero while the screen counts from one: at(0) reads "Step 1 of 6", at(4)
    // reads "Step 5 of 6", and at(5) is the final step. Tests adjust the returned options before
    // handing them to a layout.
    VProgressLayoutOptions at(int step, int total = 6)
    {
        return {.currentStep = step,
                .totalSteps = total,
                .onBack = [this] { ++backs; },
                .onNext = [this] { ++nexts; },
                .canContinue = true,
                .title = QStringLiteral("Your research profile"),
                .subtitle = QStringLiteral("Tell us what you study so the assistant can help.")};
    }
};

// The parameter is true for the wide window and false for the narrow one, so a test body runs once
// for each and branches on wide() where the two frames differ.
class ProgressLayoutTest : public ::testing::TestWithParam<bool> {
protected:
    bool wide() const { return GetParam(); }

    // Builds the window at the size the parameter asks for, puts the layout in it and shows it. It
    // checks with EXPECT because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one.
    VProgressLayout* show(VProgressLayoutOptions options, const QString& language = QStringLiteral("en"))
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language, wide() ? kWide : kNarrow);
        layout = window->add(new VProgressLayout(std::move(options)));
        EXPECT_TRUE(window->showReady());
        return layout;
    }

    // Asks the layout again on each call instead of keeping a pointer, because the layout may show
    // a different frame after the window changes width.
    ProgressLayoutFrame* frame() const { return layout->frame(); }

    std::unique_ptr<ThemedWindow> window;
    // Null until show() has run, so frame() may only be called after it.
    VProgressLayout* layout = nullptr;
    Flow flow;
};

TEST_P(ProgressLayoutTest, TheFirstStepShowsWhereTheUserIsAndOffersNoWayBack)
{
    show(flow.at(0));
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(layout->shownType(), wide() ? DeviceType::desktop : DeviceType::mobile);
    // The bar counts the current step as reached, so step 0 of 6 is already 1/6. Reading it
    // straight after showing proves that the first value is not animated up from zero.
    EXPECT_DOUBLE_EQ(frame()->progressBar()->shownValue(), 1.0 / 6) << "the first value at once";
    EXPECT_EQ(frame()->progressBar()->height(), wide() ? 8 : 6);
    // The layout stands alone in its window here, with no page beneath to return to. On a pushed
    // page the same first step does show the arrow.
    EXPECT_FALSE(frame()->backArrow()->isVisible());
    EXPECT_TRUE(frame()->title()->isVisible());
    EXPECT_EQ(frame()->title()->text(), "Your research profile");
    if (wide()) {
        ASSERT_NE(frame()->stepCounter(), nullptr);
        EXPECT_EQ(frame()->stepCounter()->text(), "Step 1 of 6");
        // The frames differ here: the wide one has no Back button at all on the first step, so the
        // pointer is null, while the narrow one keeps it visible but disabled.
        EXPECT_EQ(frame()->backButton(), nullptr) << "no Back on the first step";
    } else {
        EXPECT_EQ(frame()->stepCounter(), nullptr);
        ASSERT_NE(frame()->backButton(), nullptr);
        EXPECT_TRUE(frame()->backButton()->isVisible());
        EXPECT_FALSE(frame()->backButton()->isEnabled());
        // A click on the disabled button must not reach onBack; checking isEnabled() alone would
        // not prove that.
        QTest::mouseClick(frame()->backButton(), Qt::LeftButton);
        EXPECT_EQ(flow.backs, 0);
    }
    QTest::mouseClick(frame()->continueButton(), Qt::LeftButton);
    EXPECT_EQ(flow.nexts, 1);
}

TEST_P(ProgressLayoutTest, OnTheLastOrdinaryStepEveryWayBackRunsTheFlowsBack)
{
    // Index 4 of 6 is the last step before the final one, which hides the navigation, so both ways
    // back are still on screen.
    show(flow.at(4));
    ASSERT_TRUE(frame()->backArrow()->isVisible());
    QTest::mouseClick(frame()->backArrow(), Qt::LeftButton);
    ASSERT_NE(frame()->backButton(), nullptr);
    EXPECT_TRUE(frame()->backButton()->isEnabled());
    QTest::mouseClick(frame()->backButton(), Qt::LeftButton);
    // One call came from the arrow and one from the Back button, so both run the same callback
    // exactly once.
    EXPECT_EQ(flow.backs, 2);
    if (wide()) {
        EXPECT_EQ(frame()->stepCounter()->text(), "Step 5 of 6");
        EXPECT_EQ(frame()->backButton()->width(), 140);
        EXPECT_EQ(frame()->continueButton()->width(), 160);
        EXPECT_LT(frame()->backButton()->x(), frame()->continueButton()->x());
    } else {
        // Back and Continue share the row two to three.
        EXPECT_NEAR(double(frame()->backButton()->width()) / frame()->continueButton()->width(), 2.0 / 3, 0.05);
    }
}

TEST_P(ProgressLayoutTest, TheFinalStepShowsOnlyTheContent)
{
    auto* content = new QLabel(QStringLiteral("Submitting"));
    VProgressLayoutOptions options = flow.at(5);
    options.content = content;
    show(options);
    EXPECT_TRUE(content->isVisible());
    // The parts are hidden, not absent: the frame still returns them on the final step, and a null
    // pointer would crash these checks.
    EXPECT_FALSE(frame()->stepBar()->isVisible());
    EXPECT_FALSE(frame()->title()->isVisible());
    EXPECT_FALSE(frame()->subtitle()->isVisible());
    EXPECT_FALSE(frame()->buttons()->isVisible());
}

TEST_P(ProgressLayoutTest, WhileSubmittingThereAreNoButtonsAndNoBackArrow)
{
    // Step 3 is an ordinary middle step that would otherwise show the arrow and the buttons, so
    // their absence can only come from isSubmitting.
    VProgressLayoutOptions options = flow.at(3);
    options.isSubmitting = true;
    show(options);
    EXPECT_FALSE(frame()->backArrow()->isVisible());
    EXPECT_FALSE(frame()->buttons()->isVisible());
    EXPECT_TRUE(frame()->stepBar()->isVisible());
}

TEST_P(ProgressLayoutTest, ContinueIsDisabledUntilTheFlowAllowsIt)
{
    VProgressLayoutOptions options = flow.at(2);
    options.canContinue = false;
    show(options);
    EXPECT_FALSE(frame()->continueButton()->isEnabled());
    QTest::mouseClick(frame()->continueButton(), Qt::LeftButton);
    EXPECT_EQ(flow.nexts, 0);

    options.canContinue = true;
    // The same options go back in with one flag changed. The layout on screen has to take them
    // over in place, and the callbacks have to keep working afterwards.
    layout->setOptions(options);
    EXPECT_TRUE(frame()->continueButton()->isEnabled());
    QTest::mouseClick(frame()->continueButton(), Qt::LeftButton);
    EXPECT_EQ(flow.nexts, 1);
}

TEST_P(ProgressLayoutTest, AFooterReplacesTheButtonsOnEveryStepTheFinalOneIncluded)
{
    auto* footer = new QLabel(QStringLiteral("By continuing you accept the terms"));
    VProgressLayoutOptions options = flow.at(1);
    options.footer = footer;
    show(options);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_FALSE(frame()->buttons()->isVisible());
    // Step 5 is the final one, where the frame hides its title and buttons. The footer must stay,
    // and the widget must outlive the second setOptions(), which hands over the same pointer.
    options.currentStep = 5;
    layout->setOptions(options);
    EXPECT_TRUE(footer->isVisible());
}

TEST_P(ProgressLayoutTest, InFrenchTheButtonsAndTheCounterAreTranslated)
{
    // The second step is the earliest that has a Back button in both frames, since the wide one
    // has none on the first.
    show(flow.at(1), QStringLiteral("fr"));
    EXPECT_EQ(frame()->backButton()->text(), "Retour");
    EXPECT_EQ(frame()->continueButton()->text(), "Continuer");
    if (wide()) {
        EXPECT_EQ(frame()->stepCounter()->text(), "Étape 2 sur 6");
    }
    EXPECT_EQ(test::accessibleName(frame()->backArrow()), "Étape précédente");
}

// The generator turns the parameter into the end of the test's name, such as "/Wide". gtest needs
// these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Windows, ProgressLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Wide") : std::string("Narrow"); });

TEST(VProgressLayout, TheBarMovesToANewStepAndTheContentSurvivesTheBreakpoint)
{
    Flow flow;
    ThemedWindow window(Brightness::dark, QStringLiteral("en"), kWide);
    auto* content = new QLabel(QStringLiteral("Page two"));
    VProgressLayoutOptions options = flow.at(1);
    options.content = content;
    auto* layout = window.add(new VProgressLayout(options));
    ASSERT_TRUE(window.showReady());
    // The bar is kept across setOptions(), so the test also relies on a step change keeping the
    // same bar; a new one would start at its value without moving.
    StepProgressBar* bar = layout->frame()->progressBar();
    options.currentStep = 2;
    layout->setOptions(options);
    // value() is the target and changes at once, while shownValue() is what is drawn and gets
    // there by animation. Going from step 1 to step 2 of 6 moves the target from 2/6 to 3/6, which
    // is exactly 0.5.
    EXPECT_EQ(bar->value(), 0.5);
    EXPECT_EQ(bar->move().state(), QAbstractAnimation::Running);
    EXPECT_EQ(bar->move().duration(), StepProgressBar::kMoveMs);
    ASSERT_TRUE(test::waitUntil([bar] { return bar->shownValue() == 0.5; }));

    window.resize(kNarrow);
    ASSERT_TRUE(test::waitUntil([layout] { return layout->shownType() == DeviceType::mobile; }));
    // Lets work still queued after the switch of frames finish before the content's new place is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(content->isVisible()) << "the flow's page moved to the narrow frame";
    EXPECT_TRUE(layout->frame()->isAncestorOf(content));
    // The bar is fetched again through the layout, because the earlier pointer belongs to the wide
    // frame. The narrow bar has to show the current value.
    EXPECT_EQ(layout->frame()->progressBar()->shownValue(), 0.5);
}

// In a wide window the frame is one column: the counter starts where the title starts, the bar ends
// where Continue ends, and a tall window centres the column instead of stretching it.
TEST(VProgressLayout, OnAWideWindowTheStepBarSpansTheBodysColumnAndTheColumnStandsCentred)
{
    struct Case {
        QSize window;
        bool centredVertically;
    };
    // At 700 high the column fills the window from the top; the two taller windows exceed the
    // page's maximum height, so room is left above and below.
    for (const Case& c : {Case{{900, 700}, false}, Case{{1400, 900}, true}, Case{{2560, 1440}, true}}) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        Flow flow;
        ThemedWindow window(Brightness::light, QStringLiteral("en"), c.window);
        // Without margins and with a stretch of 1 the layout takes the whole window, so the
        // frame's size is the size named in the case.
        window.column->setContentsMargins(0, 0, 0, 0);
        auto* layout = new VProgressLayout(flow.at(1));
        window.column->addWidget(layout, 1);
        ASSERT_TRUE(window.showReady());
        ProgressLayoutFrame* frame = layout->frame();
        ASSERT_TRUE(frame->look().desktop);
        // The widgets may sit in different parents, so their own positions cannot be compared;
        // this puts them all in the frame's coordinates.
        const auto inFrame = [frame](QWidget* widget) { return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()); };
        const QRect counter = inFrame(frame->stepCounter());
        const QRect bar = inFrame(frame->progressBar());
        const QRect title = inFrame(frame->title());
        const QRect next = inFrame(frame->continueButton());
        const QRect arrow = inFrame(frame->backArrow());
        EXPECT_EQ(counter.left(), title.left());
        EXPECT_EQ(bar.right(), next.right());
        EXPECT_LT(arrow.right(), counter.left()) << "the arrow stands before the counter";
        // QRect::right() is the last pixel inside, hence the extra 1. In a frame 900 wide, a title
        // starting at 50 and a button ending at pixel 849 leave 50 on both sides. One pixel of
        // difference is allowed for an odd remainder.
        EXPECT_LE(std::abs(title.left() - (frame->width() - 1 - next.right())), 1) << "the column is centred";
        const QRect body = inFrame(frame->buttons()->parentWidget());
        const int above = inFrame(frame->stepBar()).top();
        const int below = frame->height() - 1 - body.bottom();
        if (c.centredVertically) {
            EXPECT_LE(std::abs(above - below), 1) << "as much room above the column as below it";
            EXPECT_LE(body.bottom() + 1 - above, frame->look().maxPageHeight);
        } else {
            EXPECT_EQ(above, 0) << "a short window is filled";
        }
    }
}

// A flow pushed over another page: without a step to go back to, the arrow and Escape leave the page,
// asking first when the flow may not be left freely.
TEST(VProgressLayout, OnItsFirstStepTheArrowLeavesThePageAndAsksFirstWhenTheFlowSaysSo)
{
    Flow flow;
    // The route's builder reads this by reference on each push, so changing it affects the next
    // wizard pushed, not one already open.
    bool freelyLeft = true;
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {{"/home", rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QLabel(QStringLiteral("Home"))}; }},
                   {"/wizard", rootNavigatorKey,
                    [&flow, &freelyLeft](const PageRequest&) {
                        VProgressLayoutOptions options = flow.at(0);
                        options.canPop = freelyLeft;
                        return RoutePage{new VProgressLayout(options)};
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    });
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());
    // Pushes a wizard and ends the page transition at once, so that clicks and geometry apply to a
    // settled page. It can only EXPECT the cast to succeed, since it returns a value, so callers
    // assert on the result.
    const auto pushWizard = [&] {
        auto pushed = router.push("/wizard");
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        auto* wizard = qobject_cast<VProgressLayout*>(router.rootNavigator()->topPage());
        EXPECT_NE(wizard, nullptr);
        return wizard;
    };

    VProgressLayout* wizard = pushWizard();
    ASSERT_NE(wizard, nullptr);
    VIconButton* arrow = wizard->frame()->backArrow();
    ASSERT_TRUE(arrow->isVisible());
    // The name tells the arrow's two jobs apart: "Back" when it leaves the page, "Previous step"
    // when it runs the flow's onBack.
    EXPECT_EQ(arrow->accessibleName(), "Back");
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(router.locations(), QStringList{"/home"});
    EXPECT_EQ(flow.backs, 0) << "leaving the page is not a step back";

    freelyLeft = false;
    wizard = pushWizard();
    ASSERT_NE(wizard, nullptr);
    QTest::keyClick(wizard->frame()->continueButton(), Qt::Key_Escape);
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    ASSERT_EQ(open.size(), 1) << "the leave confirmation";
    open.first()->settle();
    QTest::mouseClick(open.first()->findChild<QAbstractButton*>("stay"), Qt::LeftButton);
    // Choosing to stay keeps the wizard on top of the stack, which lets the rest of the test go on
    // using the same page.
    EXPECT_EQ(router.locations(), (QStringList{"/home", "/wizard"}));

    // From the second step on, the arrow is the step back again.
    wizard->setOptions(flow.at(2));
    ASSERT_TRUE(wizard->frame()->backArrow()->isVisible());
    EXPECT_EQ(wizard->frame()->backArrow()->accessibleName(), "Previous step");
    QTest::mouseClick(wizard->frame()->backArrow(), Qt::LeftButton);
    EXPECT_EQ(flow.backs, 1);
    EXPECT_EQ(router.locations(), (QStringList{"/home", "/wizard"}));
}

// A flow that asks before leaving only on its final step (the submission under way): the options of
// the step shown say so, not the first ones.
TEST(VProgressLayout, OnlyTheStepThatSaysSoAsksBeforeLeaving)
{
    Flow flow;
    int left = 0;
    // With three steps only index 2 is final, so canPop is true for steps 0 and 1 and false for
    // step 2.
    const auto step = [&](int at) {
        VProgressLayoutOptions options = flow.at(at, 3);
        options.canPop = !options.isFinalStep();
        options.onLeave = [&left] { ++left; };
        return options;
    };
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {{"/home", rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QLabel(QStringLiteral("Home"))}; }},
                   {"/wizard", rootNavigatorKey, [&](const PageRequest&) { return RoutePage{new VProgressLayout(step(0))}; }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    });
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());
    const auto pushWizard = [&] {
        auto pushed = router.push("/wizard");
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        return qobject_cast<VProgressLayout*>(router.rootNavigator()->topPage());
    };

    // On the final step Escape asks; Leave runs the flow's leave.
    VProgressLayout* wizard = pushWizard();
    ASSERT_NE(wizard, nullptr);
    // The wizard was built with canPop true. Walking on to step 2 shows that the question follows
    // the latest options.
    wizard->setOptions(step(1));
    wizard->setOptions(step(2));
    test::giveBack(window, test::BackGesture::escape);
    QList<PresenterOverlay*> open = PresenterOverlay::openOver(&window);
    ASSERT_EQ(open.size(), 1) << "the leave confirmation";
    open.first()->settle();
    QTest::mouseClick(open.first()->findChild<QAbstractButton*>("leave"), Qt::LeftButton);
    EXPECT_EQ(left, 1);

    // Back on the first step, the same flow leaves at once.
    router.go("/home");
    // onLeave only counts here and does not navigate, so the stack was first put back to the home
    // page before this second wizard is pushed.
    wizard = pushWizard();
    ASSERT_NE(wizard, nullptr);
    wizard->setOptions(step(2));
    // Going from the final step to the first must also undo the need to ask, not only set it.
    wizard->setOptions(step(0));
    wizard->frame()->continueButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(wizard->frame()->continueButton(), Qt::Key_Escape);
    EXPECT_TRUE(PresenterOverlay::openOver(&window).isEmpty()) << "no confirmation";
    EXPECT_EQ(router.locations(), QStringList{"/home"});
    // Still 1: leaving freely does not run onLeave, which was called only through the
    // confirmation's Leave button.
    EXPECT_EQ(left, 1);
}

// Escape, Alt+Left and the mouse's back button are the arrow's step back too: from the second step
// they go to the previous one and never off the page; on the first they leave it.
TEST(VProgressLayout, EachBackGestureStepsBackBeforeItLeavesThePage)
{
    Flow flow;
    ServiceLocator locator;
    AppRouter router(AppRouter::Config{
        .routes = {{"/home", rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QLabel(QStringLiteral("Home"))}; }},
                   {"/wizard", rootNavigatorKey,
                    [&flow](const PageRequest&) { return RoutePage{new VProgressLayout(flow.at(0))}; }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    });
    ThemedWindow window(Brightness::light, QStringLiteral("en"), kWide);
    window.column->setContentsMargins(0, 0, 0, 0);
    window.column->addWidget(router.rootNavigator(), 1);
    ASSERT_TRUE(window.showReady());
    for (const test::BackGesture gesture : test::kBackGestures) {
        SCOPED_TRACE(test::nameOf(gesture));
        auto pushed = router.push("/wizard");
        router.rootNavigator()->finishTransition();
        QCoreApplication::processEvents();
        auto* wizard = qobject_cast<VProgressLayout*>(router.rootNavigator()->topPage());
        ASSERT_NE(wizard, nullptr);
        wizard->setOptions(flow.at(2));
        // The flow is shared by the whole loop, so the count carries over from earlier gestures
        // and is compared with its value at this point.
        const int backs = flow.backs;
        wizard->frame()->continueButton()->setFocus(Qt::TabFocusReason);
        test::giveBack(window, gesture);
        EXPECT_EQ(flow.backs, backs + 1);
        EXPECT_EQ(router.locations(), (QStringList{"/home", "/wizard"}));

        wizard->setOptions(flow.at(0));
        test::giveBack(window, gesture);
        EXPECT_EQ(flow.backs, backs + 1) << "the first step has none to go back to";
        // This also has to hold for the next round, which expects to push its wizard straight onto
        // the home page.
        EXPECT_EQ(router.locations(), QStringList{"/home"});
    }
}

} // namespace
} // namespace velmora
