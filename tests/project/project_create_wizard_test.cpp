// The project creation wizard over the stand-in with the real ProjectBloc, clicked and typed at as a
// person would: what lets each page be left, the project the server receives, a refused creation and
// its retry, and, in the running application, "View Project" and leaving the progress page.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "features/project/presentation/pages/project_create_page.h"
#include "features/project/presentation/widgets/project_setup/p_general_info_setup.h"
#include "features/project/presentation/widgets/project_setup/p_timeline_setup.h"
#include "features/project/presentation/widgets/project_setup/p_type_setup.h"
#include "features/project/presentation/widgets/project_setup/research_list_steps.h"

#include "async.h"
#include "http/http_reply.h"
#include "project_create_bed.h"
#include "running_app.h"
#include "themed_window.h"

#include <QHttpServerRequest>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::continueButton;
using test::pressContinue;
using test::retype;
using test::settledOn;
using test::waitUntil;

// Drives the wizard with mouse and key events and checks what the page allows, what it sends and
// how it shows the outcome. In the first fixture SetUp signs in, opens the page in a window and
// settles its layout; the tests then fill the steps in page order, because Continue stays disabled
// until the current page is valid. Replies arrive through the event loop, so results are waited
// for and not read at once. The second fixture runs the whole application and follows the router's
// path as the wizard is opened and left.
class ProjectCreateWizard : public ::testing::Test {
protected:
    ProjectCreateWizard() : window(Brightness::light, QStringLiteral("en"), QSize(1200, 900))
    {
        // Without margins the page can use the full 1200 by 900 of the window.
        window.column->setContentsMargins(0, 0, 0, 0);
    }

    void SetUp() override
    {
        // Signing in comes before the page is opened, so the wizard starts with a session in
        // place.
        bed.signIn();
        page = bed.open(window);
        ASSERT_TRUE(window.showReady());
        // Whatever ends the column no longer claims spare height through a stretch factor.
        window.column->setStretch(window.column->count() - 1, 0);
        // Delivers the pending layout requests now. Simulated clicks land at a widget's centre, so
        // the geometry has to be final before the first one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    // Looks the button up on each call and answers false when there is none, so a page without the
    // button reads as one that cannot be left.
    bool canContinue() { return continueButton(*page) && continueButton(*page)->isEnabled(); }

    // What the server must receive after `answerUpToTimeline` and the "1 Month" preset on 5 January.
    standin::Json expectedProject()
    {
        // Text is expected as typed, with the trailing blank of the objective and the leading
        // blanks of the question. The supervisor goes out as null and is not left out. The
        // timeline runs 30 days from 5 January, which ends on 4 February.
        return standin::Json{{"type", "master_thesis"},
                             {"name", "Malaria in Douala"},
                             {"description", "Clean water and malaria risk"},
                             {"objectives", {"Map the cases by district "}},
                             {"questions", {"  Which districts are most affected?"}},
                             {"supervisor", nullptr},
                             {"timeline", {"2026-01-05", "2026-02-04"}}};
    }

    void presetMonth()
    {
        // The chip is picked by its number of days, so neither its place nor its label matters. If
        // no chip has 30 days, nothing is clicked and no failure is raised here.
        for (TimelineChip* chip : page->timelineStep()->presetChips()) {
            if (chip->days() == 30) {
                QTest::mouseClick(chip, Qt::LeftButton);
            }
        }
    }

    // Declared before the window, so it is built first and destroyed after it.
    test::ProjectCreateBed bed;
    test::ThemedWindow window;
    ProjectCreatePage* page = nullptr;
};

TEST_F(ProjectCreateWizard, EachPageAsksForWhatItNeeds)
{
    // No type yet.
    EXPECT_FALSE(canContinue());
    QTest::mouseClick(page->typeStep()->cards()[2], Qt::LeftButton);
    EXPECT_TRUE(canContinue());
    EXPECT_TRUE(page->typeStep()->cards()[2]->isChosen());
    ASSERT_TRUE(pressContinue(*page));

    QWidget* name = page->generalInfoStep()->nameField()->editor();
    QWidget* description = page->generalInfoStep()->descriptionField()->editor();
    struct Case {
        const char* name;
        const char* description;
        bool allowed;
    };
    // Both fields must pass at once: the title from 10 characters, the description from 15. The
    // last row shows that a field that was valid before blocks the page again once it is cleared.
    const Case general[] = {
        {"Malaria 9", "Clean water and malaria", false},   // a title of 9 characters
        {"Malaria 10", "Clean water and malaria", true},   // of 10
        {"Malaria 10", "Fourteen chars", false},           // an objective of 14 characters
        {"Malaria 10", "Fifteen chars!!", true},           // of 15
        {"", "Fifteen chars!!", false},                    // typed, then cleared
    };
    for (const Case& row : general) {
        retype(description, QString::fromLatin1(row.description));
        retype(name, QString::fromLatin1(row.name));
        EXPECT_EQ(canContinue(), row.allowed) << row.name << " / " << row.description;
    }
    // The last row left the title empty, so it is typed again; the 15 character description from
    // that row still stands.
    retype(name, QStringLiteral("Malaria in Douala"));
    ASSERT_TRUE(pressContinue(*page));

    struct ItemCase {
        QStringList items;
        bool allowed;
    };
    // Length is judged on the trimmed text, and one row that is too short blocks the page even
    // when the others pass.
    const ItemCase items[] = {
        {{QStringLiteral("          ")}, false},                               // blanks only
        {{QStringLiteral("abc          ")}, false},                            // 13 characters, 3 once trimmed
        {{QStringLiteral("Which districts?")}, true},
        {{QStringLiteral("Which districts?"), QStringLiteral("short")}, false}, // every row counts
        {{QStringLiteral("Which districts?"), QStringLiteral("When do cases peak?")}, true},
    };
    // Questions come before objectives because that is the order of the pages, and each round ends
    // by moving on to the next one. The casts give the braced list one element type, which it
    // needs to be deduced.
    for (PListSetup* step : {static_cast<PListSetup*>(page->questionsStep()), static_cast<PListSetup*>(page->objectivesStep())}) {
        for (const ItemCase& row : items) {
            // Brings the step back to a single row, so a case with two items does not leak into
            // the next. Removing from the end leaves the indexes of the other rows alone.
            while (step->rowCount() > 1) {
                QTest::mouseClick(step->removeButton(step->rowCount() - 1), Qt::LeftButton);
            }
            for (int i = 0; i < row.items.size(); ++i) {
                // The first row is already there, so a case with two items clicks the add button
                // once.
                if (i >= step->rowCount()) {
                    QTest::mouseClick(step->addButton(), Qt::LeftButton);
                }
                retype(step->field(i)->editor(), row.items[i]);
            }
            EXPECT_EQ(canContinue(), row.allowed) << row.items.join(u'|').toStdString();
        }
        ASSERT_TRUE(pressContinue(*page));
    }

    // The timeline holds the opening's date only.
    ASSERT_EQ(page->currentPage(), 4);
    // One date is not a timeline: the page stays blocked until a suggestion has been chosen as
    // well.
    EXPECT_EQ(page->form().timeline().size(), 1u);
    EXPECT_FALSE(canContinue());
    QTest::mouseClick(page->timelineStep()->suggestionChips()[0], Qt::LeftButton);
    EXPECT_TRUE(canContinue());

    // Back goes one page back and shows what was entered.
    QTest::mouseClick(test::backButton(*page), Qt::LeftButton);
    ASSERT_TRUE(settledOn(*page, 3));
    // The second row of the last case, so the added row also survived leaving the page.
    EXPECT_EQ(page->objectivesStep()->field(1)->text(), QStringLiteral("When do cases peak?"));
    EXPECT_TRUE(canContinue());
}

TEST_F(ProjectCreateWizard, AValueOfAnotherKindMakesThePageInvalid)
{
    QTest::mouseClick(page->typeStep()->cards()[0], Qt::LeftButton);
    ASSERT_TRUE(canContinue());
    // A list arrives where the type is otherwise a single choice. The page was valid a moment ago,
    // so it must not go on counting the earlier choice.
    page->updateField(QStringLiteral("type"), QStringList{QStringLiteral("phd_thesis")});
    EXPECT_FALSE(canContinue());
}

TEST_F(ProjectCreateWizard, TheProjectReachesTheServerAsEntered)
{
    // Recording starts before the wizard is filled in, so the creation request cannot be missed.
    const auto received = bed.recordCreations();
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    presetMonth();
    ASSERT_TRUE(pressContinue(*page));

    ASSERT_TRUE(waitUntil([&] { return page->submission()->isCompleted() && page->viewProjectButton()->isVisible(); }));
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(received->front()["data"], expectedProject());
    // Nothing on the progress page goes back to the steps.
    EXPECT_TRUE(!continueButton(*page) || !continueButton(*page)->isVisible());
    // Going back is blocked too, so the page cannot simply be popped.
    EXPECT_FALSE(page->progressLayout()->options().canPop);
}

TEST_F(ProjectCreateWizard, ARefusedCreationShowsTheFailureAndRetrySendsTheSameProject)
{
    const auto received = bed.recordCreations();
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    presetMonth();
    // Only the next creation call fails. The retry after it reaches the normal route and succeeds.
    bed.standin.server().routes().failNext("project/project-create", 1);
    ASSERT_TRUE(pressContinue(*page));

    VProcessIndicator* submission = page->submission();
    // There may be no failure view before the failure, so the pointer is tested first on each
    // poll.
    ASSERT_TRUE(waitUntil([&] { return submission->failureView() && submission->failureView()->isVisible(); }));
    EXPECT_FALSE(submission->isCompleted());
    EXPECT_FALSE(page->viewProjectButton()->isVisible());

    QTest::mouseClick(submission->failureView()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return submission->isCompleted(); }));
    // The refused request is recorded too: one from Continue and one from the retry button.
    ASSERT_EQ(received->size(), 2u);
    EXPECT_EQ((*received)[0]["data"], expectedProject());
    EXPECT_EQ((*received)[1]["data"], expectedProject());
}

TEST_F(ProjectCreateWizard, ACreationTheServerDeclinesIsAFailureNotACongratulation)
{
    // The server answers, but with false: nothing was created.
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post,
                                          QStringLiteral("/api/project/project-create"),
                                          [](const QHttpServerRequest&) {
                                              // The reply is well formed and carries no error; the
                                              // false inside the result is the only sign that the
                                              // creation was declined.
                                              return standin::HttpReply::json(
                                                  {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"data", false}}}});
                                          });
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    presetMonth();
    ASSERT_TRUE(pressContinue(*page));

    VProcessIndicator* submission = page->submission();
    ASSERT_TRUE(waitUntil([&] { return submission->failureView() && submission->failureView()->isVisible(); }));
    EXPECT_EQ(submission->state(), ProcessState::failed);
    EXPECT_FALSE(submission->isCompleted());
    EXPECT_FALSE(page->viewProjectButton()->isVisible());
}

TEST_F(ProjectCreateWizard, AnotherScreensProjectReadLeavesTheProgressAsItIs)
{
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    presetMonth();
    ASSERT_TRUE(pressContinue(*page));
    ASSERT_TRUE(waitUntil([&] { return page->submission()->isCompleted(); }));

    // The read is awaited to its end, so a progress view that reacted to another request's states
    // would already have left the completed state when the checks run.
    test::await(bed.bloc->add(std::make_shared<ProjectGet>(0, true)));
    EXPECT_EQ(page->submission()->state(), ProcessState::completed);
    EXPECT_EQ(page->submission()->currentView(), page->submission()->successView());
}

// The running application: the wizard pushed over the home tab.
class ProjectCreateInTheApp : public ::testing::Test {
protected:
    QString path() { return app.router().state().path; }

    // Pushes the wizard on top of the current page, which is why closing it leads back to /home.
    // Callers check the result for null before using it.
    ProjectCreatePage* openWizard()
    {
        app.router().push(QStringLiteral("/create-project"));
        return app.shownPage<ProjectCreatePage>();
    }

    test::RunningApp app;
};

TEST_F(ProjectCreateInTheApp, EscapeClosesTheStepsAndAsksOnTheProgressPage)
{
    ASSERT_TRUE(app.signIn());
    ProjectCreatePage* page = openWizard();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->typeStep()->cards()[1], Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    // Escape on a step closes the wizard at once, also past the first page.
    QTest::keyClick(page->generalInfoStep()->nameField()->editor(), Qt::Key_Escape);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));

    // The first wizard has been closed, so its pointer is replaced and not used again.
    page = openWizard();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    QTest::mouseClick(page->timelineStep()->suggestionChips()[2], Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    // The key press below is sent to this button, so it has to be on screen first.
    ASSERT_TRUE(app.waitFor([&] { return page->goHomeButton()->isVisible(); }));

    QTest::keyClick(page->goHomeButton(), Qt::Key_Escape);
    // Escape only brings up the question here. The path stays at /create-project until the leave
    // button is clicked.
    auto* leave = app.presented<QAbstractButton>(QStringLiteral("leave"));
    ASSERT_NE(leave, nullptr) << "leaving asks first";
    EXPECT_EQ(path(), u"/create-project");
    QTest::mouseClick(leave, Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/home"; }));
    EXPECT_TRUE(app.nothingPresented());
}

TEST_F(ProjectCreateInTheApp, ViewProjectReadsTheProjectAfreshOnTheProjectsTab)
{
    ASSERT_TRUE(app.signIn());
    // Shared with the watcher, which is held by the server in the fixture and so can outlast this
    // function's local variables.
    auto projectReads = std::make_shared<int>(0);
    app.environment.standin.server().routes().watch(QStringLiteral("/api/dataset/call_kw"),
                                                    [projectReads](const QHttpServerRequest& request) {
                                                        // Calls for different models share this route, so
                                                        // the body is searched to count just those that name
                                                        // the project model.
                                                        if (request.body().contains("\"project.project\"")) {
                                                            ++*projectReads;
                                                        }
                                                    });
    ProjectCreatePage* page = openWizard();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::answerUpToTimeline(*page));
    QTest::mouseClick(page->timelineStep()->suggestionChips()[3], Qt::LeftButton);
    ASSERT_TRUE(pressContinue(*page));
    ASSERT_TRUE(app.waitFor([&] { return page->viewProjectButton()->isVisible(); }));
    // Taken right before the click, so reads made while the wizard was open or the project was
    // created do not count.
    const int before = *projectReads;
    QTest::mouseClick(page->viewProjectButton(), Qt::LeftButton);
    ASSERT_TRUE(app.waitFor([&] { return path() == u"/projects"; }));
    // The path can change before the read has reached the server, so the count is waited for
    // separately.
    EXPECT_TRUE(app.waitFor([&] { return *projectReads > before; })) << "the project is read from the server";
}

} // namespace
} // namespace velmora
