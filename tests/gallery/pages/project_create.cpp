// The project creation wizard as the demo person meets it, over an in-process stand-in: the timeline
// page fresh, with both dates and with its reset message, its date picker, and the progress page
// while the project is created, once created and when the server refused it.

#include "page_shots.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_date_picker_dialog.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_try_again.h"
#include "features/project/presentation/pages/project_create_page.h"
#include "features/project/presentation/widgets/project_setup/p_timeline_setup.h"

#include "async.h"
#include "http/reply_gate.h"
#include "project_create_bed.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace velmora::gallery {
namespace {

const QString kGroup = QStringLiteral("project_create");
const QString kCreateRoute = QStringLiteral("/api/project/project-create");

void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("project creation shot: ") + what);
    }
}

// The person signed in and the wizard in the window, on its timeline page. A held answer is let go
// before the stand-in stops.
struct CreateShotBed {
    test::ProjectCreateBed bed;
    // Stays null unless a shot holds an answer back; the destructor then has nothing to release.
    std::shared_ptr<standin::ReplyGate> held;
    // Becomes null by itself if the window deletes the page before the bed goes.
    QPointer<ProjectCreatePage> page;

    ~CreateShotBed()
    {
        if (held) {
            held->open();
            // Runs while all members are still alive, since they are destroyed after this body.
            // The result isn't passed to require: an exception leaving a destructor would end the
            // program.
            test::waitUntil([this] { return !dynamic_cast<const ProjectCreateLoading*>(bed.bloc->state().get()); });
        }
    }
};

// The stage function is captured by value because the returned PageShot outlives this call. The
// stage returns the bed as a shared_ptr<void>, which still runs CreateShotBed's destructor when
// the last holder lets go.
PageShot wizardShot(std::function<void(CreateShotBed&, QWidget&)> stage)
{
    return {.stage =
                [stage](QWidget& window) {
                    auto shot = std::make_shared<CreateShotBed>();
                    shot->bed.signIn();
                    shot->page = shot->bed.open(window);
                    require(test::answerUpToTimeline(*shot->page), "the timeline page never came");
                    stage(*shot, window);
                    QCoreApplication::processEvents();
                    return std::shared_ptr<void>(shot);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

// A suggested end rather than a preset: no toast over the progress page.
void create(CreateShotBed& shot)
{
    // Needs the timeline step in front and at least four chips, as index 3 is the fourth.
    QTest::mouseClick(shot.page->timelineStep()->suggestionChips()[3], Qt::LeftButton);
    require(test::pressContinue(*shot.page), "the progress page never came");
}

// Waits until the progress page shows the view, faded in.
void waitForView(CreateShotBed& shot, const std::function<QWidget*(VProcessIndicator*)>& view, const char* what)
{
    // Valid only after create, which brings up the progress page.
    VProcessIndicator* submission = shot.page->submission();
    require(test::waitUntil([&] {
                // The view is asked for again at each poll, as it may not exist or be current yet.
                // A graphics effect still set on it means the fade is running.
                return view(submission) && submission->currentView() == view(submission)
                    && !view(submission)->graphicsEffect();
            }),
            what);
}

// The value only gives the lambda something to initialise. kGroup and kCreateRoute stand above it
// because constants in one source file are initialised in order.
const bool registered = [] {
    addPageShot(kGroup, QStringLiteral("timeline_fresh"), wizardShot([](CreateShotBed&, QWidget&) {}));
    addPageShot(kGroup, QStringLiteral("timeline_dates"), wizardShot([](CreateShotBed& shot, QWidget&) {
                    PTimelineSetup* step = shot.page->timelineStep();
                    step->pickStart(QDate(2026, 1, 12));
                    step->pickEnd(QDate(2026, 2, 20));
                    // Jumps to the end of the entrance animation, so the picture doesn't depend on
                    // how long the stage took.
                    step->entrance().setCurrentTime(PTimelineSetup::kEntranceMs);
                }));
    addPageShot(kGroup, QStringLiteral("timeline_error"), wizardShot([](CreateShotBed& shot, QWidget&) {
                    PTimelineSetup* step = shot.page->timelineStep();
                    // The chip comes first, so that a choice already exists when the start moves
                    // to 1 February 2026.
                    QTest::mouseClick(step->suggestionChips()[0], Qt::LeftButton);
                    step->pickStart(QDate(2026, 2, 1));
                    step->entrance().setCurrentTime(PTimelineSetup::kEntranceMs);
                }));
    addPageShot(kGroup, QStringLiteral("date_picker"), wizardShot([](CreateShotBed& shot, QWidget& window) {
                    QTest::mouseClick(shot.page->timelineStep()->startCard(), Qt::LeftButton);
                    require(test::waitUntil([&] {
                                const auto open = PresenterOverlay::openOver(&window);
                                // The emptiness test must precede back(), which needs at least one
                                // element. The last overlay counts only once it contains the
                                // picker.
                                if (open.isEmpty() || !open.back()->findChild<VDatePickerDialog*>()) {
                                    return false;
                                }
                                open.back()->settle();
                                return true;
                            }),
                            "the date picker never opened");
                }));
    addPageShot(kGroup, QStringLiteral("progress_running"), wizardShot([](CreateShotBed& shot, QWidget&) {
                    shot.held = std::make_shared<standin::ReplyGate>();
                    // Applies to the next answer on this route, so it must be set before create
                    // sends the request. The gate is kept in the bed for the destructor to open.
                    shot.bed.standin.server().routes().deliverNext(kCreateRoute, standin::Delivery::heldBy(shot.held));
                    create(shot);
                    require(test::waitUntil([&] { return shot.page->submission()->state() == ProcessState::inProgress; }),
                            "the creation never ran");
                    waitForView(shot, [](VProcessIndicator* view) { return view->progressView(); },
                                "the progress never showed");
                }));
    addPageShot(kGroup, QStringLiteral("progress_success"), wizardShot([](CreateShotBed& shot, QWidget&) {
                    create(shot);
                    waitForView(shot, [](VProcessIndicator* view) { return view->successView(); },
                                "the project was never created");
                }));
    addPageShot(kGroup, QStringLiteral("progress_failure"), wizardShot([](CreateShotBed& shot, QWidget&) {
                    // Refuses one request, and must also come before create. The route is written
                    // here without the leading /api/ that kCreateRoute carries.
                    shot.bed.standin.server().routes().failNext("project/project-create", 1);
                    create(shot);
                    waitForView(shot, [](VProcessIndicator* view) { return view->failureView(); },
                                "the refusal never showed");
                }));
    return true;
}();

} // namespace
} // namespace velmora::gallery
