// The centre's days and ages, headless, with "now" fixed in a fixed time zone: which day each
// notification goes under, how a later page joins the listed days, and how old a card says it is.

#include "core/common/models/message_model.h"
#include "features/notification/l10n/notification_texts.h"
#include "features/notification/presentation/notification_card_texts.h"
#include "features/notification/presentation/notification_groups.h"
#include "l10n/app_localizations.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora {
namespace {

const QTimeZone kParis("Europe/Paris");

// A notification created (and written) at a server time, UTC as the server writes it.
Message at(qint64 id, const QString& serverTime)
{
    Message message;
    message.id = id;
    message.createDate = serverTime;
    message.writeDate = serverTime;
    return message;
}

// The local time `local` in Paris as the server would write it.
QString serverTimeOf(const QDateTime& local)
{
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime paris(QDate date, QTime time)
{
    return QDateTime(date, time, kParis);
}

const NotificationTexts& english()
{
    static const auto table = lookupAppLocalizations(u"en");
    return table->notification();
}

const NotificationTexts& french()
{
    static const auto table = lookupAppLocalizations(u"fr");
    return table->notification();
}

struct Labelled {
    QStringList labels;
    std::vector<std::vector<qint64>> ids;
};

Labelled labelsOf(const std::vector<NotificationGroup>& groups, const NotificationTexts& texts = english())
{
    Labelled out;
    for (const NotificationGroup& group : groups) {
        out.labels << dayLabel(texts, group.day);
        std::vector<qint64> ids;
        for (const Message& message : group.messages) {
            ids.push_back(message.id);
        }
        out.ids.push_back(ids);
    }
    return out;
}

struct GroupingCase {
    const char* what;
    QDateTime now;
    std::vector<Message> messages;
    QStringList labels;
    std::vector<std::vector<qint64>> ids;
};

void PrintTo(const GroupingCase& c, std::ostream* out)
{
    *out << c.what;
}

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, PutsEachNotificationUnderItsLocalDay)
{
    const Labelled grouped = labelsOf(groupMessagesByDate(GetParam().messages, GetParam().now));
    EXPECT_EQ(grouped.labels, GetParam().labels);
    EXPECT_EQ(grouped.ids, GetParam().ids);
}

const QDateTime kNoon = paris(QDate(2026, 1, 15), QTime(12, 0));

INSTANTIATE_TEST_SUITE_P(
    Notification, Grouping,
    ::testing::Values(
        GroupingCase{"FourDays", kNoon,
                     {at(4, serverTimeOf(kNoon.addSecs(-3600))), at(3, serverTimeOf(kNoon.addDays(-1))),
                      at(2, serverTimeOf(kNoon.addDays(-3))), at(1, serverTimeOf(kNoon.addDays(-10)))},
                     {"Today", "Yesterday", "Earlier this week", "January 05, 2026"},
                     {{4}, {3}, {2}, {1}}},
        // 23:59 and 00:01 local are a minute apart in UTC (22:59 and 23:01), on two local days.
        GroupingCase{"AroundMidnight", kNoon,
                     {at(3, serverTimeOf(paris(QDate(2026, 1, 15), QTime(0, 1)))),
                      at(2, serverTimeOf(paris(QDate(2026, 1, 14), QTime(23, 59)))),
                      at(1, serverTimeOf(paris(QDate(2026, 1, 14), QTime(0, 0))))},
                     {"Today", "Yesterday"},
                     {{3}, {2, 1}}},
        // The night clocks go forward (29 March) is 23 hours long: 24 hours back from 00:30 on the 30th
        // is 23:30 on the 28th, two calendar days back, and a week is counted in calendar days.
        GroupingCase{"AcrossAClockChange", paris(QDate(2026, 3, 30), QTime(0, 30)),
                     {at(5, serverTimeOf(paris(QDate(2026, 3, 30), QTime(0, 10)))),
                      at(4, serverTimeOf(paris(QDate(2026, 3, 29), QTime(3, 30)))),
                      at(3, serverTimeOf(paris(QDate(2026, 3, 28), QTime(23, 45)))),
                      at(2, serverTimeOf(paris(QDate(2026, 3, 24), QTime(0, 15)))),
                      at(1, serverTimeOf(paris(QDate(2026, 3, 23), QTime(23, 50))))},
                     {"Today", "Yesterday", "Earlier this week", "March 23, 2026"},
                     {{5}, {4}, {3, 2}, {1}}},
        // Server times carry no zone and are UTC: 23:30 UTC on the 14th is already the 15th in Paris.
        GroupingCase{"ServerTimesAreUtc", kNoon, {at(1, QStringLiteral("2026-01-14 23:30:00"))}, {"Today"}, {{1}}},
        GroupingCase{"UnreadableDatesGoLast", kNoon,
                     {at(3, QStringLiteral("soon")), at(2, serverTimeOf(kNoon)), at(1, QString())},
                     {"Today", "Earlier"},
                     {{2}, {3, 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(NotificationDays, LabelsInFrenchKeepEnglishMonths)
{
    const auto groups = groupMessagesByDate(
        {at(3, serverTimeOf(kNoon)), at(2, serverTimeOf(kNoon.addDays(-1))), at(1, serverTimeOf(kNoon.addDays(-2))),
         at(0, QStringLiteral("x"))},
        kNoon);
    std::vector<NotificationGroup> all = groups;
    all.push_back({.id = NotificationGroup::kArrivedId, .day = {.kind = NotificationDay::Kind::arrived, .date = {}}, .messages = {}});
    all.push_back({.id = 1, .day = {.kind = NotificationDay::Kind::dated, .date = QDate(2025, 12, 3)}, .messages = {}});
    EXPECT_EQ(labelsOf(all, french()).labels,
              QStringList({"Aujourd'hui", "Hier", "Plus tôt cette semaine", "Plus tôt", "Nouveau", "December 03, 2025"}));
}

// Pages fed to the controller as the page feeds them.
class NotificationPages : public ::testing::Test {
protected:
    void add(const std::vector<Message>& page, bool last = false)
    {
        addNotificationPage(controller, groupMessagesByDate(page, kNoon), last);
    }

    Labelled listed() const
    {
        return labelsOf(std::vector<NotificationGroup>(controller.items().begin(), controller.items().end()));
    }

    PagingController<NotificationGroup> controller;
};

TEST_F(NotificationPages, ADaySpanningTwoPagesStaysOneGroupAndNothingIsDropped)
{
    const QString yesterday = serverTimeOf(kNoon.addDays(-1));
    add({at(9, serverTimeOf(kNoon)), at(8, yesterday), at(7, yesterday)});
    // The next page overlaps the last (a notification listed again) and goes on with yesterday.
    add({at(7, yesterday), at(6, yesterday), at(5, QStringLiteral("bad")), at(4, serverTimeOf(kNoon.addDays(-10)))});
    // The undated one goes after its page's days.
    EXPECT_EQ(listed().labels, QStringList({"Today", "Yesterday", "January 05, 2026", "Earlier"}));
    EXPECT_EQ(listed().ids, (std::vector<std::vector<qint64>>{{9}, {8, 7, 6}, {4}, {5}}));
    EXPECT_EQ(oldestListedId(controller), 4);
    EXPECT_EQ(controller.status(), PagingStatus::ongoing);

    // A page holding only what is listed, or only more of a listed day, does not end the list.
    add({at(4, serverTimeOf(kNoon.addDays(-10)))});
    EXPECT_EQ(controller.status(), PagingStatus::ongoing);
    add({at(3, serverTimeOf(kNoon.addDays(-10)))}, true);
    EXPECT_EQ(listed().ids[2], (std::vector<qint64>{4, 3}));
    EXPECT_EQ(controller.status(), PagingStatus::completed);
}

TEST_F(NotificationPages, ArrivalsGoUnderNewNewestFirstAndOnlyOnce)
{
    add({at(5, serverTimeOf(kNoon))});
    EXPECT_FALSE(insertArrived(controller, {at(5, serverTimeOf(kNoon))})) << "already listed under today";
    EXPECT_TRUE(insertArrived(controller, {at(6, serverTimeOf(kNoon))}));
    EXPECT_TRUE(insertArrived(controller, {at(7, serverTimeOf(kNoon)), at(8, serverTimeOf(kNoon))}));
    EXPECT_FALSE(insertArrived(controller, {at(6, serverTimeOf(kNoon))}));
    EXPECT_EQ(listed().labels, QStringList({"New", "Today"}));
    EXPECT_EQ(listed().ids, (std::vector<std::vector<qint64>>{{7, 8, 6}, {5}}));
}

struct AgeCase {
    const char* what;
    QString written;
    QString english;
    QString french;
};

void PrintTo(const AgeCase& c, std::ostream* out)
{
    *out << c.what;
}

class NotificationAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(NotificationAge, SaysHowLongAgo)
{
    EXPECT_EQ(notificationAge(english(), GetParam().written, kNoon), GetParam().english);
    EXPECT_EQ(notificationAge(french(), GetParam().written, kNoon), GetParam().french);
}

INSTANTIATE_TEST_SUITE_P(
    Notification, NotificationAge,
    ::testing::Values(AgeCase{"ThirtyMinutes", serverTimeOf(kNoon.addSecs(-30 * 60)), "30m", "30m"},
                      AgeCase{"NinetyMinutes", serverTimeOf(kNoon.addSecs(-90 * 60)), "1h", "1h"},
                      AgeCase{"FiveHours", serverTimeOf(kNoon.addSecs(-5 * 3600)), "5h", "5h"},
                      AgeCase{"ThreeDays", serverTimeOf(kNoon.addDays(-3)), "3d", "3j"},
                      AgeCase{"EightDays", serverTimeOf(kNoon.addDays(-8)), "01/07/2026", "01/07/2026"},
                      AgeCase{"UnderAMinute", serverTimeOf(kNoon.addSecs(-59)), "Now", "Maintenant"},
                      AgeCase{"InTheFuture", serverTimeOf(kNoon.addSecs(3600)), "Now", "Maintenant"},
                      AgeCase{"Empty", QString(), "Now", "Maintenant"},
                      AgeCase{"Unreadable", QStringLiteral("last Tuesday"), "Recent", "Récent"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(NotificationSubject, FallsBackToTheAuthorThenToNotification)
{
    Message message;
    EXPECT_EQ(notificationSubject(english(), message), QStringLiteral("Notification"));
    message.subject = QStringLiteral("  ");
    message.author = MessageAuthor{};
    EXPECT_EQ(notificationSubject(french(), message), QStringLiteral("Notification")) << "an author without a name";
    message.author->name = QStringLiteral("Velmora");
    EXPECT_EQ(notificationSubject(english(), message), QStringLiteral("Velmora"));
    message.subject = QStringLiteral("Payment received");
    EXPECT_EQ(notificationSubject(english(), message), QStringLiteral("Payment received"));
}

} // namespace
} // namespace velmora
