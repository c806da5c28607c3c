// The submission view: progress, the completion run with short durations, success and failure.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/v_circular_progress_indicator.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_try_again.h"
#include "core/network/connection_checker.h"

#include "async.h"
#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ThemedWindow;

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

class ProcessIndicatorTest : public ::testing::Test {
protected:
    // Builds a fresh window and indicator; a second call destroys the earlier pair when the new
    // window is assigned. The callbacks count into the fixture, the steps are fixed at 4, and
    // onBack stays empty unless a test gives one.
    VProcessIndicator* show(ProcessState state, std::chrono::milliseconds duration = 2000ms,
                            const QString& language = QStringLiteral("en"), std::function<void()> onBack = {})
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language);
        indicator = window->add(new VProcessIndicator({.state = state,
                                                       .title = QStringLiteral("Creating your project"),
                                                       .subtitle = QStringLiteral("This takes a few seconds"),
                                                       .successTitle = QStringLiteral("Your project is ready"),
                                                       .onRetry = [this] { ++retries; },
                                                       .onBack = std::move(onBack),
                                                       .onCompleted = [this] { ++completions; },
                                                       .steps = 4,
                                                       .duration = duration,
                                                       .successAsset = QStringLiteral(":/svgs/project.svg")},
                                                      connectivity));
        EXPECT_TRUE(window->showReady());
        return indicator;
    }

    // Declared before the window, so it outlives the indicator that is built on it.
    AppInternetConnectionCubit connectivity{std::make_shared<SilentConnection>(), 0ms};
    std::unique_ptr<ThemedWindow> window;
    VProcessIndicator* indicator = nullptr;
    int retries = 0;
    int completions = 0;
};

TEST_F(ProcessIndicatorTest, InProgressShowsTheTextsAnEmptyRingAndTheDots)
{
    show(ProcessState::inProgress);
    EXPECT_EQ(indicator->currentView(), indicator->progressView());
    // The texts are gathered from all labels and looked up, so the test does not depend on how the
    // labels are nested or ordered.
    const QList<VLabel*> labels = indicator->progressView()->findChildren<VLabel*>();
    QStringList texts;
    for (VLabel* label : labels) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Creating your project"));
    EXPECT_TRUE(texts.contains("This takes a few seconds"));
    // The number and the ring are separate widgets, so both are checked for the starting value.
    EXPECT_EQ(indicator->percentLabel()->text(), "0%");
    EXPECT_EQ(indicator->ring()->percent(), 0.0);
    EXPECT_EQ(indicator->ring()->width(), 240);
}

TEST_F(ProcessIndicatorTest, ASuccessWaitsItsStepsAtZeroThenFillsTheRingThenShowsTheSuccessView)
{
    show(ProcessState::inProgress, 400ms);
    std::vector<int> stepsSeen;
    bool zeroDuringSteps = true;
    // Connected before the state changes, so the start of the climb cannot be missed. The check
    // runs inside the signal, at the moment the animation starts.
    QObject::connect(&indicator->progressAnimation(), &QAbstractAnimation::stateChanged, indicator,
                     [this](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Running) {
                             EXPECT_EQ(indicator->stepCount(), 4) << "the climb starts after the four steps";
                         }
                     });
    // Recorded while the animation's end is being signalled, because after the wait onCompleted
    // may already have run and the order would be lost. The -1 differs from the expected 0, so a
    // signal that never came fails the test too.
    bool successAtEnd = false;
    int completionsAtEnd = -1;
    QObject::connect(&indicator->progressAnimation(), &QAbstractAnimation::finished, indicator, [&] {
        successAtEnd = indicator->isCompleted() && indicator->currentView() == indicator->successView();
        completionsAtEnd = completions;
    });

    // The change from in progress to completed is what starts the run; an indicator created as
    // completed stays still.
    indicator->setState(ProcessState::completed);
    ASSERT_TRUE(test::waitUntil([&] {
        // The wait's condition also samples the run, adding a step count only when it differs from
        // the last. Polling can skip a value, for example 0, 1, 3, 4, so only the first and last
        // are checked afterwards.
        if (stepsSeen.empty() || stepsSeen.back() != indicator->stepCount()) {
            stepsSeen.push_back(indicator->stepCount());
        }
        // With the climb not running and the run not completed, what is left is the time of the
        // steps. A single reading other than 0% turns the flag false for good.
        if (indicator->progressAnimation().state() != QAbstractAnimation::Running && !indicator->isCompleted()) {
            zeroDuringSteps = zeroDuringSteps && indicator->percentLabel()->text() == "0%";
        }
        return indicator->isCompleted();
    }));
    EXPECT_TRUE(zeroDuringSteps) << "the ring stays at 0 % while the steps count";
    EXPECT_EQ(stepsSeen.front(), 0);
    EXPECT_EQ(stepsSeen.back(), 4);
    EXPECT_TRUE(successAtEnd);
    EXPECT_EQ(completionsAtEnd, 0) << "onCompleted comes after the switch";
    EXPECT_EQ(indicator->percentLabel()->text(), "100%");
    // The count was still 0 when the animation finished, so the callback has to be waited for.
    ASSERT_TRUE(test::waitUntil([&] { return completions == 1; }));
    EXPECT_EQ(indicator->successAnimation().duration(), VProcessIndicator::kSuccessFadeMs);
    // The fade must have stopped before its value is read; while it runs, the value may still be
    // short of 1.0.
    ASSERT_TRUE(test::waitUntil([&] { return indicator->successAnimation().state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(indicator->successAnimation().currentValue().toReal(), 1.0);

    // A failure and a new success after the run: the success view at once, no new run.
    indicator->setState(ProcessState::failed);
    EXPECT_EQ(indicator->currentView(), indicator->failureView());
    indicator->setState(ProcessState::completed);
    EXPECT_EQ(indicator->currentView(), indicator->successView());
    // Gives a second onCompleted time to arrive. The count staying at 1 and the steps at 4 show
    // that the earlier run was not repeated.
    QTest::qWait(50);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(indicator->stepCount(), 4);
}

TEST_F(ProcessIndicatorTest, ShownAlreadyCompletedItStartsNoRun)
{
    show(ProcessState::completed, 40ms);
    // Five times the 40 ms run, so one started by mistake would have had time to show in the
    // steps, the percentage or the view.
    QTest::qWait(200);
    EXPECT_FALSE(indicator->isCompleted());
    EXPECT_EQ(indicator->stepCount(), 0);
    EXPECT_EQ(indicator->currentView(), indicator->progressView());
    EXPECT_EQ(indicator->percentLabel()->text(), "0%");
}

TEST_F(ProcessIndicatorTest, AFailureOffersRetryAndGoingBackWithTheDefaultMessageInEachLanguage)
{
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        int backs = 0;
        // The fixture's count lasts through both languages, so it is set back for each pass; backs
        // is local and starts at 0 by itself.
        retries = 0;
        show(ProcessState::inProgress, 2000ms, language, [&backs] { ++backs; });
        indicator->setState(ProcessState::failed);
        VTryAgain* failure = indicator->failureView();
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(indicator->currentView(), failure);
        EXPECT_EQ(failure->title()->text(), language == "fr" ? "Échec du processus. Veuillez réessayer."
                                                             : "Process failed. Please try again.");
        QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
        // The back button is expected here because this test passes an onBack.
        ASSERT_NE(failure->backButton(), nullptr);
        QTest::mouseClick(failure->backButton(), Qt::LeftButton);
        EXPECT_EQ(retries, 1);
        EXPECT_EQ(backs, 1);
        // The indicator's onBack refers to backs, which ends with this pass of the loop, so the
        // window holding the indicator goes first.
        window.reset();
    }
}

TEST_F(ProcessIndicatorTest, AnIndicatorRemovedDuringItsRunDoesNothingMore)
{
    show(ProcessState::inProgress, 100ms);
    indicator->setState(ProcessState::completed);
    // Deleted right after the run was started, with its steps and climb still to come. From here
    // on the indicator pointer dangles, and only the fixture's count may be read.
    delete indicator;
    // Three times the run's 100 ms, long enough for a leftover timer or animation to have called
    // onCompleted.
    QTest::qWait(300);
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace velmora
