/*
 * Turns the usage record into the words, colours and figures the usage widgets show, without
 * holding any state. Functions that need translated words take the ChatTexts to use, so callers
 * can run them again after a change of language. The sign of a transaction's points decides
 * whether it counts as earned or spent, in the totals as in the amount text. Plan slugs are
 * optional throughout, and each function gives a result for a missing one.
 */
#include "features/chat/presentation/widgets/chat_usage_figures.h"

#include "features/chat/l10n/chat_texts.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace velmora::chat_usage {

namespace {

constexpr qint64 kDay = 24 * 60 * 60;
constexpr qint64 kDaysAsAge = 7;

std::optional<QString> slugOf(const ChatUsage& usage)
{
    return usage.package ? std::optional<QString>(usage.package->slug) : std::nullopt;
}

} // namespace

// Rounds to two decimals, writes both, then trims. 1234.5 becomes "1,234.50" and then "1,234.5";
// 1000 becomes "1,000.00", loses zeros until the point ends the loop, then loses the point.
QString formatNumber(double value)
{
    static const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    QString text = british.toString(std::round(value * 100) / 100, 'f', 2);
    // At most two decimals, none for a whole number.
    while (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // A tiny negative such as -0.001 rounds to minus zero, which would otherwise be shown with its
    // sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString formatDate(const ChatTexts& texts, const QDateTime& created, const QDateTime& now)
{
    // Counts elapsed spans of 24 hours, not calendar dates: 23 hours ago gives 0 and 26 hours ago
    // gives 1. The division truncates toward zero, so a time less than a day ahead of `now` also
    // gives 0, and one further ahead is negative and falls through to the date.
    const qint64 days = created.secsTo(now) / kDay;
    const QDateTime shown = created.toTimeZone(now.timeZone());
    if (days == 0) {
        // Only the minute is padded to two digits, giving "9:05".
        return texts.chatUsageToday(QStringLiteral("%1:%2").arg(shown.time().hour()).arg(shown.time().minute(), 2, 10, QLatin1Char('0')));
    }
    if (days == 1) {
        return texts.chatDateYesterday();
    }
    if (days > 1 && days < kDaysAsAge) {
        return texts.chatUsageDaysAgo(int(days));
    }
    const QDate day = shown.date();
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString planDisplayName(const std::optional<QString>& slug)
{
    if (!slug) {
        return QStringLiteral("Pro");
    }
    const QString lower = slug->toLower();
    if (lower == QLatin1StringView("pro")) {
        return QStringLiteral("Pro");
    }
    if (lower == QLatin1StringView("max")) {
        return QStringLiteral("Max");
    }
    return slug->toUpper();
}

// The comparison ignores case. A missing slug, like an unknown one, gets the wallet.
QString planIcon(const std::optional<QString>& slug)
{
    const QString lower = slug.value_or(QString()).toLower();
    if (lower == QLatin1StringView("pro")) {
        return QStringLiteral("person_outline");
    }
    if (lower == QLatin1StringView("max")) {
        return QStringLiteral("diamond");
    }
    return QStringLiteral("account_balance_wallet");
}

QString pointTypeLabel(const ChatTexts& texts, PointType type)
{
    return type == PointType::increase ? texts.chatUsagePurchased() : texts.chatUsageChatUsage();
}

ThemeColor pointTypeColor(PointType type)
{
    // The readable blue and red of the theme, so the chip's words keep their contrast on its tint.
    return type == PointType::increase ? ThemeColor(&ComponentColors::primaryText) : ThemeColor(&ComponentColors::errorText);
}

// Takes the shortest digits that represent the value, then adds ".0" if there is no decimal point:
// 10 gives "+10.0", -2.5 gives "2.5" and 0 gives "0.0".
QString amountText(double points)
{
    const double shown = std::abs(points);
    QString number = QString::number(shown, 'f', QLocale::FloatingPointShortest);
    if (!number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('e'))) {
        number += QStringLiteral(".0");
    }
    return points > 0 ? QStringLiteral("+") + number : number;
}

UsageTotals totalsOf(const ChatUsage& usage)
{
    // Counts every entry, including those of zero points, which add nothing to either sum below.
    UsageTotals totals{.transactions = int(usage.history.size())};
    for (const ResearchPointsHistory& transaction : usage.history) {
        // Points spent are stored as zero or less; all the others were received, bought or not.
        if (transaction.points > 0) {
            totals.earned += std::abs(transaction.points);
        } else {
            totals.used += std::abs(transaction.points);
        }
    }
    return totals;
}

UsageProgress progressOf(const ChatUsage& usage)
{
    UsageProgress progress{.used = usage.researchPointsTotal - usage.points, .total = usage.researchPointsTotal};
    // The check on the total avoids a division by zero. The clamp applies to the fraction alone,
    // and the percentage is derived from it, so bar and percentage agree.
    progress.fraction = progress.total > 0 ? std::clamp(progress.used / progress.total, 0.0, 1.0) : 0.0;
    progress.percent = QString::number(progress.fraction * 100, 'f', 1);
    return progress;
}

std::optional<PlanAction> planActionOf(const ChatTexts& texts, const ChatUsage& usage)
{
    const std::optional<QString> slug = slugOf(usage);
    // Tested before the tier, so a person without points gets a button even on the top plan, and
    // it leads to the plan they already have.
    if (usage.points <= 0) {
        return PlanAction{.label = texts.chatUsageGetSubscription(), .slug = slug};
    }
    if (!Package::canUpgrade(slug)) {
        return std::nullopt;
    }
    return PlanAction{.label = texts.chatUsageGetPlan(Package::getNextTier(slug).value_or(QStringLiteral("Max"))),
                      .slug = Package::getNextTierSlug(slug)};
}

} // namespace velmora::chat_usage
