// The four transitions: their frames along the way, their durations, which one each route uses,
// and a transition cut short by the next navigation.

#include "router_bed.h"

#include <QSignalSpy>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using std::chrono::milliseconds;

// Checks the four transitions at two levels. The first tests call the transition functions
// directly with progress values and compare the frames they return, so they need no window. The
// later ones share a fixture that signs a complete user in, goes to "/home" and shows the window,
// then they push, pop or go through the router and inspect the animation of the shell navigator.
TEST(PageTransitions, EachKindHasItsDurations)
{
    struct Row {
        TransitionType kind;
        milliseconds push;
        milliseconds pop;
    };
    // Only the fade row differs between push and pop, 250 against 200 ms, so it is the row that
    // catches the two lengths being swapped.
    for (const Row& row : {Row{TransitionType::slide, milliseconds(300), milliseconds(300)},
                           Row{TransitionType::fade, milliseconds(250), milliseconds(200)},
                           Row{TransitionType::modal, milliseconds(300), milliseconds(300)},
                           Row{TransitionType::none, milliseconds(0), milliseconds(0)}}) {
        const PageTransition& transition = PageTransition::of(row.kind);
        EXPECT_EQ(transition.kind, row.kind);
        EXPECT_EQ(transition.duration, row.push);
        EXPECT_EQ(transition.reverseDuration, row.pop);
    }
}

TEST(PageTransitions, TheSlideMovesTheEnteringPageAndTheOneItCovers)
{
    // The first argument is the page's own progress, the second that of the page covering it.
    // Offsets are fractions of the page size, so (1, 0) is one full width to the right.
    const auto slide = IOSTransitionPage::transitionsBuilder;
    EXPECT_EQ(slide(0, 0).offset, QPointF(1, 0)) << "enters from the right edge";
    EXPECT_EQ(slide(1, 0).offset, QPointF(0, 0));
    EXPECT_DOUBLE_EQ(slide(1, 1).offset.x(), -0.3) << "a covered page moves 30 % of its width left";
    EXPECT_EQ(slide(0.5, 0).opacity, 1);
    // The curve runs ahead of linear time, and a pop runs it backwards.
    EXPECT_LT(slide(0.5, 0).offset.x(), 0.5);
    // The offset shrinks as progress grows, so a quarter of the way in the page is still further
    // right than halfway.
    EXPECT_GT(slide(0.25, 0).offset.x(), slide(0.5, 0).offset.x());
    EXPECT_DOUBLE_EQ(easeOutCubic(0), 0);
    EXPECT_DOUBLE_EQ(easeOutCubic(1), 1);
}

TEST(PageTransitions, TheModalRisesAndIsOpaqueAfterItsFirstThirtyPercent)
{
    const auto modal = IOSModalTransitionPage::modalTransitionsBuilder;
    EXPECT_EQ(modal(0, 0).offset, QPointF(0, 1));
    EXPECT_DOUBLE_EQ(modal(0, 0).opacity, 0);
    // 45 ms of 300: half transparent and still low on the screen.
    EXPECT_DOUBLE_EQ(modal(0.15, 0).opacity, 0.5);
    EXPECT_GT(modal(0.15, 0).offset.y(), 0.5);
    // Opacity is progress divided by 0.3 and capped at 1: 0.15 gives 0.5, 0.3 gives 1, and 0.6
    // stays at 1 instead of reaching 2.
    EXPECT_DOUBLE_EQ(modal(0.3, 0).opacity, 1);
    EXPECT_DOUBLE_EQ(modal(0.6, 0).opacity, 1);
    EXPECT_EQ(modal(1, 1), modal(1, 0)) << "a covered modal page stays in place";
}

TEST(PageTransitions, TheFadeFollowsItsCurveAndNoneChangesNothing)
{
    const auto fade = IOSFadeTransitionPage::fadeTransitionsBuilder;
    EXPECT_DOUBLE_EQ(fade(0, 0).opacity, 0);
    EXPECT_DOUBLE_EQ(fade(1, 0).opacity, 1);
    EXPECT_GT(fade(0.5, 0).opacity, 0.5);
    EXPECT_EQ(fade(0.5, 1).offset, QPointF());
    const PageTransition& none = PageTransition::of(TransitionType::none);
    // Even at progress 0 and fully covered the frame is the resting one, so a page without a
    // transition is complete from the start.
    EXPECT_EQ(none.frame(0, 1), (TransitionFrame{QPointF(), 1}));
    EXPECT_FALSE(none.animates());
}

class ShownTransitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The restore has to end before the first navigation, because the guard redirects nobody
        // while the account is loading.
        bed.account->finishRestore(*bed.users, completeUser());
        bed.router().go("/home");
        ASSERT_TRUE(bed.show());
        // At "/home" the page on top of the root navigator is itself a navigator, the shell. The
        // cast gives null for any other page, which the next line turns into a failed setup.
        shell = qobject_cast<Navigator*>(bed.router().rootNavigator()->topPage());
        ASSERT_NE(shell, nullptr);
    }

    // The kind and the length of the transition the shell navigator runs now.
    int runningFor() const
    {
        QVariantAnimation* running = shell->runningTransition();
        // -1 stands for no animation at all, so it cannot be mistaken for one with a duration of
        // 0.
        return running ? running->duration() : -1;
    }

    RouterBed bed;
    Navigator* shell = nullptr;
};

TEST_F(ShownTransitions, EachRouteComesWithItsKind)
{
    struct Row {
        const char* path;
        RouteExtra extra;
        int push;
        int pop;
    };
    const ProjectMilestone milestone{.id = 1, .name = QStringLiteral("Fieldwork")};
    const std::vector<Row> rows{
        {"/chat-usage", {}, 300, 300},
        {"/notifications", {}, 300, 300},
        {"/tasks", ArgumentMap{{"current_index", 0}, {"milestone", milestone}}, 300, 300},
        {"/create-project", {}, 300, 300},
        {"/process-payment",
         ArgumentMap{{"order_id", 1}, {"invoice", Invoice{}}, {"amount", 5.0}, {"payment_details", ArgumentMap{}}}, 250,
         200},
        {"/chat-room", {}, 300, 300},
        {"/chat-room", ArgumentMap{{"is_bot", true}}, 300, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        auto pushed = bed.router().push(QString::fromLatin1(row.path), row.extra);
        EXPECT_EQ(runningFor(), row.push);
        // Ends the push by hand, so that the next reading is the pop's animation and the test does
        // not wait in real time.
        shell->finishTransition();
        bed.router().pop();
        EXPECT_EQ(runningFor(), row.pop);
        shell->finishTransition();
    }
}

TEST_F(ShownTransitions, AnInterruptedTransitionEndsAtOnceInItsFinalState)
{
    // The spy starts after the fixture's own navigation, so it counts only the endings caused
    // below.
    QSignalSpy finished(shell, &Navigator::transitionFinished);
    auto first = bed.router().push("/notifications");
    QVariantAnimation* running = shell->runningTransition();
    ASSERT_NE(running, nullptr);
    // Pausing first keeps the clock from moving on, so the transition is caught at exactly 100 of
    // its 300 ms.
    running->pause();
    running->setCurrentTime(100);

    auto second = bed.router().push("/chat-usage");
    EXPECT_EQ(finished.size(), 1) << "the first transition ended when the second navigation came";
    ASSERT_NE(shell->runningTransition(), nullptr);
    // No events have run since the push, so the new animation still stands at its start.
    EXPECT_EQ(shell->runningTransition()->currentTime(), 0);

    bed.router().go("/settings");
    EXPECT_EQ(finished.size(), 2);
    EXPECT_EQ(bed.shownPath(), "/settings");
    EXPECT_TRUE(bed.shownPage()->isVisible());
}

TEST_F(ShownTransitions, ATransitionRunsToItsEndAndLeavesThePageShown)
{
    QSignalSpy finished(shell, &Navigator::transitionFinished);
    auto pushed = bed.router().push("/notifications");
    // The 20 seconds are only an upper bound: the wait returns as soon as the signal comes,
    // normally after about 300 ms.
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(shell->runningTransition(), nullptr);
    EXPECT_TRUE(bed.shownPage()->isVisible());
    EXPECT_EQ(bed.shownPath(), "/notifications");
}

} // namespace
} // namespace velmora::test
