// The day the sticky header names for a message's write date, against a fixed "now" in local time.

#include "features/chat/presentation/pages/chat_date_label.h"

#include "features/chat/l10n/chat_texts.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The server writes UTC without a suffix.
QString serverText(const QDateTime& local)
{
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(GetDateLabel, NamesTheDayInTheTablesLanguage)
{
    const QDateTime now(QDate(2026, 3, 12), QTime(0, 10)); // a Thursday, ten past midnight, local time
    struct Case {
        const char* what;
        QString writeDate;
        QString english;
        QString french;
    };
    const Case cases[] = {
        {"today", serverText(now.addSecs(-5 * 60)), "Today", "Aujourd'hui"},
        {"23:50 the evening before", serverText(QDateTime(QDate(2026, 3, 11), QTime(23, 50))), "Yesterday", "Hier"},
        {"6 days ago", serverText(now.addDays(-6)), "Friday", "vendredi"},
        {"8 days ago", serverText(now.addDays(-8)), "March 4", "4 mars"},
        {"last year", serverText(QDateTime(QDate(2025, 12, 30), QTime(9, 0))), "December 30, 2025", "30 décembre 2025"},
        {"unreadable", QStringLiteral("soon"), "", ""},
        {"empty", QString(), "", ""},
    };
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    for (const Case& c : cases) {
        EXPECT_EQ(getDateLabel(c.writeDate, now, *english), c.english) << c.what;
        EXPECT_EQ(getDateLabel(c.writeDate, now, *french), c.french) << c.what;
    }
}

} // namespace
} // namespace velmora
