// The scholarship subscription as the demo person meets it, over an in-process stand-in: each step
// answered (the countries with their chosen chips unfolded and folded, and while the countries
// load), and the submission in progress, subscribed and refused.

#include "page_shots.h"

#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "features/scholarship/presentation/pages/scholarship_subscribe_page.h"
#include "features/scholarship/presentation/widgets/radio_choices.h"
#include "features/scholarship/presentation/widgets/schol_academic_info.h"
#include "features/scholarship/presentation/widgets/schol_country_preference.h"
#include "features/scholarship/presentation/widgets/schol_details.h"
#include "features/scholarship/presentation/widgets/schol_study_preference.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "http/reply_gate.h"
#include "scholarship_wizard.h"
#include "scholarships_tab_bed.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace velmora::gallery {
namespace {

// Registers shots of the subscription wizard, each taken at the point where its drive function
// stops. The stage made by wizardShot signs the demo person in, opens the wizard and then runs the
// drive, which answers the steps in order up to the one wanted. Shots of the submission build on
// chooseCountries, then press Continue and wait in waitForSubmission for the view they need. What
// the server should do with the submission has to be arranged before that press, because the press
// is what leads to the request.
const QString kSubscribeRoute = QStringLiteral("/api/website-slides/scholarship-subscribe");

// The exception leaves the stage, and the bed is destroyed on the way out, so a failed step still
// lets a held answer go.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("scholarship subscription shot: ") + what);
    }
}

// The demo person signed in with the window's language (the country names come in it) and the wizard
// in the window. A held answer is let go before the stand-in stops.
struct WizardShotBed {
    test::ScholarshipsTabBed bed;
    // Null unless the submission is held back, which only the sending shot does.
    std::shared_ptr<standin::ReplyGate> held;
    // Turns null by itself if the page is deleted before the bed, where a plain pointer would
    // dangle.
    QPointer<ScholarshipSubscribePage> page;

    ~WizardShotBed()
    {
        if (held) {
            held->open();
            test::waitUntil([this] { return !dynamic_cast<const ScholarshipSubscribeLoading*>(bed.bloc->state().get()); });
        }
    }

    // Must run before any other method here, since it sets `page`. The language is written to the
    // account before the sign-in, so that the session starts with it.
    void open(QWidget& window)
    {
        standin::Accounts& accounts = bed.standin.server().accounts();
        const auto credential = accounts.credentials.byLogin(standin::verifiedDemoAccount().email);
        // Only the start of the locale's name counts: fr_CA gives the account fr_FR, while de_DE,
        // like any other language, gives en_US.
        const bool french = window.locale().name().startsWith(QStringLiteral("fr"));
        accounts.directory.update(credential->uid, {{"lang", french ? "fr_FR" : "en_US"}}, standin::Json::object());
        bed.signIn();
        page = bed.openWizard(window);
        require(page != nullptr, "the countries were never answered");
    }

    // The country step with its chips, three countries chosen.
    void chooseCountries()
    {
        require(test::answerUpToCountries(*page), "a step did not move on");
        // Firing the timer by hand ends the wait of the country step without real time passing.
        // The pointer is tested first, so a step that set no timer fails with this message and not
        // with a crash.
        require(bed.countryWait && bed.countryWait->fire(), "the country step did not wait");
        // A chip is known only by its name, which depends on the language. So the code is turned
        // into an id, the id into a country from the page's own list, and that country's name into
        // the chip: KE finds the same country whether the page is in French or in English.
        for (const char* code : {"GH", "KE", "CM"}) {
            const qint64 id = bed.standin.server().accounts().directory.countryIdByCode(code).value();
            VTapArea* chosen = nullptr;
            // The chips are asked for anew for each code, so no pointer from before the last click
            // is used again.
            for (VTapArea* chip : page->countryPreference()->choiceChips()) {
                for (const Country& country : page->countries()) {
                    if (country.id == id && chip->accessibleName() == country.name) {
                        chosen = chip;
                    }
                }
            }
            require(chosen != nullptr, "a country was not offered");
            QTest::mouseClick(chosen, Qt::LeftButton);
        }
    }

    // The submission step showing the view `view` picks, faded in.
    void waitForSubmission(const std::function<QWidget*(VProcessIndicator*)>& view)
    {
        // Steps count from 0: academic information, study, details, countries, and submission as
        // 4.
        require(test::settledOn(*page, 4), "the submission step never showed");
        VProcessIndicator* submission = page->submission();
        // `view` is called again on each poll because the view may not exist yet. A view that
        // exists must also be the current one and carry no graphics effect, which is what remains
        // on it while it fades in; a picture taken earlier would show it half transparent.
        require(test::waitUntil([&] {
                    return view(submission) && submission->currentView() == view(submission)
                        && !view(submission)->graphicsEffect();
                }),
                "the submission never showed its view");
    }
};

// Each run of the stage gets a new bed, opened before the drive, so a drive can use `page` without
// a check. The shared pointer to void still runs the bed's own destructor when the last holder
// lets go.
PageShot wizardShot(std::function<void(WizardShotBed&)> drive)
{
    return {.stage =
                [drive = std::move(drive)](QWidget& window) {
                    auto shot = std::make_shared<WizardShotBed>();
                    shot->open(window);
                    drive(*shot);
                    return std::shared_ptr<void>(shot);
                },
            .themes = {Brightness::light, Brightness::dark}};
}

const bool academic = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step0_academic"),
                                  wizardShot([](WizardShotBed& shot) { test::answerAcademicInfo(*shot.page); }));

// Continue is not pressed, so the page stays on step 0 with 4.5 typed as the grade.
const bool gpaRule = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step0_gpa_out_of_range"),
                                 wizardShot([](WizardShotBed& shot) {
                                     test::answerAcademicInfo(*shot.page, QStringLiteral("4.5"));
                                     QTest::mouseClick(shot.page->academicInfo()->answer()->row(1), Qt::LeftButton);
                                 }));

const bool study = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step1_study"),
                               wizardShot([](WizardShotBed& shot) {
                                   test::answerAcademicInfo(*shot.page);
                                   require(test::pressContinue(*shot.page), "step 0 did not move on");
                                   QWidget* notes = shot.page->studyPreference()->notesField()->editor();
                                   // The field has to hold the focus before the keys are sent, and
                                   // it keeps it in the picture.
                                   notes->setFocus(Qt::TabFocusReason);
                                   QTest::keyClicks(notes, QStringLiteral("Soil science and water management"));
                               }));

const bool details = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step2_details"),
                                 wizardShot([](WizardShotBed& shot) {
                                     require(test::answerUpToCountries(*shot.page), "a step did not move on");
                                     // The helper runs on to the countries, step 3, so one step
                                     // back shows the details, step 2, with their answers filled
                                     // in.
                                     QTest::mouseClick(test::backButton(*shot.page), Qt::LeftButton);
                                     require(test::settledOn(*shot.page, 2), "the details never showed again");
                                 }));

// Leaves the step's timer unfired, unlike chooseCountries, so the countries are still loading in
// the picture.
const bool countriesWaiting = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step3_countries_waiting"),
                                          wizardShot([](WizardShotBed& shot) {
                                              require(test::answerUpToCountries(*shot.page), "a step did not move on");
                                          }));

const bool countriesUnfolded = addPageShot(QStringLiteral("scholarship_subscribe"),
                                           QStringLiteral("step3_countries_unfolded"),
                                           wizardShot([](WizardShotBed& shot) { shot.chooseCountries(); }));

const bool countriesFolded = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step3_countries_folded"),
                                         wizardShot([](WizardShotBed& shot) {
                                             shot.chooseCountries();
                                             ScholCountryPreference* step = shot.page->countryPreference();
                                             QTest::mouseClick(step->header(), Qt::LeftButton);
                                             // The click only starts the folding; the box counts
                                             // as folded once it is no longer visible.
                                             require(test::waitUntil([step] { return !step->selectedBox()->isVisible(); }),
                                                     "the chosen chips never folded");
                                         }));

const bool sending = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step4_sending"),
                                 wizardShot([](WizardShotBed& shot) {
                                     shot.chooseCountries();
                                     // Set up before Continue is pressed, or the answer could come
                                     // back first and the progress view would be gone. The gate
                                     // stays shut until the bed is destroyed.
                                     shot.held = std::make_shared<standin::ReplyGate>();
                                     shot.bed.standin.server().routes().deliverNext(kSubscribeRoute,
                                                                                    standin::Delivery::heldBy(shot.held));
                                     require(test::pressContinue(*shot.page), "the countries did not move on");
                                     shot.waitForSubmission([](VProcessIndicator* view) { return view->progressView(); });
                                 }));

const bool subscribed = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step4_subscribed"),
                                    wizardShot([](WizardShotBed& shot) {
                                        shot.chooseCountries();
                                        require(test::pressContinue(*shot.page), "the countries did not move on");
                                        shot.waitForSubmission([](VProcessIndicator* view) { return view->successView(); });
                                    }));

const bool refused = addPageShot(QStringLiteral("scholarship_subscribe"), QStringLiteral("step4_refused"),
                                 wizardShot([](WizardShotBed& shot) {
                                     shot.chooseCountries();
                                     // Fails one request, the submission. The route is written
                                     // here without the /api/ that kSubscribeRoute has.
                                     shot.bed.standin.server().routes().failNext("website-slides/scholarship-subscribe", 1);
                                     require(test::pressContinue(*shot.page), "the countries did not move on");
                                     shot.waitForSubmission([](VProcessIndicator* view) -> QWidget* {
                                         return view->failureView();
                                     });
                                 }));

} // namespace
} // namespace velmora::gallery
