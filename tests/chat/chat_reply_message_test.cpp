// The reply preview and the typing bubble.

#include "features/chat/presentation/widgets/chat_reply_message.h"
#include "features/chat/presentation/widgets/chat_typing_indicator.h"

#include "themed_window.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks two small chat widgets in a themed window: the reply preview by the text it composes and
// the lines it breaks it into, and the typing bubble by its animation cycle. The preview takes its
// placeholder from the window's language, so the first test opens a new window for each row. The
// typing test stops the cycle and sets its time by hand, which makes the dots' sizes exact.
TEST(ChatReplyMessage, ShowsTheParentsAuthorAndPlainText)
{
    const struct {
        const char* name;
        // A missing author and an empty one give the same result: the text alone, without a name
        // and colon in front.
        std::optional<QString> author;
        // Missing, empty, or nothing left once the markup is removed: all three end in the
        // placeholder of the row's language.
        std::optional<QString> text;
        const char* language;
        QString paragraph;
    } rows[] = {
        {"author and text", QStringLiteral("Amina"), QStringLiteral("Which sample size?"), "en", "Amina: Which sample size?"},
        {"no author", std::nullopt, QStringLiteral("Which sample size?"), "en", "Which sample size?"},
        {"an empty author", QString(), QStringLiteral("Which sample size?"), "en", "Which sample size?"},
        {"an HTML parent", QStringLiteral("Amina"), QStringLiteral("<p>Use <b>385</b> &amp; correct it</p>"), "en",
         "Amina: Use 385 & correct it"},
        {"an attachment-only parent", QStringLiteral("Amina"), QString(), "en", "Amina: No message available"},
        {"no parent text at all", QStringLiteral("Amina"), std::nullopt, "fr", "Amina: Aucun message disponible"},
        {"markup without text", std::nullopt, QStringLiteral("<p><br></p>"), "fr", "Aucun message disponible"},
    };
    for (const auto& row : rows) {
        test::ThemedWindow window(Brightness::light, QString::fromLatin1(row.language));
        auto* reply = window.add(new ChatReplyMessage(row.author, row.text, &window));
        EXPECT_EQ(reply->paragraph(), row.paragraph) << row.name;
        EXPECT_EQ(reply->accessibleName(), row.paragraph) << row.name;
    }
}

TEST(ChatReplyMessage, ALongParentIsCutAfterThreeLinesWithAnEllipsis)
{
    QString longText;
    for (int i = 0; i < 40; ++i) {
        // Each word sits in its own tag, so cutting before the markup is removed would leave angle
        // brackets in the lines.
        longText += QStringLiteral("<span>word%1</span> ").arg(i);
    }
    test::ThemedWindow window;
    auto* reply = window.add(new ChatReplyMessage(QStringLiteral("Amina"), longText, &window));
    ASSERT_TRUE(window.showReady());
    const QStringList lines = reply->linesAt(240);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    EXPECT_FALSE(lines.join(QString()).contains(QLatin1Char('<')));
    // The text overflows three lines at 240 and at 200, so the cap decides both heights.
    EXPECT_EQ(reply->heightForWidth(240), reply->heightForWidth(200)) << "three lines at most, however narrow";

    // The other side of the cut: a text that fits stays whole and gets no ellipsis.
    auto* shortOne = window.add(new ChatReplyMessage(std::nullopt, QStringLiteral("Yes"), &window));
    EXPECT_EQ(shortOne->linesAt(240), QStringList{QStringLiteral("Yes")});
}

TEST(ChatTypingIndicator, TheDotsSwellOneAfterAnotherOnceASecond)
{
    test::ThemedWindow window;
    auto* typing = window.add(new ChatTypingIndicator(&window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(typing->cycle().duration(), 1000);
    EXPECT_EQ(typing->cycle().state(), QAbstractAnimation::Running);
    // A running cycle would move on between setting a time and reading the dots.
    typing->cycle().pause();
    const struct {
        int ms;
        // Each dot has a third of the 1000 ms, and the times are the middles of the thirds: about
        // 167, 500 and 833. There one dot is near its peak while the other two are exactly at
        // rest.
        int swelling;
    } rows[] = {{167, 0}, {500, 1}, {833, 2}};
    for (const auto& row : rows) {
        typing->cycle().setCurrentTime(row.ms);
        for (int dot = 0; dot < 3; ++dot) {
            if (dot == row.swelling) {
                EXPECT_GT(typing->pulseOf(dot), 0.9) << row.ms;
            } else {
                EXPECT_EQ(typing->pulseOf(dot), 0) << row.ms << " " << dot;
            }
        }
    }
    EXPECT_EQ(typing->accessibleName(), "Typing");
    typing->hide();
    EXPECT_NE(typing->cycle().state(), QAbstractAnimation::Running) << "a hidden bubble does not animate";
}

} // namespace
} // namespace velmora
