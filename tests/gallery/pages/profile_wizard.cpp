// The profile wizard as a new account meets it, over an in-process stand-in: each step, the finish
// step loading, welcoming and failed, update mode before and after Save, and the three choice sheets
// (a dialog on wide windows, a sheet on a narrow one).

#include "page_shots.h"

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "features/auth/presentation/pages/complete_profile_page.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/name_profile.h"
#include "features/auth/presentation/widgets/profile/path_selection.h"
#include "features/auth/presentation/widgets/profile/selector_box.h"
#include "l10n/app_localizations.h"

#include "account_pages_testbed.h"
#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "http/reply_gate.h"
#include "profile_wizard.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <stdexcept>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

// Signing up, setting the language and fetching the mailed code all look the person up by this
// address, so they have to share it.
const QString kNewcomer = QStringLiteral("nadia.kamga@velmora.test");
// Read by sheetShot while the constants at the end of the file are initialised, so it has to be
// defined above them.
const QSize kNarrow(420, 860);

// Stops the shot with a clear reason when the page never reached the moment it pictures.
void require(bool reached, const char* what)
{
    if (!reached) {
        throw std::runtime_error(std::string("profile wizard shot: ") + what);
    }
}

// The account feature over its own stand-in, a person signed in with the window's language, and the
// wizard's page in the window. An update held back is let go before the stand-in stops.
struct WizardBed {
    test::AccountPagesTestbed account;
    std::shared_ptr<standin::ReplyGate> heldUpdate;
    // A QPointer becomes null when the window deletes the page, so the bed never holds a dangling
    // pointer to it.
    QPointer<CompleteProfilePage> page;

    ~WizardBed()
    {
        if (heldUpdate) {
            heldUpdate->open();
            test::waitUntil([this] {
                return !dynamic_cast<const AuthUpdateAccountLoading*>(account.bloc->state().get())
                    && !dynamic_cast<const AuthLoading*>(account.bloc->state().get());
            });
        }
    }

    // Server records (country and program names) come in the person's language.
    void speak(const std::string& email, const QString& language)
    {
        // The credential is used without a check, so an account must already exist under this
        // login; for a newcomer that means after sign-up. "fr" is stored as fr_FR, and any other
        // language as en_US.
        standin::Accounts& accounts = account.standin.server().accounts();
        const auto credential = accounts.credentials.byLogin(email);
        accounts.directory.update(credential->uid,
                                  {{"lang", language == QStringLiteral("fr") ? "fr_FR" : "en_US"}}, standin::Json::object());
    }

    // A new person signed up and verified with the code the stand-in mailed, as the sign-up pages do.
    void signUpNewcomer(const QString& language)
    {
        // The order is fixed: the account must exist before speak() can find it, and the code is
        // mailed by the sign-up. The language is set before verification, so that what follows
        // already comes in it. Each event is awaited, because the next step relies on its outcome.
        test::await(account.bloc->add(std::make_shared<AuthSignUp>(kNewcomer, Secret(QStringLiteral("wizard-Pass-2024")))));
        speak(kNewcomer.toStdString(), language);
        const std::optional<std::string> code = account.standin.lastCodeSentTo(kNewcomer.toStdString());
        require(code.has_value(), "no code was mailed");
        test::await(account.bloc->add(std::make_shared<AuthVerifyAccount>(kNewcomer, Secret(QString::fromStdString(*code)))));
    }

    // The demo person, whose profile is complete (a student with a program and a level).
    void signInDemoPerson(const QString& language)
    {
        // The language goes into the record before the sign-in, so the session starts with it.
        speak(standin::verifiedDemoAccount().email, language);
        account.signIn();
    }

    // The page in the window, once its program and country lists have arrived.
    void open(QWidget& window, CompleteProfileArguments arguments = {})
    {
        // A null result is reported as unanswered lists. With the default arguments the wizard
        // opens in its ordinary mode; updateShot passes its own.
        page = test::openProfileWizard(account, window, arguments);
        require(page != nullptr, "the lists were never answered");
    }

    ProgressLayoutFrame* frame() const { return page->progressLayout()->frame(); }

    // Steps count from 0: names are 0, the path 1, the academic step 2 and the finish 3. Waiting
    // for the pager to rest keeps clicks and typing off a page that is still sliding.
    void settledOn(int step) const { require(test::settledOn(*page, step), "the pager never rested on its step"); }

    void clickContinue() const
    {
        // The frame makes its buttons anew with each change of the form.
        require(test::waitUntil([this] { return frame()->continueButton()->isEnabled(); }), "Continue stayed disabled");
        // The button is fetched again after the wait and not kept from it, since the one that was
        // tested may have been replaced in between.
        QTest::mouseClick(frame()->continueButton(), Qt::LeftButton);
    }

    // Fills both names but does not press Continue, so the first shot can stop here while the
    // later ones go on.
    void answerNames() const
    {
        settledOn(0);
        test::typeInto(page->nameProfile()->nameField(), QStringLiteral("Nadia Kamga"));
        test::typeInto(page->nameProfile()->preferedNameField(), QStringLiteral("Nadia"));
    }

    // A slug that no card carries clicks nothing, and the wait on the form then fails with "the
    // path was not taken". The form is checked first, as it proves that the click was accepted.
    void choosePath(const QString& slug) const
    {
        for (ResearcherCard* card : page->pathSelection()->cards()) {
            if (card->slug() == slug) {
                QTest::mouseClick(card, Qt::LeftButton);
            }
        }
        require(test::waitUntil([this, slug] { return page->form().researcherType == slug; }), "the path was not taken");
        // All the cards are waited for and not just the clicked one, so no selection animation is
        // caught halfway in the picture.
        for (ResearcherCard* card : page->pathSelection()->cards()) {
            require(test::waitUntil([card] { return card->selection().state() == QAbstractAnimation::Stopped; }),
                    "the cards kept moving");
        }
    }

    // Steps 1 and 2 answered; the page rests on the academic step.
    void reachAcademicStep(const QString& slug) const
    {
        answerNames();
        clickContinue();
        settledOn(1);
        choosePath(slug);
        clickContinue();
        settledOn(2);
    }

    // Leaves the sheet open: choose() closes it by taking a row, while the sheet shots picture it
    // as it is.
    ChoiceSheet* openSheet(SelectorBox* box) const
    {
        ChoiceSheet* sheet = test::openChoiceSheet(box);
        require(sheet != nullptr, "the sheet never opened");
        return sheet;
    }

    // Takes the row at `index` of the box's sheet.
    void choose(SelectorBox* box, std::size_t index) const
    {
        ChoiceSheet* sheet = openSheet(box);
        // The index counts from 0, so choosing 1 needs a sheet with at least two rows. Checking
        // before the click gives a readable failure instead of an access past the end.
        require(sheet->rows().size() > index, "the sheet has too few rows");
        QTest::mouseClick(sheet->rows()[index], Qt::LeftButton);
        // The sheet is deleted when it closes, so the wait holds a QPointer that turns null at
        // that moment. A plain pointer would go on looking valid after the deletion.
        require(test::waitUntil([sheet = QPointer<ChoiceSheet>(sheet)] { return !sheet; }), "the sheet stayed open");
    }

    // A student's academic step, answered: a field of study and a level.
    void answerAsStudent() const
    {
        // Both boxes take their second row, at index 1. The form is then checked for step 2, since
        // Continue is enabled from the form's state and a closed sheet alone does not prove that
        // the answer was stored.
        reachAcademicStep(QStringLiteral("student"));
        AcademicBackground* academic = page->academicBackground();
        choose(academic->programBox(), 1);
        choose(academic->levelBox(), 1);
        require(test::waitUntil([this] { return page->form().isValid(2); }), "the academic step stayed invalid");
    }

    // The view is passed as a function and asked for at each poll, because it may not exist when
    // the wait starts. It must exist, be the current view and have no effect left on it. The pager
    // is checked last, so the step itself has stopped sliding too.
    void waitForFinish(const std::function<QWidget*(VProcessIndicator*)>& view) const
    {
        VProcessIndicator* finish = page->finish();
        // Shown and faded in: a view fading carries an opacity effect until its fade ends.
        require(test::waitUntil([&] {
                    return view(finish) && finish->currentView() == view(finish) && !view(finish)->graphicsEffect();
                }),
                "the finish step never showed its view");
        settledOn(3);
    }
};

// If `drive` throws, the bed is released on the way out, and its destructor still opens a gate
// that was set. On success the caller receives the bed and keeps the account alive for the
// picture.
std::shared_ptr<void> newcomerAt(QWidget& window, const std::function<void(WizardBed&)>& drive)
{
    auto bed = std::make_shared<WizardBed>();
    bed->signUpNewcomer(window.locale().name().left(2));
    bed->open(window);
    drive(*bed);
    return bed;
}

// The light theme alone is the default; shots that should also be pictured in the dark pass both
// themes.
PageShot wizardShot(std::function<void(WizardBed&)> drive, std::vector<Brightness> themes = {Brightness::light})
{
    return {.stage = [drive](QWidget& window) { return newcomerAt(window, drive); }, .themes = std::move(themes)};
}

// The box is chosen through a function because the academic step belongs to a page that does not
// exist until the stage runs. The student path is taken and the sheet opened without answering
// anything, so the sheet shows no earlier choice made by the shot.
PageShot sheetShot(std::function<SelectorBox*(AcademicBackground*)> box, std::vector<Brightness> themes = {Brightness::light})
{
    PageShot shot = wizardShot(
        [box](WizardBed& bed) {
            bed.reachAcademicStep(QStringLiteral("student"));
            bed.openSheet(box(bed.page->academicBackground()));
        },
        std::move(themes));
    // Adds the narrow size to the default ones, as wizardShot leaves the sizes alone. Assigning a
    // list here would drop the wide windows, and with them the dialog form of the choices.
    shot.sizes.push_back(kNarrow);
    return shot;
}

// Update mode as edit profile opens it, for the demo person; `drive` may press Save.
PageShot updateShot(std::function<void(WizardBed&)> drive)
{
    return {.stage = [drive](QWidget& window) {
        // Uses the demo person and not a newcomer, because update mode needs a stored profile to
        // show. The wizard opens straight on the academic step, so no earlier step has to be
        // answered.
        auto bed = std::make_shared<WizardBed>();
        bed->signInDemoPerson(window.locale().name().left(2));
        bed->open(window, {.initialStep = CompleteProfilePage::kAcademicStep, .isUpdateMode = true});
        AcademicBackground* academic = bed->page->academicBackground();
        // The stored program is filled in after the page opens. Waiting for it means that `drive`
        // starts from the person's own record, so a Save is not pressed on a form still being
        // filled.
        require(test::waitUntil([academic] { return academic->selectedProgram().has_value(); }),
                "the record's program never showed");
        drive(*bed);
        return std::shared_ptr<void>(bed);
    }};
}

// Like the constants below, this one registers its shot through its initialiser at start-up; the
// staging runs later. The names are typed and the page stays on the first step.
const bool nameStep = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("step1_name"),
                                  wizardShot([](WizardBed& bed) { bed.answerNames(); }));

// The path is chosen but Continue is left alone, so the picture shows the second step with its
// card selected and at rest.
const bool pathStep = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("step2_path"),
                                  wizardShot([](WizardBed& bed) {
                                      bed.answerNames();
                                      bed.clickContinue();
                                      bed.settledOn(1);
                                      bed.choosePath(QStringLiteral("student"));
                                  }));

const bool studentStep = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("step3_academic_student"),
                                     wizardShot([](WizardBed& bed) { bed.answerAsStudent(); },
                                                {Brightness::light, Brightness::dark}));

// Stops on reaching the academic step, with its fields unanswered, to show the form this path
// gives.
const bool professionalStep = addPageShot(
    QStringLiteral("profile_wizard"), QStringLiteral("step3_academic_professional"),
    wizardShot([](WizardBed& bed) { bed.reachAcademicStep(QStringLiteral("academic_professional")); }));

const bool finishLoading = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("step4_finish_loading"),
                                       wizardShot([](WizardBed& bed) {
                                           bed.answerAsStudent();
                                           // The gate is set after the answers and before
                                           // Continue, so the next profile update is the one held
                                           // back. It is stored in the bed, whose destructor must
                                           // be able to open it.
                                           bed.heldUpdate = std::make_shared<standin::ReplyGate>();
                                           bed.account.standin.server().routes().deliverNext(
                                               QStringLiteral("/api/auth/profile-update"),
                                               standin::Delivery::heldBy(bed.heldUpdate));
                                           bed.clickContinue();
                                           // While the answer is held the finish step cannot move
                                           // on, so the loading view remains for as long as the
                                           // picture needs it.
                                           bed.waitForFinish([](VProcessIndicator* finish) { return finish->progressView(); });
                                       }));

const bool finishWelcome = addPageShot(
    QStringLiteral("profile_wizard"), QStringLiteral("step4_finish_welcome"),
    wizardShot(
        [](WizardBed& bed) {
            bed.answerAsStudent();
            bed.clickContinue();
            bed.waitForFinish([](VProcessIndicator* finish) { return finish->successView(); });
        },
        {Brightness::light, Brightness::dark}));

const bool finishFailed = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("step4_finish_failed"),
                                      wizardShot([](WizardBed& bed) {
                                          bed.answerAsStudent();
                                          // One failure is ordered, just before the click that
                                          // sends the update. Set any earlier, it would have to
                                          // survive the other steps first.
                                          bed.account.standin.server().routes().failNext("auth/profile-update", 1);
                                          bed.clickContinue();
                                          bed.waitForFinish([](VProcessIndicator* finish) -> QWidget* {
                                              return finish->failureView();
                                          });
                                      }));

// The empty drive leaves the page as it opened, with the stored program showing and Save not
// pressed.
const bool updateMode = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("update_mode"),
                                    updateShot([](WizardBed&) {}));

const bool updateSaved = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("update_saved"),
                                     updateShot([](WizardBed& bed) {
                                         QTest::mouseClick(bed.page->saveButton(), Qt::LeftButton);
                                         // Two separate waits, because the toast and the end of
                                         // the button's spinner need not come in the same moment.
                                         // With the first alone, the picture could show the toast
                                         // beside a button that is still loading.
                                         require(test::waitUntil([&bed] { return !ToastStack::of(bed.page)->shown().empty(); }),
                                                 "no toast after Save");
                                         require(test::waitUntil([&bed] { return !bed.page->saveButton()->isLoading(); }),
                                                 "Save kept its spinner");
                                     }));

// The three sheet shots differ in the box they name. This one is taken in both themes, the other
// two in the light one alone.
const bool countrySheet = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("sheet_country"),
                                      sheetShot([](AcademicBackground* academic) { return academic->countryBox(); },
                                                {Brightness::light, Brightness::dark}));

const bool fieldSheet = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("sheet_field_of_study"),
                                    sheetShot([](AcademicBackground* academic) { return academic->programBox(); }));

const bool levelSheet = addPageShot(QStringLiteral("profile_wizard"), QStringLiteral("sheet_level"),
                                    sheetShot([](AcademicBackground* academic) { return academic->levelBox(); }));

} // namespace
} // namespace velmora::gallery
