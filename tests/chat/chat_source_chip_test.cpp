// An answer's sources: the chip's indicator for every count the answers have (tables), the badge
// colours, and on screen, over stand-in answers whose sources live on another site: the chips open
// the sources and the papers panels, Copy fills the clipboard, Open and a strip card reach the
// browser for web addresses only.

#include "features/chat/presentation/widgets/chat_source_card.h"
#include "features/chat/presentation/widgets/chat_source_chip.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/chat_sources.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/utils/source_avatar_color.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/platform/url_launcher.h"
#include "core/theme/contrast.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "fakes/recording_toast_presenter.h"
#include "fakes/recording_url_launcher.h"
#include "log_capture.h"
#include "source_answers_bed.h"
#include "themed_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Fill = SourceAvatar::Fill;

// An expected circle of the indicator. For a picture the text, font and fill are not compared, so
// their values in such rows have no effect.
struct Circle {
    qreal left;
    qreal size;
    bool picture;
    QString text;
    qreal font;
    Fill fill = Fill::nearBlack;
};

// One case of the layout table: the number of sources, the number of picture addresses handed in,
// and the box and circles that must come out.
struct IndicatorRow {
    const char* name;
    int count;
    int pictures;
    QSizeF box;
    std::vector<Circle> circles;
};

// Gives distinct addresses for the layout tests, which compute positions and load nothing.
QStringList picturesFor(int count)
{
    QStringList urls;
    for (int i = 0; i < count; ++i) {
        urls << QStringLiteral("https://pictures.example.org/%1.jpg").arg(i);
    }
    return urls;
}

// Circles start 10 apart and the box ends with the last one: thirteen sources with pictures give
// 30 + 18 = 48. Without pictures there is a "1" and then the rest, so five show "+4", but two show
// "2" and not "+1". With pictures at most three are shown and the count takes off three, so twelve
// show "+9" even when five pictures are offered. A longer count makes all circles larger and its
// own font smaller.
TEST(SourceIndicator, CirclesSizesFontsAndBoxForEachCount)
{
    const IndicatorRow rows[] = {
        {"one source, no picture", 1, 0, {16, 16}, {{0, 16, false, "1", 8, Fill::firstBadge}}},
        {"one source with pictures", 1, 2, {16, 16}, {{0, 16, true, "", 8, Fill::firstBadge}}},
        {"two, no picture", 2, 0, {26, 16}, {{0, 16, false, "1", 9, Fill::firstBadge}, {10, 16, false, "2", 8}}},
        {"five, no picture", 5, 0, {26, 16}, {{0, 16, false, "1", 9, Fill::firstBadge}, {10, 16, false, "+4", 7}}},
        {"twelve, no picture", 12, 0, {28, 18}, {{0, 18, false, "1", 8, Fill::firstBadge}, {10, 18, false, "+11", 6}}},
        {"two with one picture", 2, 1, {16, 16}, {{0, 16, true, "", 8, Fill::firstBadge}}},
        {"twelve with pictures", 12, 5, {46, 16},
         {{0, 16, true, "", 8, Fill::firstBadge}, {10, 16, true, "", 8, Fill::firstBadge}, {20, 16, true, "", 8, Fill::firstBadge},
          {30, 16, false, "+9", 7}}},
        {"thirteen with pictures", 13, 3, {48, 18},
         {{0, 18, true, "", 8, Fill::firstBadge}, {10, 18, true, "", 8, Fill::firstBadge}, {20, 18, true, "", 8, Fill::firstBadge},
          {30, 18, false, "+10", 6}}},
        {"a hundred and three with pictures", 103, 3, {50, 20},
         {{0, 20, true, "", 8, Fill::firstBadge}, {10, 20, true, "", 8, Fill::firstBadge}, {20, 20, true, "", 8, Fill::firstBadge},
          {30, 20, false, "+100", 5.5}}},
    };
    for (const IndicatorRow& row : rows) {
        SCOPED_TRACE(row.name);
        const SourceIndicatorLayout layout = sourceIndicatorLayout(row.count, picturesFor(row.pictures));
        EXPECT_EQ(layout.box, row.box);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(layout.avatars.size(), row.circles.size());
        for (std::size_t i = 0; i < row.circles.size(); ++i) {
            const SourceAvatar& avatar = layout.avatars[i];
            const Circle& expected = row.circles[i];
            // Exact comparison of floating-point values works here, as the table holds whole
            // numbers and 5.5, which binary represents exactly.
            EXPECT_EQ(avatar.left, expected.left) << i;
            EXPECT_EQ(avatar.size, expected.size) << i;
            EXPECT_EQ(avatar.imageUrl.has_value(), expected.picture) << i;
            if (!expected.picture) {
                EXPECT_EQ(avatar.text, expected.text) << i;
                EXPECT_EQ(avatar.fontSize, expected.font) << i;
                EXPECT_EQ(avatar.fill, expected.fill) << i;
            }
        }
    }
}

// fallbacks runs parallel to avatars, with an empty entry where there is nothing to fall back to.
// Thirteen sources with three pictures give four entries: the numbers 1 to 3 at 0, 10 and 20, and
// none for "+10".
TEST(SourceIndicator, APictureThatFailsGivesWayToTheNumberOfItsPlace)
{
    const SourceIndicatorLayout layout = sourceIndicatorLayout(13, picturesFor(3));
    ASSERT_EQ(layout.fallbacks.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(layout.fallbacks[std::size_t(k)]) << k;
        EXPECT_EQ(layout.fallbacks[std::size_t(k)]->text, QString::number(k + 1));
        EXPECT_EQ(layout.fallbacks[std::size_t(k)]->left, k * 10);
        // The pictures of this layout are 18 wide because of the two-digit count, and the number
        // that replaces one is still 16.
        EXPECT_EQ(layout.fallbacks[std::size_t(k)]->size, 16) << "the numbered avatar keeps its own size";
        EXPECT_EQ(layout.fallbacks[std::size_t(k)]->fill, k == 0 ? Fill::firstBadge : Fill::nearBlack);
    }
    EXPECT_FALSE(layout.fallbacks[3]) << "the count has no picture to lose";
}

TEST(SourceIndicator, NoSourcesShowNothing)
{
    const SourceIndicatorLayout layout = sourceIndicatorLayout(0, {});
    EXPECT_TRUE(layout.avatars.empty());
    // A default QSizeF is the invalid size of -1 by -1, not 0 by 0, so a layout that returned an
    // empty but valid box would fail here.
    EXPECT_EQ(layout.box, QSizeF());
}

// Indexes wrap every eight in both directions: 8 and 16 give the colour of 0, while -1 and -9 give
// that of 7. A plain C++ remainder would not do, since -1 % 8 is -1.
TEST(SourceAvatarColor, EightColoursInTurnAndNegativeIndexesCountBack)
{
    const struct {
        int index;
        QRgb colour;
    } rows[] = {{0, 0xFF2196F3}, {1, 0xFF4CAF50}, {7, 0xFFE91E63}, {8, 0xFF2196F3}, {-1, 0xFFE91E63}, {-8, 0xFF2196F3},
                {-9, 0xFFE91E63}, {16, 0xFF2196F3}};
    for (const auto& row : rows) {
        EXPECT_EQ(getSourceAvatarColor(row.index).rgba(), row.colour) << row.index;
    }
}

TEST(SourceAvatarColor, EveryBadgeNumberReadsOnItsColour)
{
    for (int i = 0; i < 8; ++i) {
        const QColor fill = getSourceAvatarColor(i);
        // The text colour is laid over the badge first, so that the ratio is taken from the colour
        // as it appears there.
        const QColor text = over(sourceBadgeTextColor(fill), fill);
        EXPECT_GE(contrastRatio(text, fill), 4.5) << i;
    }
}

// Registers a recording browser and a recording toast presenter in the shared locator, then drives
// real chips, panels and cards over the answers of the bed. The tests read from the two recorders
// what a click or key led to.
class SourceChipScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        sl().registerSingleton<UrlLauncher>(browser);
        sl().registerSingleton<ToastPresenter>(toasts);
    }
    // The locator outlives the test, so its registrations are dropped before the next SetUp makes
    // its own.
    void TearDown() override { sl().reset(); }

    // A chip with sources and no papers. The window is its parent, so it must be declared before
    // the chip is made and outlive its use.
    ChatSourceChip* chipFor(const Message& answer, test::ThemedWindow& window)
    {
        return window.add(new ChatSourceChip(answer.sources, {}, {.images = answers.images}, &window));
    }

    // The sources panel the chip opened over the window.
    ChatSources* openPanel(ChatSourceChip* chip)
    {
        QTest::mouseClick(chip, Qt::LeftButton);
        const QList<PresenterOverlay*> open = PresenterOverlay::openOver(chip);
        // Null when the click opened nothing, and also when the overlay holds something other than
        // a sources panel, so callers assert on the result before they use it.
        if (open.isEmpty()) {
            return nullptr;
        }
        open.back()->settle();
        return open.back()->findChild<ChatSources*>();
    }

    test::SourceAnswersBed answers;
    // Shared with the locator, so what the widgets send to the registered launcher can be read
    // here.
    std::shared_ptr<test::RecordingUrlLauncher> browser = std::make_shared<test::RecordingUrlLauncher>();
    std::shared_ptr<test::RecordingToastPresenter> toasts = std::make_shared<test::RecordingToastPresenter>();
};

// Two sources show three circles, since one source can bring several pictures: 20 + 16 = 36 wide
// and no count. From five on the fourth circle counts what is beyond three. An empty last means
// that the text of the last circle is not checked.
TEST_F(SourceChipScreen, AnswersOfEveryLengthShowTheirIndicator)
{
    const struct {
        int sources;
        QSizeF box;
        int circles;
        QString last;
    } rows[] = {{1, {16, 16}, 1, QString()}, {2, {36, 16}, 3, QString()}, {5, {46, 16}, 4, "+2"},
                {12, {46, 16}, 4, "+9"}, {13, {48, 18}, 4, "+10"}};
    test::ThemedWindow window;
    for (const auto& row : rows) {
        const Message answer = answers.answerWith(row.sources);
        ASSERT_EQ(int(answer.sources.size()), row.sources);
        // The window is never shown in this test, so the indicator has to be ready without the
        // chip being painted.
        auto* chip = chipFor(answer, window);
        EXPECT_EQ(chip->indicator().box, row.box) << row.sources;
        EXPECT_EQ(int(chip->indicator().avatars.size()), row.circles) << row.sources;
        if (!row.last.isEmpty()) {
            EXPECT_EQ(chip->indicator().avatars.back().text, row.last) << row.sources;
        }
        EXPECT_EQ(chip->text(), "Sources");
    }
}

TEST_F(SourceChipScreen, APictureThatCannotBeHadShowsItsNumberInstead)
{
    // The second source's first picture is missing on the other site: the third circle of the chip.
    const Message answer = answers.answerWith(2);
    test::ThemedWindow window;
    auto* chip = chipFor(answer, window);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] {
        // The neighbours too: until a picture is in, its circle shows its number.
        return chip->pictureStatus(0) == ViewImage::Status::loaded && chip->pictureStatus(1) == ViewImage::Status::loaded
            && chip->pictureStatus(2) == ViewImage::Status::failed;
    }));
    EXPECT_TRUE(chip->shownAvatar(0).imageUrl.has_value());
    EXPECT_FALSE(chip->shownAvatar(2).imageUrl.has_value());
    // Places count from 0 and numbers from 1, so place 2 falls back to "3".
    EXPECT_EQ(chip->shownAvatar(2).text, "3");
    EXPECT_TRUE(chip->shownAvatar(1).imageUrl.has_value()) << "its neighbours keep their pictures";
}

TEST_F(SourceChipScreen, TheOtherSiteNeverSeesThePersonsToken)
{
    std::vector<QByteArray> authorizations;
    int requests = 0;
    // Watching starts before the answer and the chip exist, so that no early picture request slips
    // by uncounted.
    answers.site.routes().watch(QStringLiteral("/"), [&](const QHttpServerRequest& request) {
        ++requests;
        for (const auto& [name, value] : request.headers()) {
            // HTTP header names do not depend on case, so the comparison must not either.
            if (name.compare("authorization", Qt::CaseInsensitive) == 0) {
                authorizations.push_back(value);
            }
        }
    });
    const Message answer = answers.answerWith(12);
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* chip = chipFor(answer, window);
    ASSERT_TRUE(window.showReady());
    ChatSources* panel = openPanel(chip);
    ASSERT_NE(panel, nullptr);
    // Without this wait the empty list below would prove nothing, as it would also be empty if no
    // picture had been asked for.
    ASSERT_TRUE(test::waitUntil([&] { return requests >= 6; }));
    EXPECT_TRUE(authorizations.empty());
}

// Cards count from 0 and the pages of the site from 1, so card 0 copies source-1 and card 2 copies
// source-3. The first copy goes by mouse and the second by focus and the space key, which must end
// in the same action.
TEST_F(SourceChipScreen, TheChipOpensTheSourcesPanelAndCopyFillsTheClipboard)
{
    const Message answer = answers.answerWith(5);
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* chip = chipFor(answer, window);
    ASSERT_TRUE(window.showReady());
    ChatSources* panel = openPanel(chip);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->cardCount(), 5);
    EXPECT_EQ(panel->hostLine(0), "127.0.0.1");
    EXPECT_EQ(panel->titleLine(0), "Coastal flooding: what the evidence says");
    EXPECT_NE(panel->carousel(0), nullptr) << "the first source has .jpg pictures";
    EXPECT_NE(panel->carousel(1), nullptr) << "the second's pictures are .jpg, one of them missing";
    // A carousel is not made at all for a source without pictures, so callers have to expect null.
    EXPECT_EQ(panel->carousel(2), nullptr) << "the third has no pictures";

    // Emptied first, so that text left by an earlier test cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(panel->copyButton(0), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(answers.site.address("/pages/source-1")));
    ASSERT_EQ(toasts->shown.size(), 1);
    EXPECT_EQ(toasts->shown.front().toast.message, "URL copied to clipboard");

    panel->copyButton(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->copyButton(2), Qt::Key_Space);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(answers.site.address("/pages/source-3")));
}

// Seven sources are needed to reach the odd ones: index 4 has a script address, index 5 just a
// .png and index 6 a local file. The first card is opened before them to show that the launcher
// does record, so a count that stays at 1 means a refusal and not a dead button.
TEST_F(SourceChipScreen, OpenReachesTheBrowserForWebAddressesOnly)
{
    const Message answer = answers.answerWith(7);
    test::ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(1200, 800));
    auto* chip = chipFor(answer, window);
    ASSERT_TRUE(window.showReady());
    ChatSources* panel = openPanel(chip);
    ASSERT_NE(panel, nullptr);

    QTest::mouseClick(panel->openButton(0), Qt::LeftButton);
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened.front(), QUrl(QString::fromStdString(answers.site.address("/pages/source-1"))));

    EXPECT_EQ(panel->carousel(5), nullptr) << "a source with only a .png has no carousel";

    // Capturing starts after the web address was opened, so the lines searched below come from the
    // two refusals.
    test::LogCapture log;
    QTest::mouseClick(panel->openButton(4), Qt::LeftButton); // "javascript:"
    QTest::mouseClick(panel->openButton(6), Qt::LeftButton); // "file:"
    EXPECT_EQ(browser->opened.size(), 1) << "neither a script nor a local file is opened";
    const QString lines = log.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Refused to launch an address with the scheme \"javascript\""))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Refused to launch an address with the scheme \"file\""))) << lines.toStdString();
    // A refusal leaves its trace in the log alone, with no toast.
    EXPECT_TRUE(toasts->shown.isEmpty()) << "the person sees nothing";
}

TEST_F(SourceChipScreen, AStripCardOpensItsPageAndRefusesAScript)
{
    const Message answer = answers.answerWith(5);
    test::ThemedWindow window;
    // The first argument is the card's number, counted from 1, while the sources are indexed from
    // 0: card 5 shows the source at index 4, the one with the script address.
    auto* first = window.add(new ChatSourceCard(1, answer.sources.at(0), &window));
    auto* script = window.add(new ChatSourceCard(5, answer.sources.at(4), &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(first->size(), QSize(200, 80));
    EXPECT_EQ(first->hostLine(), "127.0.0.1");
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened.front().path(), "/pages/source-1");

    script->setFocus(Qt::TabFocusReason);
    // The key takes the keyboard's way to the launcher, which must refuse just as it does for a
    // click. The count stays at the 1 of the first card.
    QTest::keyClick(script, Qt::Key_Return);
    EXPECT_EQ(browser->opened.size(), 1);
}

// The answer has three sources and the chip gets two papers, so the result shows which list it
// follows: the indicator ends in "2", the callback receives two articles, and the overlay holds
// the papers panel instead of ChatSources.
TEST_F(SourceChipScreen, ThePapersChipOpensThePapersPanelWhateverTheSources)
{
    const Message answer = answers.answerWith(3);
    std::vector<Article> papers{Article{.id = 1, .title = QStringLiteral("Managed retreat"), .imageUrls = {QStringLiteral("https://x.example/a.jpg")}},
                                Article{.id = 2, .title = QStringLiteral("Discounting")}};
    std::vector<Article> opened;
    test::ThemedWindow window(Brightness::light, QStringLiteral("fr"));
    auto* chip = window.add(new ChatSourceChip(answer.sources, papers,
                                               {.images = answers.images,
                                                .papersPanel =
                                                    [&opened](const std::vector<Article>& articles) {
                                                        // Keeps the articles for the test and returns a bare
                                                        // widget with a name, by which it is found again
                                                        // inside the overlay.
                                                        opened = articles;
                                                        auto* panel = new QWidget;
                                                        panel->setObjectName(QStringLiteral("papersPanel"));
                                                        return panel;
                                                    },
                                                .label = &ChatTexts::chatPapers},
                                               &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(chip->text(), "Articles");
    // The first paper does have an image address, so the empty list shows that it is left out on
    // purpose.
    EXPECT_TRUE(chip->getImageUrls().isEmpty()) << "papers never show pictures";
    ASSERT_EQ(chip->indicator().avatars.size(), 2u);
    EXPECT_EQ(chip->indicator().avatars[1].text, "2");

    chip->setFocus(Qt::TabFocusReason);
    // Key_Enter is the key of the number pad, which Qt tells apart from Key_Return.
    QTest::keyClick(chip, Qt::Key_Enter);
    ASSERT_EQ(opened.size(), 2u);
    const QList<PresenterOverlay*> open = PresenterOverlay::openOver(chip);
    ASSERT_EQ(open.size(), 1);
    EXPECT_NE(open.back()->findChild<QWidget*>(QStringLiteral("papersPanel")), nullptr);
    EXPECT_EQ(open.back()->findChild<ChatSources*>(), nullptr);
}

TEST_F(SourceChipScreen, TheFrenchChipAndPanelSpeakFrench)
{
    const Message answer = answers.answerWith(2);
    test::ThemedWindow window(Brightness::dark, QStringLiteral("fr"), QSize(1200, 800));
    auto* chip = chipFor(answer, window);
    ASSERT_TRUE(window.showReady());
    // The number and the word are joined by a no-break space; an ordinary space would fail the
    // comparison.
    EXPECT_EQ(chip->accessibleDescription(), QStringLiteral("2\u00A0sources"));
    ChatSources* panel = openPanel(chip);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->copyButton(0)->text(), "Copier");
    QTest::mouseClick(panel->copyButton(1), Qt::LeftButton);
    ASSERT_EQ(toasts->shown.size(), 1);
    EXPECT_EQ(toasts->shown.front().toast.message, QStringLiteral("URL copiée dans le presse-papiers"));
}

} // namespace
} // namespace velmora
