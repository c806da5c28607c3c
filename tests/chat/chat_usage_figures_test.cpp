// The usage page's figures: numbers and dates as it writes them, plan names and icons, the totals
// and the progress of the points, and the button toward a plan, in both languages.
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_usage_figures.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace chat_usage;

// Only the points and the type vary. The id stays unset and the reason is a fixed filler, so a
// result that differs between two transactions can come only from those two values.
ResearchPointsHistory transaction(double points, PointType type)
{
    return {.id = std::nullopt, .subscriptionId = {}, .points = points, .reason = QStringLiteral("r"), .transactionType = type};
}

// Leaves the history empty, so a test that needs transactions pushes them itself. Without a plan
// the package is absent altogether, which is a different case from a package whose slug is
// unknown.
ChatUsage usageOf(double points, double total, std::optional<QString> plan = std::nullopt)
{
    ChatUsage usage{.points = points, .history = {}, .researchPointsTotal = total, .package = std::nullopt};
    if (plan) {
        usage.package = Package{.slug = *plan};
    }
    return usage;
}

TEST(UsageFigures, NumbersAreWrittenTheBritishWayInBothLanguages)
{
    // Thousands are grouped with commas and at most two decimals are kept, without trailing zeros:
    // 1234567.891 ends in .89, 2.5 stays 2.5, and 0.004 rounds away to a plain 0.
    const std::vector<std::pair<double, const char*>> cases = {
        {1234.5, "1,234.5"}, {1000, "1,000"}, {2.5, "2.5"}, {0, "0"}, {1234567.891, "1,234,567.89"}, {-2.5, "-2.5"}, {0.004, "0"},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(formatNumber(value), QString::fromLatin1(written)) << value;
    }
}

TEST(UsageFigures, TransactionDatesByWholeDays)
{
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    // A fixed offset of one hour ahead of UTC, with no daylight saving. Together with the fixed
    // moment below, it makes the expected texts independent of the clock and zone of the machine
    // running the test.
    const QTimeZone zone(3600);
    const QDateTime now(QDate(2026, 3, 20), QTime(18, 30), zone);
    struct Case {
        const char* what;
        QDateTime created;
        const char* english;
        const char* french;
    };
    // Each distance gives the same count by calendar day and by elapsed 24 hours: 17 March 18:00
    // to 20 March 18:30 is three days either way. At eight days the text becomes day/month/year
    // without leading zeros, the same in both languages. In the last case 8:05 UTC must first be
    // moved to the zone of now, which makes it 9:05.
    const std::vector<Case> cases = {
        {"today at 9:05", QDateTime(QDate(2026, 3, 20), QTime(9, 5), zone), "Today 9:05", "Aujourd'hui 9:05"},
        {"yesterday", QDateTime(QDate(2026, 3, 19), QTime(12, 0), zone), "Yesterday", "Hier"},
        {"3 days ago", QDateTime(QDate(2026, 3, 17), QTime(18, 0), zone), "3 days ago", "Il y a 3 jours"},
        {"6 days ago", QDateTime(QDate(2026, 3, 14), QTime(18, 0), zone), "6 days ago", "Il y a 6 jours"},
        {"8 days ago", QDateTime(QDate(2026, 3, 12), QTime(10, 0), zone), "12/3/2026", "12/3/2026"},
        {"a time in UTC shown in the zone of now", QDateTime(QDate(2026, 3, 20), QTime(8, 5), QTimeZone::utc()), "Today 9:05",
         "Aujourd'hui 9:05"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(formatDate(*english, each.created, now), QString::fromUtf8(each.english)) << each.what;
        EXPECT_EQ(formatDate(*french, each.created, now), QString::fromUtf8(each.french)) << each.what;
    }
}

TEST(UsageFigures, PlanNamesAndIcons)
{
    // The slug is matched without regard to case, so MAX gives Max. A slug other than pro or max
    // is written in capitals with the wallet icon. No plan at all is also named Pro but keeps the
    // wallet icon, so the name alone does not tell it from the pro plan.
    const std::vector<std::tuple<std::optional<QString>, const char*, const char*>> cases = {
        {std::nullopt, "Pro", "account_balance_wallet"},
        {QStringLiteral("pro"), "Pro", "person_outline"},
        {QStringLiteral("MAX"), "Max", "diamond"},
        {QStringLiteral("premium"), "PREMIUM", "account_balance_wallet"},
        {QStringLiteral("free"), "FREE", "account_balance_wallet"},
    };
    for (const auto& [slug, name, icon] : cases) {
        EXPECT_EQ(planDisplayName(slug), QString::fromLatin1(name)) << slug.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(planIcon(slug), QString::fromLatin1(icon)) << slug.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST(UsageFigures, TotalsCountEveryTransaction)
{
    // The balance of 50 and the total of 100 match none of the sums expected below, so a total
    // taken from these fields instead of the history would fail.
    ChatUsage usage = usageOf(50, 100);
    for (int i = 0; i < 12; ++i) {
        usage.history.push_back(transaction(-2.5, PointType::decrease));
    }
    usage.history.push_back(transaction(10, PointType::increase));
    usage.history.push_back(transaction(100, PointType::increase));
    usage.history.push_back(transaction(5, PointType::decrease)); // a refund: received, not bought
    const UsageTotals totals = totalsOf(usage);
    // The sign of the points decides the side, not the type. Twelve times 2.5 gives 30 used,
    // reported as a positive number, while 10 + 100 + 5 gives 115 earned, the last 5 being of type
    // decrease. The count is 12 + 3 = 15.
    EXPECT_DOUBLE_EQ(totals.used, 30);
    EXPECT_DOUBLE_EQ(totals.earned, 115);
    EXPECT_EQ(totals.transactions, 15);
    EXPECT_EQ(totalsOf(usageOf(0, 0)).transactions, 0);
}

TEST(UsageFigures, TheShareOfTheBoughtPointsUsed)
{
    struct Case {
        const char* what;
        double points;
        double total;
        double used;
        double fraction;
        const char* percent;
    };
    // Used is the total minus the balance, so 100 - 25 gives 75 and a fraction of 0.75. A total of
    // zero must give 0 rather than a division by zero. With 150 left of 100, used stays at -50
    // while the fraction and the percentage stop at 0.
    const std::vector<Case> cases = {
        {"100 bought, 25 left", 25, 100, 75, 0.75, "75.0"},
        {"nothing bought", 0, 0, 0, 0, "0.0"},
        {"a balance above the total", 150, 100, -50, 0, "0.0"},
        {"all used", 0, 40, 40, 1, "100.0"},
    };
    for (const Case& each : cases) {
        const UsageProgress progress = progressOf(usageOf(each.points, each.total));
        EXPECT_DOUBLE_EQ(progress.used, each.used) << each.what;
        EXPECT_DOUBLE_EQ(progress.fraction, each.fraction) << each.what;
        EXPECT_EQ(progress.percent, QString::fromLatin1(each.percent)) << each.what;
    }
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    // The percentage arrives already written with its one decimal; the text adds only the sign and
    // the words of the language.
    EXPECT_EQ(english->chatUsagePercentUsed(QStringLiteral("75.0")), QStringLiteral("75.0% of points used"));
    EXPECT_EQ(french->chatUsagePercentUsed(QStringLiteral("75.0")), QStringLiteral("75.0% des points utilisés"));
}

TEST(UsageFigures, TheButtonTowardAPlanForEachPlanAndBalance)
{
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    // A missing label means that no button is offered. A label with a missing slug means a button
    // that names no plan.
    struct Case {
        std::optional<QString> plan;
        double points;
        std::optional<const char*> english;
        std::optional<const char*> french;
        std::optional<QString> slug;
    };
    // An empty balance comes first: it offers a subscription to the plan the person already has,
    // even max. With points left the offer climbs from free to pro to max and then stops. No plan
    // and an unknown slug such as premium both start at free.
    const std::vector<Case> cases = {
        {QStringLiteral("pro"), 0, "Get Subscription", "Souscrire à l’abonnement", QStringLiteral("pro")},
        {QStringLiteral("max"), 0, "Get Subscription", "Souscrire à l’abonnement", QStringLiteral("max")},
        {std::nullopt, 0, "Get Subscription", "Souscrire à l’abonnement", std::nullopt},
        {QStringLiteral("max"), 120, std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("free"), 120, "Get Pro", "Obtenir Pro", QStringLiteral("pro")},
        {QStringLiteral("pro"), 120, "Get Max", "Obtenir Max", QStringLiteral("max")},
        {std::nullopt, 120, "Get Free", "Obtenir Free", QStringLiteral("free")},
        {QStringLiteral("premium"), 120, "Get Free", "Obtenir Free", QStringLiteral("free")},
    };
    for (const Case& each : cases) {
        const std::string what = each.plan.value_or(QStringLiteral("no plan")).toStdString() + " with " + std::to_string(each.points);
        const auto inEnglish = planActionOf(*english, usageOf(each.points, 200, each.plan));
        const auto inFrench = planActionOf(*french, usageOf(each.points, 200, each.plan));
        // Must stop the test on a mismatch, because the lines below read the label through the
        // optional.
        ASSERT_EQ(inEnglish.has_value(), each.english.has_value()) << what;
        if (!inEnglish) {
            continue;
        }
        EXPECT_EQ(inEnglish->label, QString::fromUtf8(*each.english)) << what;
        EXPECT_EQ(inFrench->label, QString::fromUtf8(*each.french)) << what;
        EXPECT_EQ(inEnglish->slug, each.slug) << what;
    }
}

TEST(UsageFigures, TransactionAmountsAndTypes)
{
    // Only an amount above zero carries a sign; spent points lose their minus and zero has none.
    // At least one decimal is written and a second is kept when needed, as in 1234.25. Unlike
    // formatNumber, the thousands are not grouped.
    const std::vector<std::pair<double, const char*>> amounts = {
        {10, "+10.0"}, {-2.5, "2.5"}, {2.5, "+2.5"}, {0, "0.0"}, {-120, "120.0"}, {1234.25, "+1234.25"},
    };
    for (const auto& [points, written] : amounts) {
        EXPECT_EQ(amountText(points), QString::fromLatin1(written)) << points;
    }
    const auto english = englishChatTexts();
    const auto french = frenchChatTexts();
    EXPECT_EQ(pointTypeLabel(*english, PointType::increase), QStringLiteral("Purchased"));
    EXPECT_EQ(pointTypeLabel(*english, PointType::decrease), QStringLiteral("Chat Usage"));
    EXPECT_EQ(pointTypeLabel(*french, PointType::increase), QStringLiteral("Acheté"));
    EXPECT_EQ(pointTypeLabel(*french, PointType::decrease), QStringLiteral("Utilisation du chat"));
    // The colour depends on the theme it is resolved with, so each type is compared with the
    // matching component colour of both the light and the dark one.
    for (const AppTheme& theme : {AppTheme::light(), AppTheme::dark()}) {
        EXPECT_EQ(pointTypeColor(PointType::increase).resolve(theme), theme.components.primaryText);
        EXPECT_EQ(pointTypeColor(PointType::decrease).resolve(theme), theme.components.errorText);
    }
}

} // namespace
} // namespace velmora::test
