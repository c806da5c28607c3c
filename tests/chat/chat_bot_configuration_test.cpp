// The report settings dialog with real clicks and keys: what it hands on at opening and after each
// change, the picker's columns by window width; and on the conversation screen, within the plan (an
// upgrade asked for on pro, saved and read back on max, a refusal reloading what is stored).

#include "features/chat/presentation/widgets/chat_bot_configuration.h"

#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_icon_button.h"
#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/widgets/chat_choice_tile.h"
#include "features/chat/presentation/widgets/chat_option_picker.h"
#include "features/chat/presentation/widgets/chat_switch.h"
#include "discuss/plan_change.h"
#include "records/record_store.h"

#include "async.h"
#include "chat_room_testbed.h"
#include "themed_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// A configuration that differs on purpose from what the dialog hands on: partnerId 7,
// "outline_report" and "local" go in, while no partner, "research_report" and "web" are expected
// out. Tone and citation style are left alone, so the tests meet their defaults.
ChatConfig opened(bool webSearch, QString language)
{
    ChatConfig config;
    config.partnerId = 7;
    config.llm = ChatLlm{.name = QStringLiteral("Swift"), .technicalName = QStringLiteral("swift-1"), .provider = QStringLiteral("acme")};
    config.webSearchEnabled = webSearch;
    config.language = std::move(language);
    config.reportType = QStringLiteral("outline_report");
    config.reportSource = QStringLiteral("local");
    return config;
}

class ChatBotConfigurationTest : public ::testing::Test {
protected:
    ChatBotConfiguration* open(const ChatConfig& config, const QString& language = QStringLiteral("en"),
                               QSize size = QSize(900, 700))
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language, size);
        // The window keeps the width asked for, however wide the dialog would like to be.
        window->column->setSizeConstraint(QLayout::SetNoConstraint);
        // The callback is passed to the constructor, so a configuration handed on while the dialog
        // opens is collected as well. The first tests depend on that.
        sheet = window->add(new ChatBotConfiguration(config, [this](const ChatConfig& c) { emitted.push_back(c); }));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(window->showReady());
        EXPECT_EQ(window->size(), size);
        return sheet;
    }

    // Searched afresh at each call, so it gives null as soon as the picker is gone. Tests wait on
    // that to know that it has closed.
    ChatOptionPicker* picker() { return window->findChild<ChatOptionPicker*>(); }

    std::unique_ptr<ThemedWindow> window;
    ChatBotConfiguration* sheet = nullptr;
    std::vector<ChatConfig> emitted;
};

TEST_F(ChatBotConfigurationTest, InFrenchWithWebSearchOffAnEnglishReportBecomesFrenchOnceAtOpening)
{
    open(opened(false, QStringLiteral("english")), QStringLiteral("fr"));
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].language, QStringLiteral("french"));
    EXPECT_TRUE(sheet->languageTiles()[1]->isSelected());
}

struct Quiet {
    const char* what;
    bool webSearch;
    const char* language;
    const char* shownIn;
};

class ChatBotConfigurationQuiet : public ChatBotConfigurationTest, public ::testing::WithParamInterface<Quiet> {};

TEST_P(ChatBotConfigurationQuiet, NothingIsHandedOnAtOpening)
{
    // The change at opening needs three things together: a French window, web search off and an
    // English report. The first three rows each take one of them away. The last shows that there
    // is no change the other way: a French report stays French in an English window.
    open(opened(GetParam().webSearch, QLatin1String(GetParam().language)), QLatin1String(GetParam().shownIn));
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(sheet->language(), QLatin1String(GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatBotConfigurationQuiet,
                         ::testing::Values(Quiet{"FrenchWithWebSearchOn", true, "english", "fr"},
                                           Quiet{"EnglishWithWebSearchOff", false, "english", "en"},
                                           Quiet{"AlreadyFrench", false, "french", "fr"},
                                           Quiet{"FrenchShownInEnglish", false, "french", "en"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ChatBotConfigurationTest, EachChangeHandsOnOneWholeConfigurationOfTheResearchReportFromTheWeb)
{
    const ChatConfig config = opened(true, QStringLiteral("english"));
    open(config);
    // The switch by a click, then by Space from the keyboard.
    QTest::mouseClick(sheet->webSearchSwitch(), Qt::LeftButton);
    // Key events go to the widget with the focus, as they would after tabbing to it. The click has
    // turned the search from on to off, so Space turns it on again: emitted[0] is false and
    // emitted[1] is true.
    sheet->webSearchSwitch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->webSearchSwitch(), Qt::Key_Space);
    // The language tile, and the same tile again.
    QTest::mouseClick(sheet->languageTiles()[1], Qt::LeftButton);
    QTest::mouseClick(sheet->languageTiles()[1], Qt::LeftButton);
    ASSERT_EQ(emitted.size(), 4u);
    EXPECT_FALSE(emitted[0].webSearchEnabled);
    EXPECT_TRUE(emitted[1].webSearchEnabled);
    EXPECT_EQ(emitted[2].language, QStringLiteral("french"));
    // Clicking the tile already selected still hands on a configuration, equal to the one before.
    // Whoever receives these must accept a repeat without a change.
    EXPECT_EQ(emitted[3], emitted[2]);
    for (const ChatConfig& each : emitted) {
        EXPECT_EQ(each.reportType, QStringLiteral("research_report"));
        EXPECT_EQ(each.reportSource, QStringLiteral("web"));
        EXPECT_FALSE(each.partnerId);
        EXPECT_EQ(each.llm, config.llm);
    }
}

TEST_F(ChatBotConfigurationTest, APickerTileHandsItsValueOnAndClosesThePickerAlsoWhenAlreadyChosen)
{
    open(opened(true, QStringLiteral("english")));
    QTest::mouseClick(sheet->toneField(), Qt::LeftButton);
    ASSERT_TRUE(picker());
    ASSERT_EQ(picker()->tiles().size(), 17u);
    QTest::mouseClick(picker()->tiles()[7], Qt::LeftButton); // critical
    // The picker does not have to be gone when the click returns, so its closing is waited for.
    // Going on earlier could find the old picker where the next one is expected.
    ASSERT_TRUE(waitUntil([this] { return !picker(); }));
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0].reportTone, QStringLiteral("critical"));

    // The citation style from the keyboard: Space on the field, Enter on the chosen tile.
    sheet->citationField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->citationField(), Qt::Key_Space);
    ASSERT_TRUE(picker());
    ChatChoiceTile* apa = picker()->tiles()[0];
    // No citation style was set in the opening configuration, so APA is selected by default.
    // Choosing it changes nothing, yet it must still close the picker and hand on a second
    // configuration.
    EXPECT_TRUE(apa->isSelected());
    apa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(apa, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return !picker(); }));
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[1].reportCitationStyle, QStringLiteral("APA"));
    // The second configuration still carries the tone picked first: the dialog keeps its changes
    // together and hands on the whole, not just the latest field.
    EXPECT_EQ(emitted[1].reportTone, QStringLiteral("critical"));
}

struct Columns {
    int width;
    int columns;
};

class ChatBotConfigurationColumns : public ChatBotConfigurationTest, public ::testing::WithParamInterface<Columns> {};

TEST_P(ChatBotConfigurationColumns, ThePickerHasThreeColumnsOnlyOnAWindowWiderThan500)
{
    // The widths lie on either side of the limit: 500 still gives two columns and 501 gives three.
    // That open() checks the window's real size matters here, since one pixel decides.
    open(opened(true, QStringLiteral("english")), QStringLiteral("en"), QSize(GetParam().width, 800));
    QTest::mouseClick(sheet->citationField(), Qt::LeftButton);
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->columns(), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatBotConfigurationColumns, ::testing::Values(Columns{500, 2}, Columns{501, 3}),
                         [](const auto& info) { return std::to_string(info.param.width); });

TEST_F(ChatBotConfigurationTest, EveryTextIsInTheWindowsLanguage)
{
    open(opened(true, QStringLiteral("english")), QStringLiteral("fr"));
    QStringList texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const char* french : {"Paramètres du chat", "Fonctionnalités avancées", "Recherche sur le Web", "Langue",
                               "Personnalisation du rapport", "Ton du rapport", "Style de citation", "Anglais", "Français"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(french))) << french;
    }
    // The field's accessible name joins its label and its chosen value, and both must be
    // translated: the default tone "objective" is read out as "Objectif".
    EXPECT_EQ(accessibleName(sheet->toneField()), QStringLiteral("Ton du rapport: Objectif"));
}

// --- on the conversation screen

class ChatRoomConfigurationTest : public ::testing::Test {
protected:
    ChatRoomPage* openAssistant(const std::string& plan)
    {
        // The plan is changed before the configurations are loaded and the page is opened, so the
        // page starts on it. The wait below then covers the button, the plan's name and a partner
        // id in the configuration, because a click made before these are in place would meet a
        // half-loaded screen.
        standin::changePlan(bed.standin.server().records(), bed.standin.server().bus(), bed.partnerId, plan);
        await(bed.configuration->loadConfigurations());
        page = bed.open(window, {.isBot = true});
        EXPECT_TRUE(window.showReady());
        EXPECT_TRUE(waitUntil([&] {
            return page->settingsButton()->isVisible() && page->state().package() == QString::fromStdString(plan)
                && page->state().chatConfig().partnerId;
        }));
        return page;
    }

    ChatBotConfiguration* openSettings()
    {
        QTest::mouseClick(page->settingsButton(), Qt::LeftButton);
        return page->configurationSheet();
    }

    // Needs the settings to be open already. It returns void so that ASSERT can be used, but a
    // failure there leaves this helper alone; the calling test goes on to its own checks.
    void chooseTone(int index)
    {
        QTest::mouseClick(page->configurationSheet()->toneField(), Qt::LeftButton);
        auto* picker = window.findChild<ChatOptionPicker*>();
        ASSERT_TRUE(picker);
        QTest::mouseClick(picker->tiles()[index], Qt::LeftButton);
    }

    std::optional<standin::Json> stored()
    {
        for (const auto& config : bed.standin.server().records().all("research.copilot.config")) {
            if (config["partner_id"] == bed.partnerId) {
                // Builds the optional's value in place as a copy of the record, without leaving
                // the choice of conversion to Json's very permissive constructors. A partner with
                // no stored configuration gives nullopt.
                return std::optional<standin::Json>(std::in_place, config);
            }
        }
        return std::nullopt;
    }

    ChatRoomTestbed bed;
    ThemedWindow window;
    ChatRoomPage* page = nullptr;
};

TEST_F(ChatRoomConfigurationTest, OnProAFormalToneClosesTheSettingsAndAsksForMaxStoringNothing)
{
    openAssistant("pro");
    const auto before = stored();
    ASSERT_TRUE(openSettings());
    chooseTone(1); // formal
    ASSERT_TRUE(waitUntil([this] { return window.findChild<QWidget*>(QStringLiteral("upgradeSheet")); }));
    EXPECT_TRUE(waitUntil([this] { return !page->configurationSheet(); }));
    const auto* text = window.findChild<QWidget*>(QStringLiteral("upgradeSheet"))->findChild<QLabel*>(QStringLiteral("sheetText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(),
              QStringLiteral("You're trying to use report customization, which requires at least a Max plan to unlock."));
    EXPECT_EQ(page->state().chatConfig().reportTone, QStringLiteral("objective"));
    // Lets events already queued run before the comparison, so a save set off by the click has a
    // chance to show itself. The whole stored record is compared with the one taken before, not
    // the tone alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(), before);
}

TEST_F(ChatRoomConfigurationTest, OnMaxAToneIsSavedAtTheServerAndReadBack)
{
    openAssistant("max");
    ASSERT_TRUE(openSettings());
    chooseTone(2); // analytical
    ASSERT_TRUE(waitUntil([this] { return stored() && (*stored())["report_tone"] == "analytical"; }));
    // The store is checked first and the number of requests after it: one choice of tone must lead
    // to one save, not to one for the dialog and another for the page.
    ASSERT_TRUE(waitUntil([this] { return bed.requestsTo(QStringLiteral("chat/config/update")) == 1; }));
    EXPECT_EQ(page->state().chatConfig().reportTone, QStringLiteral("analytical"));
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("upgradeSheet")));
}

TEST_F(ChatRoomConfigurationTest, ARefusalReloadsWhatIsStored)
{
    openAssistant("max");
    ASSERT_TRUE(openSettings());
    // The plan ended on the server, which the screen has not heard yet.
    for (const auto& subscription : bed.standin.server().records().all("research.subscription")) {
        if (subscription["partner_id"] == bed.partnerId) {
            // Removed from the records directly, without the plan change helper that is also given
            // the bus. The screen still believes in max, so it sends the save and asks for no
            // upgrade, and the refusal comes from the server.
            bed.standin.server().records().unlink("research.subscription", {subscription["id"].get<standin::RecordId>()});
        }
    }
    // The spy must be in place before the tone is chosen, since it records only signals emitted
    // after its creation.
    QSignalSpy failures(&page->state(), &ChatRoomPageState::configFailed);
    chooseTone(3); // persuasive
    ASSERT_TRUE(waitUntil([&] { return failures.count() == 1; }));
    // The refused "persuasive" must not stay on the screen. The stored tone was never changed, so
    // reloading brings "objective" back, and this is waited for separately because it follows the
    // failure signal.
    ASSERT_TRUE(waitUntil([this] { return page->state().chatConfig().reportTone == QStringLiteral("objective"); }));
    EXPECT_EQ(failures.at(0).at(0).value<Failure>().kind, FailureKind::ServerRefusal);
}

} // namespace
} // namespace velmora::test
