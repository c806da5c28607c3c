// The message bubble: which parts stand for each sender kind and flag, and on screen over the
// stand-in's conversations with real clicks and keys: the picture grids, the slideshow from a
// picture, download controls only on other people's messages, Copy, the related questions, Retry
// and the edited mark.

#include "features/chat/presentation/widgets/message/chat_message.h"

#include "core/common/widgets/v_file_card.h"
#include "core/route/app_router.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_markdown.h"
#include "core/common/widgets/v_pressable.h"
#include "features/chat/presentation/widgets/chat_download_button.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/message/chat_message_flags.h"
#include "features/chat/presentation/widgets/message/chat_message_heights.h"
#include "features/chat/presentation/widgets/message/chat_message_pictures.h"
#include "features/chat/presentation/widgets/message/chat_picture_tile.h"
#include "features/chat/presentation/widgets/message/chat_pill_button.h"

#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/settings/presentation/pages/settings_page.h"

#include "async.h"
#include "running_app.h"
#include "fakes/manual_timer.h"
#include "slideshow_testbed.h"
#include "themed_window.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// --- which parts stand

ChatSource sourceWith(QStringList pictures)
{
    // The pictures are the one thing that varies between sources here, so a case that swaps source
    // cards for source images can only owe it to the picture addresses.
    ChatSource source;
    source.title = QStringLiteral("Managed retreat in coastal cities");
    source.url = QStringLiteral("https://journals.example.org/retreat");
    source.imageUrls = std::move(pictures);
    return source;
}

// Another person's message: sent, with a parent text for the reply preview. The spaces around the
// name are deliberate, since the table test compares the name label with the trimmed form, "Chloé
// Bernard".
ChatMessageFields person()
{
    ChatMessageFields fields;
    fields.id = 41;
    fields.text = QStringLiteral("<p>See you on Thursday.</p>");
    fields.time = QStringLiteral("09:30 AM");
    fields.isSent = true;
    fields.authorName = QStringLiteral("  Chloé Bernard ");
    fields.parentText = QStringLiteral("<p>When do we meet?</p>");
    return fields;
}

// An assistant's answer with one related question, so each case built on it expects the follow-ups
// unless it clears them. It has no parent text, and its body is Markdown.
ChatMessageFields answer()
{
    ChatMessageFields fields;
    fields.id = 42;
    fields.text = QStringLiteral("Managed retreat works where **buyouts** are funded.");
    fields.time = QStringLiteral("09:31 AM");
    fields.isSent = true;
    fields.isBot = true;
    fields.authorName = QStringLiteral("Ovik");
    fields.agentType = ChatAgent{.id = 1, .name = QStringLiteral("Chat"), .slug = QStringLiteral("chat")};
    fields.followUpQuestions = {QStringLiteral("Which cities funded buyouts?")};
    return fields;
}

// One row of the table. The fields come from a function, so each is built when its test runs and a
// case can start from person() or answer() and change only what it is about.
struct PartsCase {
    const char* what;
    std::function<ChatMessageFields()> fields;
    ChatMessageParts expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PartsCase. A failing case is then printed by its description instead of as raw bytes.
void PrintTo(const PartsCase& partsCase, std::ostream* out)
{
    *out << partsCase.what;
}

// Parts left out of an expected initializer are expected to be absent: the bubble's accessor for
// them must return null.
const PartsCase kPartsCases[] = {
    {"a person's sent message", person,
     {.header = true, .time = true, .replyPreview = true}},
    {"no author name: no header at all",
     [] {
         // Failure, resend and pending are all set here, yet none of their parts is expected:
         // without an author name the header goes and takes them along. The source cards and the
         // follow-ups stand outside the header and remain.
         ChatMessageFields fields = answer();
         fields.authorName.reset();
         fields.isFailed = true;
         fields.isMe = true;
         fields.isPending = true;
         fields.onResend = [](qint64) {};
         fields.sources = {sourceWith({})};
         return fields;
     },
     {.sourceCards = true, .followUps = true, .markdown = true}},
    {"failed with a resend",
     [] {
         ChatMessageFields fields = person();
         fields.isFailed = true;
         fields.onResend = [](qint64) {};
         return fields;
     },
     {.header = true, .failureIcon = true, .retry = true, .replyPreview = true}},
    {"failed without a resend",
     [] {
         ChatMessageFields fields = person();
         fields.isFailed = true;
         return fields;
     },
     {.header = true, .failureIcon = true, .replyPreview = true}},
    {"one's own pending question in the assistant channel",
     [] {
         // Pending wins over resend: the message is failed and has a resend callback, but the
         // progress chip stands and Retry doesn't. As an assistant channel message it is also
         // shown as Markdown and without the reply preview, although person() sets a parent text.
         ChatMessageFields fields = person();
         fields.isBot = true;
         fields.isMe = true;
         fields.isPending = true;
         fields.isSent = false;
         fields.isFailed = true;
         fields.onResend = [](qint64) {};
         return fields;
     },
     {.header = true, .failureIcon = true, .progressChip = true, .markdown = true}},
    {"one's own failed question in the assistant channel, no longer pending",
     [] {
         // Differs from the case above in no longer being pending and in keeping isSent true from
         // person(). Retry takes the place of the progress chip, and the failure still keeps the
         // time away from a sent message.
         ChatMessageFields fields = person();
         fields.isBot = true;
         fields.isMe = true;
         fields.isFailed = true;
         fields.onResend = [](qint64) {};
         return fields;
     },
     {.header = true, .failureIcon = true, .retry = true, .markdown = true}},
    {"an answer in a group channel",
     [] {
         // In a group channel the answer keeps its agent chip and follow-ups but has no actions,
         // unlike the direct answers with sources below.
         ChatMessageFields fields = answer();
         fields.isChannel = true;
         return fields;
     },
     {.header = true, .time = true, .agentChip = true, .followUps = true, .markdown = true}},
    {"an answer whose sources have only .png pictures",
     [] {
         // A .png address does not count as a source picture, so the sources stand as cards.
         ChatMessageFields fields = answer();
         fields.sources = {sourceWith({QStringLiteral("https://journals.example.org/a.png")})};
         return fields;
     },
     {.header = true, .time = true, .sourcesChip = true, .agentChip = true, .sourceCards = true, .actions = true,
      .followUps = true, .markdown = true}},
    {"an answer with sources and papers but no pictures",
     [] {
         ChatMessageFields fields = answer();
         fields.sources = {sourceWith({}), sourceWith({})};
         fields.articles = {Article{.id = 7, .title = QStringLiteral("Buyouts after floods")}};
         return fields;
     },
     {.header = true, .time = true, .sourcesChip = true, .papersChip = true, .agentChip = true, .sourceCards = true,
      .actions = true, .followUps = true, .markdown = true}},
    {"an answer whose sources have .JPG pictures",
     [] {
         // One .JPG among the sources is enough to replace the cards with the images, even beside
         // a source that has only a .png, and the extension matches in upper case too.
         ChatMessageFields fields = answer();
         fields.sources = {sourceWith({QStringLiteral("https://journals.example.org/a.png")}),
                           sourceWith({QStringLiteral("https://journals.example.org/B.JPG")})};
         // Without related questions the follow-ups part must be absent, the one case that covers
         // this for an answer.
         fields.followUpQuestions.clear();
         return fields;
     },
     {.header = true, .time = true, .sourcesChip = true, .agentChip = true, .sourceImages = true, .actions = true,
      .markdown = true}},
};

class ChatMessagePartsTable : public ::testing::TestWithParam<PartsCase> {};

// Each case is checked twice: first the pure function that derives the parts from the fields, then
// a bubble bound to the same fields. A part decided correctly but never built, or built without
// being decided, fails the second half.
TEST_P(ChatMessagePartsTable, StandAsTheFieldsSay)
{
    const PartsCase& partsCase = GetParam();
    const ChatMessageFields fields = partsCase.fields();
    EXPECT_EQ(chatMessagePartsOf(fields), partsCase.expected);

    // The bubble holds exactly those parts.
    test::ThemedWindow window;
    // Made with default dependencies, so binding has to work without an image loader, downloads, a
    // server or shared flags.
    auto* bubble = window.add(new ChatMessage({}));
    bubble->bind(fields);
    const ChatMessageParts& expected = partsCase.expected;
    EXPECT_EQ(bubble->header() != nullptr, expected.header);
    EXPECT_EQ(bubble->failureIcon() != nullptr, expected.failureIcon);
    EXPECT_EQ(bubble->timeLabel() != nullptr, expected.time);
    EXPECT_EQ(bubble->sourcesChip() != nullptr, expected.sourcesChip);
    EXPECT_EQ(bubble->papersChip() != nullptr, expected.papersChip);
    EXPECT_EQ(bubble->agentChip() != nullptr, expected.agentChip);
    EXPECT_EQ(bubble->progressChip() != nullptr, expected.progressChip);
    EXPECT_EQ(bubble->retryButton() != nullptr, expected.retry);
    EXPECT_EQ(bubble->replyPreview() != nullptr, expected.replyPreview);
    EXPECT_EQ(bubble->sourceCards() != nullptr, expected.sourceCards);
    EXPECT_EQ(bubble->sourceImages() != nullptr, expected.sourceImages);
    // The copy button stands for the whole actions part.
    EXPECT_EQ(bubble->copyButton() != nullptr, expected.actions);
    EXPECT_EQ(bubble->followUps() != nullptr, expected.followUps);
    // The two casts together also prove that a text view exists. A null view would give false for
    // both, and one of the two lines expects true.
    EXPECT_EQ(dynamic_cast<VMarkdown*>(bubble->textView()) != nullptr, expected.markdown);
    EXPECT_EQ(dynamic_cast<VHtmlWidget*>(bubble->textView()) != nullptr, !expected.markdown);
    // The case without an author name has no label, and its empty optional must not be
    // dereferenced.
    if (bubble->nameLabel()) {
        EXPECT_EQ(bubble->nameLabel()->text(), fields.authorName->trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(SenderKindsAndFlags, ChatMessagePartsTable, ::testing::ValuesIn(kPartsCases));

// Stripping everything between "<" and the next ">" would destroy formulas. In the first text it
// would cut from "< 0.05" through "n >", and in the second from "<x<1" through the opening "<b>".
TEST(ChatMessageCopy, KeepsInequalitiesAndEntitiesAndDropsOnlyTags)
{
    // The paragraph tags go, while both inequalities stay. The entity is copied as written,
    // "&amp;", not decoded to an ampersand.
    EXPECT_EQ(copiedTextOf(QStringLiteral("<p>Significant when \\(p < 0.05\\) and \\(n > 30\\), with &amp; kept.</p>")),
              QStringLiteral("Significant when \\(p < 0.05\\) and \\(n > 30\\), with &amp; kept."));
    // Here "<x" looks like the start of a tag, with no space after the sign, and must still be
    // kept. The Markdown asterisks stay as well, since only tags are dropped.
    EXPECT_EQ(copiedTextOf(QStringLiteral("\\[0<x<1\\] and **bold** <b>tag</b>")),
              QStringLiteral("\\[0<x<1\\] and **bold** tag"));
}

// --- on screen over the stand-in

class ChatMessageScreen : public ::testing::Test {
protected:
    // The shared heights are left unset, so bubbles made with these dependencies measure
    // independently of one another. Tests that need shared heights add them to a copy. The flags
    // are shared by all bubbles of the fixture.
    ChatMessage::Dependencies dependencies()
    {
        return {.images = bed.images,
                .downloads = bed.downloads,
                .serverAddress = bed.chat.service->baseUrl(),
                .server = bed.chat.service,
                .flags = flags};
    }

    // The direct chat's message whose files start with `stem`, as the conversation gives it.
    ChatMessageFields directMessage(const QString& stem, std::optional<bool> isMe = std::nullopt)
    {
        // Only the first attachment's name is compared, and the first matching message is taken.
        for (const Message& message : bed.messages) {
            if (!message.attachments.empty() && message.attachments.front().name.startsWith(stem)) {
                return fieldsOf(message, isMe);
            }
        }
        // ADD_FAILURE records the failure without leaving the function, which returns a value and
        // so cannot use an ASSERT. The caller goes on with empty fields.
        ADD_FAILURE() << "no message with files named " << stem.toStdString();
        return {};
    }

    ChatMessageFields fieldsOf(const Message& message, std::optional<bool> isMe = std::nullopt)
    {
        ChatMessageFields fields;
        fields.id = message.id;
        fields.text = message.body.value_or(QString());
        // An explicit isMe lets a test show the same message as one's own or as another's.
        // Otherwise it is one's own when its author is the signed-in partner, and a message
        // without an author counts as another's.
        fields.isMe = isMe.value_or(message.author && message.author->id == bed.chat.partnerId);
        fields.isSent = true;
        fields.time = QStringLiteral("10:00 AM");
        fields.authorName = message.author ? message.author->name : std::nullopt;
        fields.attachments = message.attachments;
        // The edited state is not a field of the message: it is read from the marker in the body's
        // HTML.
        fields.isEdited = message.body && message.body->contains(QStringLiteral("o-mail-Message-edited"));
        return fields;
    }

    // Binds before showing, so the window's first layout already has the message's parts. The
    // window is up when this returns, but pictures may still be loading, so tests wait for a
    // tile's status themselves.
    ChatMessage* show(ChatMessageFields fields)
    {
        auto* bubble = window.add(new ChatMessage(dependencies()));
        bubble->bind(std::move(fields));
        EXPECT_TRUE(window.showReady());
        return bubble;
    }

    // The rows laid out again after a bind.
    static void settle()
    {
        // Posted layout requests are delivered first, to all receivers, and then whatever they
        // caused in turn. Sizes and positions read after a bind without this could be those of the
        // previous message.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    static void click(QWidget* widget, QPoint at = {})
    {
        // A null point means the centre of the widget. QPoint(0, 0) is null too, so the top left
        // corner can't be clicked through this helper.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // The posts the stand-in received, declared before it: it may still answer a post while it goes.
    std::vector<standin::Json> posts;
    test::SlideshowTestbed bed;
    // Declared before the flags because their factory writes to it. As a QPointer it turns null
    // when the timer is destroyed, so a test can check it before use.
    QPointer<test::ManualTimer> copiedTimer;
    // The factory hands out a timer that the test fires by hand, so the end of "Copied" needs no
    // real waiting. The parent passed in owns the timer.
    std::shared_ptr<ChatMessageFlags> flags = std::make_shared<ChatMessageFlags>([this](QObject* parent) {
        auto* timer = new test::ManualTimer;
        timer->setParent(parent);
        copiedTimer = timer;
        return timer;
    });
    // Declared last and so destroyed first: the bubbles in it go while the flags and the testbed
    // they use still exist.
    test::ThemedWindow window{Brightness::light, QStringLiteral("en"), QSize(900, 1400)};
};

// What a picture grid must look like for one message: the number on each tile, with nullopt where
// none is shown, and the width to height ratio common to its tiles.
struct GridCase {
    const char* stem;
    int tiles;
    qreal ratio;
    std::vector<std::optional<int>> numbers;
    std::optional<int> more; // on the fourth tile
};

TEST_F(ChatMessageScreen, PictureGridsFollowTheCount)
{
    const GridCase cases[] = {
        {"interview-notes", 2, 1.2, {std::nullopt, std::nullopt}, std::nullopt},
        {"survey-board", 3, 1, {1, 2, 3}, std::nullopt},
        {"coding-frame", 4, 1, {1, 2, 3, 4}, std::nullopt},
        {"site-visit", 4, 1, {1, 2, 3, std::nullopt}, 3},
    };
    // One bubble is bound to every case in turn, so the grid also has to be replaced correctly
    // when the count changes, not only built correctly once.
    ChatMessage* bubble = show(directMessage(QString::fromLatin1(cases[0].stem)));
    for (const GridCase& grid : cases) {
        SCOPED_TRACE(grid.stem);
        bubble->bind(directMessage(QString::fromLatin1(grid.stem)));
        settle();
        ASSERT_NE(bubble->pictures(), nullptr);
        const std::vector<ChatPictureTile*>& tiles = bubble->pictures()->tiles();
        // Has to stop the test on a mismatch, since the loop indexes the expected numbers by tile
        // and would run past their end.
        ASSERT_EQ(int(tiles.size()), grid.tiles);
        for (std::size_t index = 0; index < tiles.size(); ++index) {
            EXPECT_FALSE(tiles[index]->options().single);
            EXPECT_EQ(tiles[index]->options().number, grid.numbers[index]) << "tile " << index;
            EXPECT_DOUBLE_EQ(tiles[index]->options().ratio, grid.ratio);
            // Tiles have whole pixel sizes, so the ratio is only near. At 1.2 a tile 300 wide is
            // 250 high, and one pixel more gives 300 / 251 = 1.195, still within 0.02.
            EXPECT_NEAR(qreal(tiles[index]->width()) / tiles[index]->height(), grid.ratio, 0.02);
        }
        // For two, three or four pictures this expects no count at all. In the last case the
        // fourth tile shows the count of 3 in place of its number.
        EXPECT_EQ(tiles.back()->options().moreCount, grid.more);
        // Two columns, eight apart.
        EXPECT_EQ(tiles[1]->x() - tiles[0]->geometry().right() - 1, 8);
        EXPECT_EQ(tiles[1]->y(), tiles[0]->y());
    }
}

TEST_F(ChatMessageScreen, OnePictureStandsWithinItsHeightsAndLoads)
{
    ChatMessage* bubble = show(directMessage(QStringLiteral("field-site")));
    ASSERT_NE(bubble->pictures(), nullptr);
    ChatPictureTile* tile = bubble->pictures()->tiles().front();
    EXPECT_TRUE(tile->options().single);
    ASSERT_TRUE(test::waitUntil([&] { return tile->status() == ViewImage::Status::loaded; }));
    settle();
    // Eight above and below the picture.
    EXPECT_GE(tile->height(), 150 + 16);
    // With the margins, the tile is 166 to 296 high whatever the picture's own proportions.
    EXPECT_LE(tile->height(), 280 + 16);
    EXPECT_EQ(tile->width(), bubble->pictures()->width());
}

TEST_F(ChatMessageScreen, APictureThatCannotLoadShowsTheErrorBox)
{
    ChatMessage* bubble = show(directMessage(QStringLiteral("scanned-consent-form")));
    ChatPictureTile* tile = bubble->pictures()->tiles().front();
    ASSERT_TRUE(test::waitUntil([&] { return tile->status() == ViewImage::Status::failed; }));
    settle();
    // The error box takes the lower bound of a single picture, 150, plus the same margins: exactly
    // 166.
    EXPECT_EQ(tile->height(), 150 + 16);
}

TEST_F(ChatMessageScreen, APictureClickOpensTheSlideshowAtItsIndex)
{
    ChatMessage* bubble = show(directMessage(QStringLiteral("coding-frame")));
    const auto* pictures = bubble->pictures();
    ASSERT_NE(pictures, nullptr);
    click(pictures->tiles()[2]);
    ChatImageSlideshow* slideshow = nullptr;
    // The slideshow is looked up again on each try, because it may not exist yet right after the
    // click.
    ASSERT_TRUE(test::waitUntil([&] {
        slideshow = window.findChild<ChatImageSlideshow*>();
        return slideshow && slideshow->isVisible();
    }));
    EXPECT_EQ(slideshow->currentIndex(), 2);
    QTest::keyClick(slideshow, Qt::Key_Escape);
    // Waits until the slideshow is gone from the window, not merely hidden. Otherwise the lookup
    // after the key press below could find this one and its index 2.
    EXPECT_TRUE(test::waitUntil([&] { return window.findChild<ChatImageSlideshow*>() == nullptr; }));

    // Enter on a tile opens it too.
    pictures->tiles()[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pictures->tiles()[1], Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] {
        slideshow = window.findChild<ChatImageSlideshow*>();
        return slideshow && slideshow->isVisible();
    }));
    EXPECT_EQ(slideshow->currentIndex(), 1);
    QTest::keyClick(slideshow, Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return window.findChild<ChatImageSlideshow*>() == nullptr; }));
}

TEST_F(ChatMessageScreen, DownloadControlsOnlyOnOtherPeoplesMessages)
{
    struct Case {
        const char* stem;
        bool isMe;
        int downloads;
    };
    // The same "codebook" message appears as one's own and as another's, so only isMe can explain
    // 0 against 1. The order matters: the file card checks after the loop rely on the last case
    // still being bound.
    const Case cases[] = {{"my-notes", true, 0}, {"field-site", false, 1}, {"codebook", true, 0}, {"codebook", false, 1}};
    ChatMessage* bubble = show(directMessage(QStringLiteral("my-notes")));
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.stem) + (each.isMe ? " as one's own" : " as another's"));
        bubble->bind(directMessage(QString::fromLatin1(each.stem), each.isMe));
        // Counted right after the bind, with no events processed. The button of "field-site" must
        // already be out of the bubble when "codebook" is bound as one's own, or this would give 1
        // instead of 0.
        EXPECT_EQ(int(bubble->findChildren<ChatDownloadButton*>().size()), each.downloads);
    }
    ASSERT_EQ(bubble->fileCards().size(), 1u);
    EXPECT_EQ(bubble->fileCards().front()->nameText(), "codebook.txt");
    EXPECT_EQ(bubble->fileCards().front()->pathText(), "From Velmora");
}

TEST_F(ChatMessageScreen, CopyPutsTheAnswerWithItsFormulasOnTheClipboard)
{
    ChatMessageFields fields = answer();
    fields.text = QStringLiteral("<p>The effect holds when \\(p < 0.05\\) and \\(n > 30\\) (Smith &amp; Lee).</p>");
    ChatMessage* bubble = show(fields);
    ASSERT_NE(bubble->copyButton(), nullptr);
    click(bubble->copyButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("The effect holds when \\(p < 0.05\\) and \\(n > 30\\) (Smith &amp; Lee)."));
    EXPECT_EQ(bubble->copyButton()->label(), "Copied");
    EXPECT_EQ(bubble->copyButton()->tone(), ChatPillButton::Tone::primary);
    // The timer is made through the flags' factory, so a null pointer here means the click never
    // started the "Copied" period.
    ASSERT_TRUE(copiedTimer);
    EXPECT_EQ(copiedTimer->running, ChatMessageFlags::kCopiedFor);

    // The flag lives by message: a bubble made again for the message still shows it.
    bubble->bind(fields);
    EXPECT_EQ(bubble->copyButton()->label(), "Copied");
    // The label must go back on its own: the bubble is not bound again between the timer firing
    // and the next check.
    ASSERT_TRUE(copiedTimer->fire());
    EXPECT_EQ(bubble->copyButton()->label(), "Copy");
    EXPECT_EQ(bubble->copyButton()->tone(), ChatPillButton::Tone::muted);

    // Space on the focused button copies again.
    bubble->copyButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bubble->copyButton(), Qt::Key_Space);
    EXPECT_EQ(bubble->copyButton()->label(), "Copied");
}

TEST_F(ChatMessageScreen, RetryResendsTheFailedMessageById)
{
    ChatMessageFields fields = directMessage(QStringLiteral("codebook"), true);
    std::vector<qint64> resent;
    fields.isFailed = true;
    // The callback gets the id from the bubble, which shows that the bubble passes on its own
    // message and not just a click.
    fields.onResend = [&](qint64 id) { resent.push_back(id); };
    ChatMessage* bubble = show(fields);
    ASSERT_NE(bubble->retryButton(), nullptr);
    EXPECT_EQ(bubble->retryButton()->label(), "Retry");
    click(bubble->retryButton());
    EXPECT_EQ(resent, std::vector<qint64>{fields.id});
    // The fields still say sent and carry a time, so it is the failure alone that removes the
    // label.
    EXPECT_EQ(bubble->timeLabel(), nullptr);
    ASSERT_NE(bubble->failureIcon(), nullptr);
    EXPECT_EQ(test::accessibleName(bubble->failureIcon()), "Not sent");
}

TEST_F(ChatMessageScreen, TheReplyPreviewTellsTheScreen)
{
    ChatMessageFields fields = person();
    int taps = 0;
    // A click and the Return key must each report exactly one tap, hence 1 and then 2.
    fields.onParentTap = [&] { ++taps; };
    ChatMessage* bubble = show(fields);
    ASSERT_NE(bubble->replyPreview(), nullptr);
    click(bubble->replyPreview());
    EXPECT_EQ(taps, 1);
    bubble->replyPreview()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bubble->replyPreview(), Qt::Key_Return);
    EXPECT_EQ(taps, 2);
}

TEST_F(ChatMessageScreen, AnEditedMessageSaysSo)
{
    const auto edited = std::find_if(bed.messages.begin(), bed.messages.end(), [](const Message& message) {
        return message.body && message.body->contains(QStringLiteral("not Tuesday"));
    });
    // Guards the dereference below, should the conversation have no such message.
    ASSERT_NE(edited, bed.messages.end());
    ChatMessage* bubble = show(fieldsOf(*edited));
    ASSERT_NE(bubble->editedLabel(), nullptr);
    EXPECT_EQ(bubble->editedLabel()->text(), "(Edited)");
    // Binding an unedited message must remove the label that the edited one left in the same
    // bubble.
    bubble->bind(directMessage(QStringLiteral("codebook")));
    EXPECT_EQ(bubble->editedLabel(), nullptr);
}

TEST_F(ChatMessageScreen, ItsHeightIsKnownBeforeItIsShown)
{
    // Measured in the list's window, never shown.
    ChatMessage* bubble = show(directMessage(QStringLiteral("field-site")));
    // The window as parent puts the bubble in the same themed surroundings as the shown one, so
    // both measure under the same conditions.
    auto* measured = new ChatMessage(dependencies(), &window);
    measured->hide();
    measured->bind(directMessage(QStringLiteral("coding-frame")));
    const int before = measured->heightForWidth(600);
    EXPECT_FALSE(measured->isVisible());
    bubble->bind(directMessage(QStringLiteral("coding-frame")));
    bubble->setFixedWidth(600);
    settle();
    // Two columns eight apart leave a square tile at most (600 - 8) / 2 = 296 pixels. A measure
    // above 560 therefore has to include both rows of the grid.
    EXPECT_GT(before, 2 * 280);
    EXPECT_EQ(bubble->heightForWidth(600), before);
}

// The row and the one made again share the remembered heights, while the fresh bubble has none and
// gives the reference. Every change keeps the message id, so a height remembered by id alone would
// answer the old value.
TEST_F(ChatMessageScreen, AChangedMessageMeasuresAnew)
{
    struct Change {
        const char* what;
        std::function<ChatMessageFields()> before;
        std::function<void(ChatMessageFields&)> apply;
    };
    const Change changes[] = {
        {"edited", person,
         [](ChatMessageFields& fields) {
             // Twelve repeats make 384 characters, enough to wrap over several lines at a width of
             // 600 and change the height.
             fields.text = QStringLiteral("<p>%1</p>").arg(QStringLiteral("See you on Thursday, in room 4. ").repeated(12));
             fields.isEdited = true;
         }},
        {"failed with a resend", answer,
         [](ChatMessageFields& fields) {
             fields.isFailed = true;
             fields.onResend = [](qint64) {};
         }},
        {"given sources", answer, [](ChatMessageFields& fields) { fields.sources = {sourceWith({})}; }},
    };
    // Shared across all the changes. The last two both use the message of answer(), so the third
    // bind also returns to a message that was already measured in its failed form.
    auto heights = std::make_shared<ChatMessageHeights>();
    ChatMessage::Dependencies shared = dependencies();
    shared.heights = heights;
    auto* row = new ChatMessage(shared, &window);
    row->hide();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const ChatMessageFields before = change.before();
        row->bind(before);
        const int was = row->heightForWidth(600);

        ChatMessageFields after = before;
        change.apply(after);
        auto* fresh = new ChatMessage(dependencies(), &window);
        fresh->hide();
        fresh->bind(after);
        const int expected = fresh->heightForWidth(600);
        // If the change did not alter the height, an outdated answer would pass the checks below
        // unnoticed.
        ASSERT_NE(expected, was) << "the change shows in the height";
        row->bind(after);
        EXPECT_EQ(row->heightForWidth(600), expected);
        // A row made again for the message answers the new height too.
        auto* again = new ChatMessage(shared, &window);
        again->hide();
        again->bind(after);
        EXPECT_EQ(again->heightForWidth(600), expected);
        // Their parent is the window, which would otherwise keep these hidden bubbles until the
        // test ends. The row stays for the next change.
        delete fresh;
        delete again;
    }
}

TEST_F(ChatMessageScreen, APictureThatLoadsMeasuresTheBubbleAnew)
{
    ChatMessage::Dependencies shared = dependencies();
    shared.heights = std::make_shared<ChatMessageHeights>();
    auto* bubble = window.add(new ChatMessage(shared));
    bubble->bind(directMessage(QStringLiteral("field-site")));
    ChatPictureTile* tile = bubble->pictures()->tiles().front();
    // The loading height has to be taken before the picture arrives, so this must come before the
    // window is shown and the test waits.
    ASSERT_EQ(tile->status(), ViewImage::Status::loading);
    const int loading = bubble->heightForWidth(600);
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(test::waitUntil([&] { return tile->status() == ViewImage::Status::loaded; }));
    settle();
    EXPECT_NE(bubble->heightForWidth(600), loading);
    // The layout's own calculation is the reference: the height the bubble answers must match it
    // and not merely differ from the loading one.
    EXPECT_EQ(bubble->heightForWidth(600), bubble->layout()->totalHeightForWidth(600));
}

TEST_F(ChatMessageScreen, ARelatedQuestionsAddButtonAsksItWithTheChatAgent)
{
    bed.chat.standin.server().routes().observe("mail/message/post",
                                               [this](const standin::Json& params) { posts.push_back(params); });
    test::await(bed.chat.configuration->loadConfigurations());
    test::ThemedWindow conversation;
    // Opened with the research agent selected, so that a question posted with the chat agent's id
    // can't just be repeating the current selection.
    ChatRoomPage* page =
        bed.chat.open(conversation, {.uuid = bed.chat.uuidOf(bed.chat.botChannel()), .isBot = true,
                                     .selectedAgentType = AgentTypes::research});
    ASSERT_TRUE(conversation.showReady());
    ChatRoomPageState& state = page->state();
    ASSERT_TRUE(test::waitUntil([&] {
        return state.channel() && !state.agents().empty() && !state.isLoading()
            && state.pagingController().status() != PagingStatus::loadingFirstPage;
    }));
    // Ids come from the server's list, so the chat agent is found by its slug. Zero means not
    // found and stops the test.
    qint64 chatAgent = 0;
    for (const ChatAgent& agent : state.agents()) {
        if (agent.slug == u"chat") {
            chatAgent = agent.id;
        }
    }
    ASSERT_NE(chatAgent, 0);

    ChatMessageFields fields = answer();
    fields.onFollowUpQuestion = [&state](const QString& question) { state.sendFollowUp(question); };
    ChatMessage* bubble = show(fields);
    ASSERT_EQ(bubble->followUpCards().size(), 1u);
    // The card itself ignores clicks: the only post is the add button's.
    click(bubble->followUpCards().front(), QPoint(12, bubble->followUpCards().front()->height() / 2));
    click(bubble->followUpButtons().front());
    ASSERT_TRUE(test::waitUntil([&] { return !posts.empty(); }));
    // The card was clicked before the button, so a post caused by the card would be counted here
    // as well.
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["post_data"]["body"], "Which cities funded buyouts?");
    EXPECT_EQ(posts[0]["post_data"]["agent_type_id"], standin::Json(chatAgent));
    EXPECT_EQ(test::accessibleName(bubble->followUpButtons().front()), "Ask: Which cities funded buyouts?");
}

// Needs the whole running app instead of the fixture, because the click has to reach a real router
// and change its path.
TEST(ChatMessageAvatar, OnesOwnOpensTheProfileEditorAndAnothersDoesNothing)
{
    test::RunningApp app;
    ASSERT_TRUE(app.signIn());
    QWidget* home = app.open<SettingsPage>(QStringLiteral("/settings"));
    ASSERT_NE(home, nullptr);
    const QString before = app.router().state().path;
    auto* others = new ChatMessage({}, home);
    others->bind(person());
    EXPECT_EQ(others->ownAvatar(), nullptr);
    auto* own = new ChatMessage({}, home);
    ChatMessageFields fields = person();
    fields.isMe = true;
    own->bind(fields);
    // No layout places this bubble on the page, so it gets its geometry by hand, with the height
    // it asks for at 480 wide.
    own->setGeometry(0, 0, 480, own->heightForWidth(480));
    own->show();
    own->raise();
    // Lays out the bubble's parts first, so the avatar has its real size when the click is aimed
    // at its centre.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    ASSERT_NE(own->ownAvatar(), nullptr);
    EXPECT_EQ(test::accessibleName(own->ownAvatar()), "Edit your profile");
    EXPECT_NE(AppRouter::of(own), nullptr);
    EXPECT_TRUE(own->ownAvatar()->isVisible()) << own->ownAvatar()->width();
    QTest::mouseClick(own->ownAvatar(), Qt::LeftButton, {}, own->ownAvatar()->rect().center());
    EXPECT_TRUE(app.waitFor([&] { return app.router().state().path == u"/edit-profile"; }));
    // Rules out that the app was on the editor before the click, in which case the wait above
    // would have proved nothing.
    EXPECT_NE(before, u"/edit-profile");
}

} // namespace
} // namespace velmora
