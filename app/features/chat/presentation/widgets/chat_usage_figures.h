#pragma once

// What the usage page says of the person's points: numbers and dates as it writes them, the plan's
// name and icon, the totals of the transactions, how much of the bought points is used, and the
// button toward the next plan. Plain rules over the usage record, so the page only lays them out.

#include "core/common/entity/chat_usage.h"
#include "core/theme/theme_color.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

class ChatTexts;

namespace chat_usage {

// "#,##0.##" in the en_GB locale whatever the language: "1,234.5", "1,000", "2.5".
QString formatNumber(double value);

// A transaction's time by the whole days (truncated) elapsed until `now`: "Today 9:05", "Yesterday",
// "3 days ago" under a week, else the date as day/month/year in the time zone of `now`.
QString formatDate(const ChatTexts& texts, const QDateTime& created, const QDateTime& now);

// "Pro" for none and "pro", "Max" for "max" (in any case), any other slug in capitals.
QString planDisplayName(const std::optional<QString>& slug);
// The icon font's name of the plan's icon: a person for pro, a diamond for max, a wallet otherwise.
QString planIcon(const std::optional<QString>& slug);

// A transaction's type as its chip names it ("Purchased", "Chat Usage") and the chip's colour.
QString pointTypeLabel(const ChatTexts& texts, PointType type);
ThemeColor pointTypeColor(PointType type);

// A transaction's amount: "+" and the points when received, the points without sign when spent,
// as a real number with at least one decimal ("+10.0", "2.5").
QString amountText(double points);

// The totals of every transaction: the points spent, the points earned (bought or otherwise
// received) and the number of transactions.
struct UsageTotals {
    double used = 0;
    double earned = 0;
    int transactions = 0;
};
UsageTotals totalsOf(const ChatUsage& usage);

// How much of the bought points is used: used and total as written, the bar's fraction (0 without
// a total, never outside 0 to 1) and the percentage with one decimal ("75.0").
struct UsageProgress {
    double used = 0;
    double total = 0;
    double fraction = 0;
    QString percent;
};
UsageProgress progressOf(const ChatUsage& usage);

// The floating button of the page: its label and the plan it opens the purchase on; none when the
// person has points and the top plan.
struct PlanAction {
    QString label;
    std::optional<QString> slug;
};
std::optional<PlanAction> planActionOf(const ChatTexts& texts, const ChatUsage& usage);

} // namespace chat_usage

} // namespace velmora
