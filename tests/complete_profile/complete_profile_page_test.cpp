// The profile wizard as a new account meets it: the real page, AuthBloc and SettingsBloc over the
// stand-in, driven with clicks and keys.

#include "core/common/layout/progress_layout_frame.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/snackbars/flushbar_view.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/sliding_pager.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "features/auth/presentation/widgets/change_account.h"
#include "features/auth/presentation/widgets/profile/academic_background.h"
#include "features/auth/presentation/widgets/profile/choice_sheet.h"
#include "features/auth/presentation/widgets/profile/name_profile.h"
#include "features/auth/presentation/widgets/profile/path_selection.h"
#include "features/auth/presentation/widgets/profile/search_field.h"
#include "features/auth/presentation/widgets/profile/selector_box.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"
#include "profile_wizard_bed.h"
#include "records/record_store.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using Answer = ScriptedCloudMessaging::Answer;

// The login for tests that need an account with no answers yet. Tests that call signIn work with
// an existing account instead.
const QString kNewcomer = QStringLiteral("nadia.kamga@velmora.test");

class WizardTest : public ::testing::Test {
protected:
    explicit WizardTest(Answer cloud = Answer::unavailable) : bed(cloud) {}

    // Looked up through the page on every call and never stored, since some tests delete the page
    // and open another.
    ProgressLayoutFrame* frame() { return bed.page->progressLayout()->frame(); }
    VElevatedButton* continueButton() { return frame()->continueButton(); }

    // The `test::` qualifier is required: this member hides the free function of the same name, so
    // an unqualified call would find only the member.
    bool settledOn(int step) { return test::settledOn(*bed.page, step); }

    void clickContinue()
    {
        // A click on a disabled button does nothing, so the button has to be enabled first. If
        // that never happens, the ASSERT leaves only this helper; the caller notices at its next
        // check of the step.
        ASSERT_TRUE(waitUntil([this] { return continueButton()->isEnabled(); }));
        QTest::mouseClick(continueButton(), Qt::LeftButton);
    }

    static void type(VTextFormField* field, const QString& text) { typeInto(field, text); }

    // Picks a row by its exact shown title, so callers pass "Masters/MD" and not the stored value
    // "masters".
    void choose(SelectorBox* box, const QString& title)
    {
        ChoiceSheet* sheet = openChoiceSheet(box);
        ASSERT_NE(sheet, nullptr);
        for (ChoiceRow* row : sheet->rows()) {
            if (row->text() == title) {
                QTest::mouseClick(row, Qt::LeftButton);
                // A closed sheet may be hidden or already deleted. The QPointer turns null on
                // deletion, so both count as closed and the wait never reads a dead object.
                ASSERT_TRUE(waitUntil([sheet = QPointer<ChoiceSheet>(sheet)] { return !sheet || !sheet->isVisible(); }));
                // Returning at once matters: another turn of the loop could touch rows that went
                // away with the sheet.
                return;
            }
        }
        FAIL() << "no row " << title.toStdString();
    }

    // Steps 0 to 2 as the person answers them; the page then rests on the academic step.
    void answerUpToTheAcademicStep(const QString& path)
    {
        // Each step is waited for before its fields are used, as the page needs time to move from
        // one to the next.
        ASSERT_TRUE(settledOn(0));
        type(bed.page->nameProfile()->nameField(), QStringLiteral("Nadia Kamga"));
        // A new account starts without a preferred name, and Continue stays disabled until there
        // is one.
        type(bed.page->nameProfile()->preferedNameField(), QStringLiteral("Nadia"));
        clickContinue();
        ASSERT_TRUE(settledOn(1));
        // Cards are matched by slug and not by their text. On a new account, a path that no card
        // carries leaves nothing selected, and the wait in clickContinue then fails.
        for (ResearcherCard* card : bed.page->pathSelection()->cards()) {
            if (card->slug() == path) {
                QTest::mouseClick(card, Qt::LeftButton);
            }
        }
        clickContinue();
        ASSERT_TRUE(settledOn(2));
    }

    std::optional<qint64> programIdNamed(const QString& name)
    {
        for (const standin::Json& record : bed.standin.server().context().records.all("academic.program")) {
            const standin::Json& named = record["name"];
            // A name is stored either as a plain string or as an object with one text per
            // language; for the latter the English text is compared.
            if ((named.is_object() ? named["en_US"] : named) == name.toStdString()) {
                return record["id"].get<qint64>();
            }
        }
        return std::nullopt;
    }

    // The error toasts shown over the window, oldest first.
    QStringList errorToasts()
    {
        // Reads the toasts that are on the window now. One that has already gone is not counted,
        // and toasts of other types are left out.
        QStringList texts;
        for (FlushbarView* view : ToastStack::of(&bed.window)->shown()) {
            if (view->type() == FlushBarType::error) {
                texts << view->messageLabel()->text();
            }
        }
        return texts;
    }

    ProfileWizardBed bed;
};

TEST_F(WizardTest, ANewAccountWalksThroughTheStepsToTheWelcome)
{
    bed.signUpAndVerify(kNewcomer);
    std::vector<ProcessState> finishStates;
    bed.open();
    // Samples the finish view's state each time the bloc emits one. The view may not exist yet,
    // hence the check, and the same state can be recorded several times in a row, so the test
    // later compares first occurrences and not the whole list.
    bed.bloc->listen(&bed.window, [&](const AuthBloc::StatePtr&) {
        if (bed.page->finish()) {
            finishStates.push_back(bed.page->finish()->state());
        }
    });

    // The full name starts as the account's name.
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(bed.page->nameProfile()->nameField()->text(), bed.users->stateAs<AppUserSignedIn>()->user.name);
    EXPECT_EQ(bed.page->nameProfile()->preferedNameField()->text(), "");
    EXPECT_FALSE(continueButton()->isEnabled());
    EXPECT_FALSE(frame()->backArrow()->isVisible()) << "nothing to go back to on the first step";
    EXPECT_TRUE(bed.page->nameProfile()->findChild<ChangeAccount*>()->isVisible()) << "the account can be switched";

    answerUpToTheAcademicStep(QStringLiteral("student"));
    EXPECT_FALSE(continueButton()->isEnabled()) << "a student names a program and a level";
    AcademicBackground* academic = bed.page->academicBackground();
    // The countries come from a request. The default code is there from the start, but its name
    // can only show after the answer.
    ASSERT_TRUE(waitUntil([academic] { return academic->countryBox()->text() == "Cameroon"; }))
        << "the default country's name once the list arrived";
    choose(academic->programBox(), QStringLiteral("Doctorate (PhD)"));
    choose(academic->levelBox(), QStringLiteral("Masters/MD"));

    // Counted before the click and subtracted afterwards, so requests made while signing up or
    // opening the page cannot affect the result.
    const int updatesBefore = bed.requestsTo(QStringLiteral("auth/profile-update"));
    clickContinue();
    ASSERT_TRUE(waitUntil([&] { return bed.page->finish()->isCompleted(); }));
    // Waited for separately from completion, because the view on display may change later than the
    // state does.
    ASSERT_TRUE(waitUntil([&] { return bed.page->finish()->currentView() == bed.page->finish()->successView(); }));
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/profile-update")) - updatesBefore, 1) << "exactly one update";

    // Loading, then the progress view while the update runs, then the welcome.
    const auto first = [&](ProcessState s) { return std::find(finishStates.begin(), finishStates.end(), s); };
    ASSERT_NE(first(ProcessState::inProgress), finishStates.end());
    ASSERT_NE(first(ProcessState::completed), finishStates.end());
    EXPECT_LT(first(ProcessState::inProgress), first(ProcessState::completed));
    // Looks for `initial` between the first inProgress and the first completed. A record of
    // inProgress, initial, completed passes; with inProgress directly followed by completed the
    // search returns the end of its range, and the check fails.
    EXPECT_NE(std::find(first(ProcessState::inProgress), first(ProcessState::completed), ProcessState::initial),
              first(ProcessState::completed));

    // From here on the server's record is checked and not the page. The titles chosen earlier must
    // have become stored values and ids: "Masters/MD" is "masters", and the program and the
    // country are compared with ids looked up on the server.
    const standin::Json partner = bed.partnerOf(kNewcomer);
    EXPECT_EQ(partner["prefered_name"], "Nadia");
    EXPECT_EQ(partner["researcher_type"], "student");
    EXPECT_EQ(partner["academic_level"], "masters");
    EXPECT_EQ(partner["program_id"], *programIdNamed(QStringLiteral("Doctorate (PhD)")));
    EXPECT_EQ(partner["country_id"], *bed.standin.server().accounts().directory.countryIdByCode("CM"));
    EXPECT_EQ(bed.userOf(kNewcomer)["name"], "Nadia Kamga");
    EXPECT_EQ(bed.userOf(kNewcomer)["account_setup_completed"], true);

    // The step number and the page index part here: the pager's last page is index 3, and step 4
    // only means that the finish step is done.
    EXPECT_EQ(bed.page->currentStep(), 4) << "the success leaves the finish step; its page stays";
    EXPECT_EQ(bed.page->pager()->currentIndex(), 3);
    EXPECT_FALSE(bed.page->allowNotificationsButton()->isVisible()) << "the notification buttons went with the step";
    // The signed-in user held by the application must learn of the completed setup too, not just
    // the server.
    EXPECT_TRUE(bed.users->stateAs<AppUserSignedIn>()->user.accountSetupCompleted);
}

TEST_F(WizardTest, BackReturnsAStepAndTheAnswersStay)
{
    bed.signUpAndVerify(kNewcomer);
    bed.open();
    // The professional path needs no program or level, so the academic step can be left without
    // opening a sheet.
    answerUpToTheAcademicStep(QStringLiteral("academic_professional"));
    EXPECT_TRUE(bed.page->academicBackground()->professionalNotice()->isVisible());
    EXPECT_TRUE(continueButton()->isEnabled()) << "a professional needs only the default country";
    // The two ways back are each used once: the button from step 2 to 1, then the arrow from step
    // 1 to 0.
    QTest::mouseClick(frame()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(bed.page->currentStep(), 1);
    EXPECT_EQ(bed.page->pathSelection()->selectedSlug(), "academic_professional");
    EXPECT_TRUE(continueButton()->isEnabled());
    QTest::mouseClick(frame()->backArrow(), Qt::LeftButton);
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(bed.page->nameProfile()->preferedNameField()->text(), "Nadia");
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/profile-update")), 0) << "nothing is sent before the finish step";
}

// Cloud messaging grants permission and hands out a token here, which the base fixture's default
// does not.
class GrantingWizardTest : public WizardTest {
protected:
    GrantingWizardTest() : WizardTest(Answer::grantsToken) {}
};

TEST_F(GrantingWizardTest, ARefusedUpdateShowsItsFailureAndTheRetryCarriesTheTokenObtainedMeanwhile)
{
    bed.signUpAndVerify(kNewcomer);
    bed.open();
    answerUpToTheAcademicStep(QStringLiteral("academic_professional"));
    // Only the next update is refused, so the retry further down gets through without any change
    // to the server.
    bed.standin.server().routes().failNext("auth/profile-update", 1);
    clickContinue();
    VProcessIndicator* finish = bed.page->finish();
    // The failure view may not have been created yet, so the pointer is tested before it is
    // compared; two null pointers would otherwise count as a match.
    ASSERT_TRUE(waitUntil([&] { return finish->failureView() && finish->currentView() == finish->failureView(); }));
    EXPECT_EQ(bed.page->currentStep(), 3) << "the person stays on the finish step";
    EXPECT_EQ(errorToasts().size(), 1);
    EXPECT_EQ(finish->failureView()->title()->text(), errorToasts().front()) << "the failure's own sentence";

    // The token goes to the account at once, on its own.
    ASSERT_TRUE(bed.page->allowNotificationsButton()->isVisible());
    QTest::mouseClick(bed.page->allowNotificationsButton(), Qt::LeftButton);
    // Two separate arrivals are awaited: the token on the server's user, then the token in the
    // page's form. The retry builds its request from the answers the page holds, so the second has
    // to be there before the click.
    ASSERT_TRUE(waitUntil([&] { return bed.userOf(kNewcomer)["device_token"] == "device-token-7f3a"; }));
    ASSERT_TRUE(waitUntil([&] { return bed.page->form().deviceToken.has_value(); }));
    EXPECT_EQ(bed.page->currentStep(), 4);
    EXPECT_TRUE(bed.cloud->autoInit);
    // Saving the token moves the step on to 4 but does not complete the setup; that still depends
    // on the refused answers.
    EXPECT_EQ(bed.userOf(kNewcomer)["account_setup_completed"], false);

    // The retry sends the answers with the token.
    const auto credential = bed.standin.server().accounts().credentials.byLogin(kNewcomer.toStdString());
    // Wipes the token on the server only. When it is back after the retry, it can only have come
    // with the retry's own request, not from the earlier save.
    bed.standin.server().accounts().directory.update(credential->uid, {{"device_token", false}}, standin::Json::object());
    QTest::mouseClick(finish->failureView()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return finish->isCompleted(); }));
    EXPECT_EQ(bed.userOf(kNewcomer)["device_token"], "device-token-7f3a");
    // The name was part of the refused update, so the server can have it only if the form still
    // held it after the token was added.
    EXPECT_EQ(bed.userOf(kNewcomer)["name"], "Nadia Kamga") << "the answers survived the token's own update";
    EXPECT_EQ(bed.partnerOf(kNewcomer)["researcher_type"], "academic_professional");
    EXPECT_EQ(bed.userOf(kNewcomer)["account_setup_completed"], true);
}

TEST_F(WizardTest, WithoutCloudMessagingAllowNotificationsMovesOnAndNoButtonStaysDisabled)
{
    bed.signIn();
    // Steps run from 0 to 3, so 7 is brought down to 3 and not rejected.
    bed.open({.initialStep = 7});
    EXPECT_EQ(bed.page->currentStep(), 3) << "a step past the last opens the finish step";
    ASSERT_TRUE(settledOn(3));
    // An update starts when the person continues from the academic step. Opening directly on the
    // finish step does not count as that.
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/profile-update")), 0) << "opening there sends nothing";
    VElevatedButton* allow = bed.page->allowNotificationsButton();
    ASSERT_TRUE(allow->isVisible());
    QTest::mouseClick(allow, Qt::LeftButton);
    // Missing cloud messaging does not hold the person back: the step advances just as it would
    // with a token, only without one in the form.
    ASSERT_TRUE(waitUntil([&] { return bed.page->currentStep() == 4; }));
    EXPECT_FALSE(bed.page->isSubscribing());
    // The button is hidden by now, but its enabled state is checked as well: it is independent of
    // visibility, and a button left disabled would be useless if it were shown again.
    EXPECT_TRUE(allow->isEnabled());
    EXPECT_TRUE(bed.page->notNowButton()->isEnabled());
    EXPECT_FALSE(allow->isVisible());
    EXPECT_FALSE(bed.page->form().deviceToken);
    EXPECT_TRUE(errorToasts().isEmpty()) << "the cause is logged, not shown";
}

// Here the request itself fails, which is handled differently from messaging being unavailable:
// the person is told and the step stays where it is.
class FailingCloudWizardTest : public WizardTest {
protected:
    FailingCloudWizardTest() : WizardTest(Answer::fails) {}
};

TEST_F(FailingCloudWizardTest, AFailedPermissionRequestEnablesTheButtonsAgainAndSaysSo)
{
    bed.signIn();
    bed.open({.initialStep = 3});
    ASSERT_TRUE(settledOn(3));
    QTest::mouseClick(bed.page->allowNotificationsButton(), Qt::LeftButton);
    // The toast marks the end of the failed request; only then do the step and the buttons have
    // their final state.
    ASSERT_TRUE(waitUntil([&] { return !errorToasts().isEmpty(); }));
    EXPECT_EQ(errorToasts(), QStringList{"Notifications could not be turned on. Please try again."});
    EXPECT_EQ(bed.page->currentStep(), 3);
    EXPECT_TRUE(bed.page->allowNotificationsButton()->isEnabled());
    EXPECT_TRUE(bed.page->notNowButton()->isEnabled());
    // After the failure "Not now" still leads on, so a permission that cannot be obtained does not
    // trap anyone on the step.
    QTest::mouseClick(bed.page->notNowButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return bed.page->currentStep() == 4; }));
    EXPECT_FALSE(bed.page->allowNotificationsButton()->isVisible());
}

TEST_F(WizardTest, UpdateModeSavesTheAcademicStepAndStays)
{
    bed.signIn();
    bed.open({.initialStep = 2, .isUpdateMode = true});
    // Update mode shows one step alone, so no pager is built. Code that uses pager() has to allow
    // for null in this mode.
    ASSERT_EQ(bed.page->pager(), nullptr);
    EXPECT_FALSE(frame()->stepBar()->isVisible()) << "no counter and no progress";
    EXPECT_FALSE(frame()->continueButton()->isVisible());
    EXPECT_FALSE(frame()->title()->isVisible());
    VElevatedButton* save = bed.page->saveButton();
    ASSERT_TRUE(save->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->text(), "Save");

    AcademicBackground* academic = bed.page->academicBackground();
    // The record holds only the program's id to begin with; the selection exists once the list has
    // arrived and the id was found in it.
    ASSERT_TRUE(waitUntil([academic] { return academic->selectedProgram().has_value(); }))
        << "the record's program shows once the list arrives";
    EXPECT_EQ(academic->levelBox()->text(), "Masters/MD");
    choose(academic->levelBox(), QStringLiteral("Residency/PhD"));
    // The choice travels from the sheet through the step's report into the form, and Save sends
    // the form. Waiting here ensures that the new level is part of the request.
    ASSERT_TRUE(waitUntil([&] { return bed.page->form().academicLevel == QStringLiteral("phd"); }));
    // Taken before the save, as the values that the untouched fields must still have afterwards.
    const standin::Json before = bed.partnerOf(QString::fromStdString(standin::verifiedDemoAccount().email));

    QTest::mouseClick(save, Qt::LeftButton);
    // This test reads the toasts from the bed's own record, which keeps the message, type and
    // position, and not from the window as errorToasts does.
    ASSERT_TRUE(waitUntil([&] { return !bed.toasts->shown.isEmpty(); }));
    const Toast& toast = bed.toasts->shown.front().toast;
    EXPECT_EQ(toast.message, "Profile updated successfully");
    EXPECT_EQ(toast.type, FlushBarType::success);
    EXPECT_EQ(toast.position, FlushbarPosition::top);

    const standin::Json after = bed.partnerOf(QString::fromStdString(standin::verifiedDemoAccount().email));
    EXPECT_EQ(after["academic_level"], "phd");
    // The save sends these fields along with the changed level, so a value lost from the form
    // would overwrite the record. Comparing before with after catches that.
    for (const char* kept : {"prefered_name", "researcher_type", "program_id", "country_id"}) {
        EXPECT_EQ(after[kept], before[kept]) << kept << " is sent as the record had it";
    }
    EXPECT_TRUE(bed.page->isVisible()) << "the page stays open";
    // The toast may come before the button has stopped loading, so the end of loading gets its own
    // wait.
    ASSERT_TRUE(waitUntil([&] { return !save->isLoading(); }));
    EXPECT_EQ(bed.page->form().academicLevel, QStringLiteral("phd"));
}

// Which records let Continue through on which step, on the real page.
TEST_F(WizardTest, EachStepsContinueFollowsTheRecordsAnswers)
{
    bed.signIn();
    struct Case {
        const char* name;
        QString fullName;
        Partner partner;
        int step;
        bool canContinue;
    };
    const AcademicProgram law{.id = 1, .name = QStringLiteral("Law"), .slug = QStringLiteral("law")};
    // Continue asks whether an answer is present, not whether it makes sense. A single space
    // passes as a name, an empty string passes as a level, and the type "other" passes though no
    // card offers it. Only a student needs a program and a level, so "other" gets past step 2 with
    // the default country alone.
    const std::vector<Case> cases = {
        {"empty names", QString(), {}, 0, false},
        {"one space each", QStringLiteral(" "), {.preferedName = QStringLiteral(" ")}, 0, true},
        {"no type", QStringLiteral("Awa"), {}, 1, false},
        {"a type not offered", QStringLiteral("Awa"), {.researcherType = QStringLiteral("other")}, 1, true},
        {"professional with the default country", QStringLiteral("Awa"),
         {.researcherType = QStringLiteral("academic_professional")}, 2, true},
        {"student without program", QStringLiteral("Awa"),
         {.researcherType = QStringLiteral("student"), .academicLevel = QStringLiteral("phd")}, 2, false},
        {"student with an empty level", QStringLiteral("Awa"),
         {.researcherType = QStringLiteral("student"), .program = law, .academicLevel = QString()}, 2, true},
        {"a type other at the academic step", QStringLiteral("Awa"), {.researcherType = QStringLiteral("other")}, 2, true},
    };
    for (const Case& c : cases) {
        User user;
        user.id = 40;
        user.name = c.fullName;
        user.verified = true;
        user.partner = c.partner;
        // The user is replaced before the page is opened, because the page takes its starting
        // answers from the signed-in user. Deleting the previous page keeps its answers out of
        // this case.
        bed.users->updateUser(user);
        delete bed.page;
        bed.open({.initialStep = c.step});
        ASSERT_TRUE(settledOn(c.step)) << c.name;
        EXPECT_EQ(continueButton()->isEnabled(), c.canContinue) << c.name;
        // Holds for the type "other" as well: Continue is enabled by the stored answer although no
        // card shows as selected.
        if (c.step == 1) {
            const auto& cards = bed.page->pathSelection()->cards();
            EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [](ResearcherCard* card) { return card->isSelected(); }), 0)
                << c.name << ": no offered path is highlighted";
        }
        // The notice follows "not a student" and not "professional", so it also appears for the
        // type "other".
        if (c.step == 2) {
            EXPECT_EQ(bed.page->academicBackground()->professionalNotice()->isVisible(),
                      c.partner.researcherType != QStringLiteral("student"))
                << c.name;
        }
    }
}

// The smallest window the application allows is 900 by 600: every step fits it, the finish step
// included, and the researcher cards line up with the step's heading.
TEST_F(WizardTest, EveryStepFitsTheSmallestWindowAndTheCardsLineUpWithTheHeading)
{
    bed.signIn();
    const QSize smallest(900, 600);
    bed.window.resize(smallest);
    // The finish step is included in the range, hence the `<=`. A new page is opened for each
    // step, so no step is measured with leftovers of another.
    for (int step = 0; step <= ProfileForm::kFinishStep; ++step) {
        delete bed.page;
        bed.open({.initialStep = step});
        ASSERT_TRUE(settledOn(step)) << step;
        // Two checks of one limit: the page must not ask for more than 600 in height, and the
        // window must not have been enlarged, which Qt does when a layout's minimum exceeds the
        // current size.
        EXPECT_LE(bed.page->minimumSizeHint().height(), smallest.height()) << step;
        EXPECT_EQ(bed.window.size(), smallest) << "step " << step << " made the window grow";
    }

    delete bed.page;
    bed.open({.initialStep = 1});
    ASSERT_TRUE(settledOn(1));
    PathSelection* path = bed.page->pathSelection();
    ResearcherCard* card = path->cards().front();
    QTest::mouseClick(card, Qt::LeftButton);
    // Selecting a card animates its look. Until the animation stops, the border may still have a
    // colour in between, and the pixel check below would fail.
    ASSERT_TRUE(waitUntil([card] { return card->selection().state() == QAbstractAnimation::Stopped; }));
    const auto* heading = path->findChild<VLabel*>();
    ASSERT_NE(heading, nullptr);
    // Both left edges are mapped to the window, since x() alone is relative to each widget's own
    // parent and the two could not be compared.
    EXPECT_EQ(card->mapTo(&bed.window, QPoint(0, 0)).x(), heading->mapTo(&bed.window, QPoint(0, 0)).x());
    EXPECT_EQ(card->width(), path->width());
    // The selected card's border is drawn from its very first column of pixels.
    const QColor edge = ThemedWindow::pixel(card, QPoint(0, card->height() / 2));
    const QColor primary = appTheme(card).colors.primary;
    // Adds up the differences of the three colour channels and allows 12 in total, so 4 off in
    // each still passes while a clearly different colour does not.
    EXPECT_LE(std::abs(edge.red() - primary.red()) + std::abs(edge.green() - primary.green())
                  + std::abs(edge.blue() - primary.blue()),
              12)
        << edge.name().toStdString();
    // The title keeps a padding's distance (16) from the 48-pixel badge that stands 16 inside the card.
    const auto texts = card->findChildren<VLabel*>();
    ASSERT_FALSE(texts.isEmpty());
    // 16 + 48 + 16 makes 80, and one pixel is allowed for rounding, so the first label may start
    // at 79 or further right.
    EXPECT_GE(texts.front()->x(), 16 + 48 + 16 - 1);
}

} // namespace
} // namespace velmora::test
