// The assistant prompt and the account shortcuts: the prompt shows the stand-in's answer and a newer
// question's answer wins; the terms links open what the deployment configures; the support card and
// the points button open their pages.

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_ask_ai.h"
#include "core/common/widgets/v_buy_point_button.h"
#include "core/common/widgets/v_contact_support.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_terms_privacy_policy.h"
#include "core/config/app_config.h"
#include "core/platform/url_launcher.h"
#include "core/route/route_arguments.h"

#include "fakes/recording_url_launcher.h"
#include "home_bed.h"
#include "research_testbed.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Both prompts get this as their builder. A reply that is a JSON string is shown as it is and any
// other reply as its dumped JSON, so the tests can search the text in either case. The label
// belongs to the parent it is given, and its object name is what answerShown() looks for.
QWidget* answerView(const Json& reply, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(reply.is_string() ? reply.get<std::string>() : reply.dump()), parent);
    label->setObjectName(QStringLiteral("answer"));
    label->setWordWrap(true);
    return label;
}

QString answerShown(QWidget& window)
{
    // The search covers the whole window and does not tell which prompt an answer belongs to; only
    // the text does. No label and a hidden label both give an empty string, so "not there yet" and
    // "closed again" look the same to the waits.
    auto* answer = window.findChild<QLabel*>(QStringLiteral("answer"));
    return answer && answer->isVisible() ? answer->text() : QString();
}

TEST(VAskAI, ShowsTheAssistantsAnswerAndTheNewerQuestionWins)
{
    // Locals are destroyed in reverse order: the window goes first with its prompts, then the
    // cubit they were given, then the bed whose service the cubit was given. Moving the window
    // above the cubit would turn that round.
    test::ResearchTestbed bed;
    bed.signInDemoUser();
    AppAskAiCubit askAi(bed.service);
    test::ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    auto* first = window.add(new VAskAI({.instruction = QStringLiteral("Summarise my topic"),
                                         .description = QStringLiteral("Une aide"),
                                         .builder = answerView},
                                        askAi));
    auto* second = window.add(new VAskAI({.instruction = QStringLiteral("List three sources"),
                                          .description = QStringLiteral("Une autre aide"),
                                          .builder = answerView},
                                         askAi));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(first->askButton()->text(), "Demander à Ovik");

    QTest::mouseClick(first->askButton(), Qt::LeftButton);
    // waitUntil is needed because the request runs asynchronously; the sheet has to show its
    // thinking state first and the answer after it.
    ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QWidget*>(QStringLiteral("thinking")) != nullptr; }))
        << "thinking until the answer arrives";
    // The answer repeats the instruction it was asked with, which is how the text shows whose
    // answer is on screen.
    ASSERT_TRUE(test::waitUntil([&] { return answerShown(window).contains("Summarise my topic"); }));
    // The overlay is reached from a widget inside it. The wait that follows matters as much as the
    // close: with the old label still visible, the later wait for a non-empty answer would end at
    // once on the first round's text.
    PresenterOverlay::of(window.findChild<QLabel*>(QStringLiteral("answer")))->close();
    ASSERT_TRUE(test::waitUntil([&] { return answerShown(window).isEmpty(); }));

    // Two questions in a row: the sheet ends on the second one's answer.
    first->askAI();
    // Nothing waits between the question and this close, so the sheet must already exist when
    // askAI() returns, and the first question is dropped without its answer having been waited
    // for.
    PresenterOverlay::of(window.findChild<QWidget*>(QStringLiteral("askAiResponse")))->close();
    QTest::mouseClick(second->askButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !answerShown(window).isEmpty(); }));
    EXPECT_TRUE(answerShown(window).contains("List three sources")) << answerShown(window).toStdString();
    // The wait keeps the event loop running, which gives a late answer to the first question time
    // to arrive. Without it the check below would only repeat the one above.
    QTest::qWait(100);
    EXPECT_TRUE(answerShown(window).contains("List three sources")) << "the older answer never replaces it";
}

TEST(VAskAI, AFailureIsShownInTheSheet)
{
    test::ResearchTestbed bed; // nobody signed in: the server refuses the question
    AppAskAiCubit askAi(bed.service);
    test::ThemedWindow window;
    auto* ask = window.add(new VAskAI({.instruction = QStringLiteral("Hello"), .description = {}, .builder = answerView}, askAi));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(ask->askButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return window.findChild<QWidget*>(QStringLiteral("failure")) != nullptr; }));
    bool titled = false;
    for (QLabel* label : window.findChild<QWidget*>(QStringLiteral("failure"))->findChildren<QLabel*>()) {
        // The failure view may hold several labels, so one with exactly this title is enough,
        // wherever it sits in the view.
        titled = titled || label->text() == u"Something went wrong";
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(answerShown(window).isEmpty());
}

TEST(VAskAI, TheAskButtonIsABoxRoundedTwelveWithItsIconEightFromTheLabel)
{
    test::ResearchTestbed bed;
    AppAskAiCubit askAi(bed.service);
    // Each brightness gets its own window, and the primary colour is read from the theme of the
    // button being drawn, so the pixel checks hold for both palettes.
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        test::ThemedWindow window(brightness);
        auto* ask = window.add(new VAskAI({.instruction = QStringLiteral("Hello"), .description = {}, .builder = answerView}, askAi));
        ASSERT_TRUE(window.showReady());
        VElevatedButton* button = ask->askButton();
        EXPECT_DOUBLE_EQ(button->labelRect().left() - button->iconRect().right(), 8);
        const QImage drawn = button->grab().toImage();
        const QColor primary = appTheme(button).colors.primary;
        // (4, 4) lies inside a corner rounded 12 and outside a pill's corner (radius 20).
        EXPECT_EQ(drawn.pixelColor(4, 4), primary);
        // The same check for the lower left corner: height - 5 lies as far from the last row as 4
        // does from the first. For a radius of 12 the pixel's centre is 7.5 from the arc's centre
        // on each axis, about 10.6 away and so inside. For a radius of 20 it would be 15.5 on each
        // axis, about 21.9 away and outside.
        EXPECT_EQ(drawn.pixelColor(4, drawn.height() - 5), primary);
        EXPECT_NE(drawn.pixelColor(0, 0), primary) << "the corner itself is rounded off";
    }
}

// Puts one configuration and one recording launcher into the service locator before each test, so
// that code which looks them up there meets the same objects the test holds.
class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        config->load({{"VELMORA_TERMS_OF_SERVICE", "https://velmora.test/terms"},
                      {"VELMORA_PRIVACY_POLICY", ""},
                      {"VELMORA_SUPPORT_CHANNEL_UUID", "5b0c3c9e-support"}},
                     QString());
        // The support card reads its channel from the deployment's settings.
        sl().registerSingleton<AppConfig>(config);
        sl().registerSingleton<UrlLauncher>(launcher);
    }
    // The locator outlives a single test, so its registrations are dropped here; otherwise the
    // next test would start with this one's objects still in place.
    void TearDown() override { sl().reset(); }

    // Shared ownership lets the locator and the fixture hold the same object: the tests can read
    // launcher->opened after a widget has used the launcher.
    std::shared_ptr<AppConfig> config = std::make_shared<AppConfig>();
    std::shared_ptr<test::RecordingUrlLauncher> launcher = std::make_shared<test::RecordingUrlLauncher>();
};

TEST_F(Shortcuts, TheTermsLinkOpensItsAddressAndAnUnsetPolicyDoesNothing)
{
    test::ThemedWindow window(Brightness::dark, QStringLiteral("fr"));
    auto* terms = window.add(new VTermsPrivacyPolicy({.config = config}));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(terms->text().contains("Conditions d'Utilisation"));
    EXPECT_TRUE(terms->text().contains("Politique de Confidentialité"));
    // Tab onto the sentence lands on its first link.
    terms->clearFocus();
    // The focus reason is part of the test, as it stands for arriving by keyboard. Focus is
    // cleared first because setting it on a widget that already has it would send no new focus
    // event.
    terms->setFocus(Qt::TabFocusReason);
    QTest::keyClick(terms, Qt::Key_Return);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front(), QUrl("https://velmora.test/terms"));
    // Tab moves from the first link to the second inside the same widget. Return is then pressed
    // on the policy link, and the count has to stay at 1.
    QTest::keyClick(terms, Qt::Key_Tab);
    QTest::keyClick(terms, Qt::Key_Return);
    EXPECT_EQ(launcher->opened.size(), 1) << "the privacy policy has no address here";
}

TEST_F(Shortcuts, TheSupportCardAndThePointsButtonOpenTheirPages)
{
    test::HomeBed bed;
    ASSERT_TRUE(bed.show());
    auto* support = new VContactSupport({.title = QStringLiteral("Need help?"),
                                         .message = QStringLiteral("We answer quickly."),
                                         .note = QStringLiteral("Open every day."),
                                         .icon = QStringLiteral("support_agent")});
    auto* buy = new VBuyPointButton(QStringLiteral("PRO"));
    auto* home = bed.find<QWidget>(QStringLiteral("homeContent"));
    // Must stop the test when the page is missing, since the next lines go through its layout.
    ASSERT_NE(home, nullptr);
    home->layout()->addWidget(support);
    home->layout()->addWidget(buy);
    // The widgets join a page that is already on screen. Showing them and running the pending
    // events lays them out before the clicks, which aim at the centre of each widget.
    support->show();
    buy->show();
    QCoreApplication::processEvents();

    QTest::mouseClick(support->liveChat(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/chat-room"; }));
    // The identifier starts in the configuration loaded by SetUp() and has to come out of the
    // route's arguments unchanged, which covers the card, the router and the reading of the
    // arguments together.
    EXPECT_EQ(ChatRoomArguments::read(bed.router->state()).uuid, QStringLiteral("5b0c3c9e-support"));
    // The points button sits on the home page, so the test goes back and waits for that page
    // before clicking it.
    bed.router->pop();
    ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/home"; }));

    EXPECT_EQ(buy->font(), textTheme().bodyMedium.font()) << "the label is in the medium body style";
    QTest::mouseClick(buy, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return RouterState::at(bed.location()).path == u"/service-subscribe"; }));
    EXPECT_EQ(ServiceSubscribeArguments::read(bed.router->state()).slug, QStringLiteral("PRO"));
}

} // namespace
} // namespace velmora
